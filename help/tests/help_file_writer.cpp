#include "help/tests/help_file_writer.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "help/recfile.h"

namespace {

std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    if (c == 'x' && i + 2 < text.size()) {
      out += char(std::strtoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
  }
  return out;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

struct record {
  uint32_t type, id;
  std::string bytes;
};

}  // namespace

std::string help_header_bytes(uint32_t flags, const std::string& title, const std::string& start_topic,
                              const std::string& placement, const std::string& large_placement) {
  std::string h(300, '\0');
  for (int i = 0; i < 4; ++i) h[8 + i] = char(flags >> (8 * i));
  for (size_t i = 0; i < title.size() && i < 79; ++i) h[12 + 2 * i] = title[i];  // ASCII into UTF-16
  std::memcpy(&h[172], start_topic.data(), std::min<size_t>(start_topic.size(), 63));
  std::memcpy(&h[236], placement.data(), std::min<size_t>(placement.size(), 31));
  std::memcpy(&h[268], large_placement.data(), std::min<size_t>(large_placement.size(), 31));
  return h;
}

bool write_help_file(const std::string& path, const std::string& description) {
  uint32_t b = 512, n = 8;
  std::vector<record> records;
  std::istringstream in(description);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string directive;
    words >> directive;
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (directive == "file") {
      std::istringstream(rest) >> b >> n;
    } else if (directive == "header") {
      std::vector<std::string> f = split(rest, '|');
      f.resize(5);
      records.push_back(
          {1, 0, help_header_bytes(uint32_t(std::strtoul(f[0].c_str(), nullptr, 0)), f[1], f[2], f[3], f[4])});
    } else if (directive == "record" || directive == "fill") {
      std::istringstream args(rest);
      record r;
      args >> r.type >> r.id;
      std::string text;
      std::getline(args, text);
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      if (directive == "record") {
        r.bytes = unescape(text);
      } else {
        std::istringstream fill(text);
        size_t count = 0;
        std::string hex;
        fill >> count >> hex;
        r.bytes.assign(count, char(std::strtoul(hex.c_str(), nullptr, 16)));
      }
      records.push_back(r);
    } else {
      return false;
    }
  }
  if (recfile_create(path.c_str(), 0, b, n, 0, 1) != RECFILE_OK) return false;
  recfile* f = nullptr;
  if (recfile_open(path.c_str(), 0, &f) != RECFILE_OK) return false;
  bool ok = true;
  for (const record& r : records) {
    recfile_stream* s = recfile_create_record(f, r.type, r.id);
    ok = ok && s && recfile_write(s, r.bytes.data(), uint32_t(r.bytes.size())) == int(r.bytes.size());
    if (s) ok = recfile_close_record(s) == RECFILE_OK && ok;
  }
  return recfile_close(f) == RECFILE_OK && ok;
}
