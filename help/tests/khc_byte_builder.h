// A second, independent writer of the record file layout: it lays out a
// file byte by byte without the library, records whole and in order, so a
// misreading shared by the library's reader and writer cannot pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct khc_record {
  uint32_t type;
  uint32_t id;
  std::string bytes;
};

// B data bytes per block, N blocks per page, m TOC entries, X = 0, U = 0.
std::vector<uint8_t> khc_build_bytes(uint32_t b, uint32_t n, uint32_t m, const std::vector<khc_record>& records);

// The records of the small help file TEST.KHC and its bytes (7,716).
std::vector<khc_record> test_khc_records();
std::vector<uint8_t> test_khc_bytes();

// Little-endian word of a byte vector.
uint32_t khc_word(const std::vector<uint8_t>& bytes, size_t offset);
void khc_set_word(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
// Changes one link of TEST.KHC (B 512, N 8) and keeps its page's checksum right.
void khc_set_test_link(std::vector<uint8_t>& bytes, uint32_t block, uint32_t value);
