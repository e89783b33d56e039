// Growing buffers that carry text with the source index of each character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace htmlengine {

// 8-bit characters as the tokenizer collects them.
class TCharCollection {
 public:
  TCharCollection();
  void Add(char c, int32_t sourceIndex);
  void Concat(const TCharCollection& other);
  void Clear();
  std::string GetAsString() const { return chars_; }
  int GetSize() const { return static_cast<int>(chars_.size()); }
  const std::string& Chars() const { return chars_; }
  const std::vector<int32_t>& Indices() const { return indices_; }

 private:
  // Both grow geometrically: a megabyte-long run must stay linear.
  std::string chars_;
  std::vector<int32_t> indices_;
};

// Wide characters with their source indices.
class TokenObj {
 public:
  TokenObj();
  void AddUnicodeChar(char16_t c, int32_t sourceIndex);
  // Converts the collection with the code page (the system code page when
  // that yields nothing) and appends it; each wide character takes the
  // index of the first byte of its character.
  void AddString(const TCharCollection& chars, int codePage);
  // The same for bytes with one source index each.
  void AddBytes(std::string_view bytes, const int32_t* indices, int codePage);
  void Clear();
  const std::u16string& GetString() const;
  int Count() const { return static_cast<int>(chars_.size()); }
  const std::u16string& Chars() const { return chars_; }
  const std::vector<int32_t>& Indices() const { return indices_; }

 private:
  void AddConverted(std::string_view bytes, const int32_t* indices, int codePage);

  std::u16string chars_;
  std::vector<int32_t> indices_;
  mutable std::u16string cache_;
  mutable bool cacheValid_ = true;
};

}  // namespace htmlengine
