#include "help/tests/khc_byte_builder.h"

#include <cstring>

namespace {

void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  if (v.size() < at + 4) v.resize(at + 4);
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

}  // namespace

uint32_t khc_word(const std::vector<uint8_t>& v, size_t at) {
  return uint32_t(v[at]) | uint32_t(v[at + 1]) << 8 | uint32_t(v[at + 2]) << 16 | uint32_t(v[at + 3]) << 24;
}

void khc_set_word(std::vector<uint8_t>& v, size_t at, uint32_t x) { put32(v, at, x); }

void khc_set_test_link(std::vector<uint8_t>& v, uint32_t block, uint32_t value) {
  const size_t table = 252 + size_t(block / 8) * (4 + 4 * 8 + 8 * 528);
  put32(v, table + 4 + 4 * (block % 8), value);
  uint32_t sum = 0;
  for (int i = 0; i < 8; ++i) sum += khc_word(v, table + 4 + 4 * i);
  v[table + 2] = uint8_t(sum);
  v[table + 3] = uint8_t(sum >> 8);
}

std::vector<uint8_t> khc_build_bytes(uint32_t b, uint32_t n, uint32_t m, const std::vector<khc_record>& records) {
  const uint32_t s = b + 16, end = 0xFFFFFFFF, free_link = 0xFFFFFFFE;
  const uint32_t toc_blocks = (m * 20 + b - 1) / b;

  // Assign blocks: the TOC first, then each record's blocks one after another.
  std::vector<uint32_t> first(records.size(), end);
  std::vector<uint32_t> links(toc_blocks, 0);
  std::vector<uint32_t> owner_type(toc_blocks, 0), owner_id(toc_blocks, 0);
  for (uint32_t k = 0; k < toc_blocks; ++k) links[k] = k + 1 < toc_blocks ? k + 1 : end;
  for (size_t r = 0; r < records.size(); ++r) {
    uint32_t count = uint32_t((records[r].bytes.size() + b - 1) / b);
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t k = uint32_t(links.size());
      if (i == 0) first[r] = k;
      links.push_back(i + 1 < count ? k + 1 : end);
      owner_type.push_back(records[r].type);
      owner_id.push_back(records[r].id);
    }
  }
  uint32_t used = uint32_t(links.size());
  uint32_t pages = (used + n - 1) / n;
  links.resize(pages * n, free_link);

  auto table_at = [&](uint32_t p) { return 252 + size_t(p) * (4 + 4 * n + n * s); };
  auto block_at = [&](uint32_t k) { return 252 + size_t(k / n + 1) * (4 + 4 * n) + size_t(k) * s; };

  std::vector<uint8_t> out(block_at(used - 1) + s, 0);
  const char banner[] = "QUIBREN2 Data File v1.0, independent test layout";
  std::memcpy(out.data(), banner, sizeof banner - 1);
  const uint32_t header[] = {0, 152, 0x00010000, 0, 0, s, b, n, 0, 0, pages};
  for (size_t i = 0; i < sizeof header / 4; ++i) put32(out, 100 + 4 * i, header[i]);

  for (uint32_t p = 0; p < pages; ++p) {
    size_t t = table_at(p);
    uint32_t sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
      put32(out, t + 4 + 4 * i, links[p * n + i]);
      sum += links[p * n + i];
    }
    out[t] = p == 0 ? 0 : 1;  // tables written after creation carry flag 1
    out[t + 2] = uint8_t(sum);
    out[t + 3] = uint8_t(sum >> 8);
  }

  // The TOC's bytes: entry 0, the records' entries, then free entries.
  std::vector<uint8_t> toc(size_t(toc_blocks) * b, 0);
  for (uint32_t i = 0; i < m; ++i) {
    uint32_t e[5] = {0, 0, 0, end, 0};
    if (i == 0) {
      e[0] = 2, e[2] = m * 20, e[3] = 0;
    } else if (i <= records.size()) {
      const khc_record& r = records[i - 1];
      e[0] = 2, e[1] = r.type, e[2] = uint32_t(r.bytes.size()), e[3] = first[i - 1], e[4] = r.id;
    }
    for (int w = 0; w < 5; ++w) put32(toc, i * 20 + 4 * w, e[w]);
  }

  for (uint32_t k = 0; k < used; ++k) {
    size_t at = block_at(k);
    uint32_t previous = end;
    if (k > 0 && links[k - 1] == k) previous = k - 1;
    if (k < toc_blocks) {
      std::memcpy(out.data() + at, toc.data() + size_t(k) * b, b);
    }
    put32(out, at + b, owner_id[k]);
    put32(out, at + b + 4, previous);
    put32(out, at + b + 8, owner_type[k]);
    put32(out, at + b + 12, 0);
  }
  for (size_t r = 0; r < records.size(); ++r) {
    const std::string& bytes = records[r].bytes;
    for (size_t done = 0, k = first[r]; done < bytes.size(); done += b, ++k)
      std::memcpy(out.data() + block_at(uint32_t(k)), bytes.data() + done, std::min<size_t>(b, bytes.size() - done));
  }
  return out;
}

std::vector<khc_record> test_khc_records() {
  std::string header(300, '\0');
  header[8] = 3;
  const char title[] = "Test help";
  for (size_t i = 0; i + 1 < sizeof title; ++i) header[12 + 2 * i] = title[i];
  std::memcpy(&header[172], "intro", 5);
  std::memcpy(&header[236], "10,10,600,400,150", 17);
  std::string picture("\x89PNG\r\n\x1a\n", 8);
  picture.append(600, '\0');
  return {
      {1, 0, header},
      {2, 0, "\nintro\t1\nsetup\t2"},
      {3, 0, "setup\t-\t2\nsetup\tdisk\t1,2,3\n# comment\n"},
      {4, 0, "1,2,\"Getting started\"\n2,0,Introduction,intro\n2,0,Setup,setup\n"},
      {5, 0, "\nlogo.png*7"},
      {10, 7, picture},
      {257, 1, "<html><body>Intro <a href=\"JUMP:setup\">setup</a></body></html>"},
      {257, 2, "<html><body>Setup</body></html>"},
  };
}

std::vector<uint8_t> test_khc_bytes() { return khc_build_bytes(512, 8, 128, test_khc_records()); }
