// Bounded little-endian reading of dialog and menu resource templates: a
// read past the end fails instead of leaving the resource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace FileTools {

class TTemplateReader {
 public:
  TTemplateReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Offset() const { return at_; }
  bool AtEnd() const { return at_ >= size_; }
  bool Seek(size_t offset) {
    if (offset > size_) return false;
    at_ = offset;
    return true;
  }
  bool Skip(size_t n) { return n <= size_ - at_ && Seek(at_ + n); }
  // Moves to the next multiple of 4 (from the start of the resource).
  bool Align4() { return Seek((at_ + 3) & ~size_t{3}); }
  bool Word(uint16_t& v) {
    if (size_ - at_ < 2) return false;
    v = static_cast<uint16_t>(data_[at_] | data_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool DWord(uint32_t& v) {
    uint16_t lo, hi;
    if (size_ - at_ < 4) return false;
    Word(lo);
    Word(hi);
    v = lo | uint32_t{hi} << 16;
    return true;
  }
  // A NUL-terminated UTF-16 string; fails when the resource ends first.
  bool String(std::u16string& s) {
    s.clear();
    for (uint16_t c;;) {
      if (!Word(c)) return false;
      if (c == 0) return true;
      s += static_cast<char16_t>(c);
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace FileTools
