#include "htmlengine/char_buffers.h"

#include "htmlengine/html_text.h"

namespace htmlengine {
namespace {
constexpr std::size_t kInitialCapacity = 300;

// Code pages whose bytes below 0x80 are ASCII wherever no other byte
// came before them in the text.
bool KeepsLeadingAscii(int codePage) {
  return codePage == 0 || codePage == 65001 || (codePage >= 1250 && codePage <= 1258) || codePage == 874 ||
         codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
         (codePage >= 28591 && codePage <= 28605);
}
}  // namespace

TCharCollection::TCharCollection() {
  chars_.reserve(kInitialCapacity);
  indices_.reserve(kInitialCapacity);
}

void TCharCollection::Add(char c, int32_t sourceIndex) {
  chars_.push_back(c);
  indices_.push_back(sourceIndex);
}

void TCharCollection::Concat(const TCharCollection& other) {
  chars_ += other.chars_;
  indices_.insert(indices_.end(), other.indices_.begin(), other.indices_.end());
}

void TCharCollection::Clear() {
  std::string().swap(chars_);
  std::vector<int32_t>().swap(indices_);
}

TokenObj::TokenObj() {
  chars_.reserve(kInitialCapacity);
  indices_.reserve(kInitialCapacity);
}

void TokenObj::AddUnicodeChar(char16_t c, int32_t sourceIndex) {
  chars_.push_back(c);
  indices_.push_back(sourceIndex);
  cacheValid_ = false;
}

void TokenObj::AddString(const TCharCollection& collection, int codePage) {
  AddBytes(collection.Chars(), collection.Indices().data(), codePage);
}

void TokenObj::AddBytes(std::string_view bytes, const int32_t* from, int codePage) {
  if (bytes.empty()) return;
  if (KeepsLeadingAscii(codePage)) {
    // The ASCII bytes before the first other one need no conversion.
    std::size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    if (ascii > 0) {
      chars_.append(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(ascii));
      indices_.insert(indices_.end(), from, from + ascii);
      cacheValid_ = false;
      bytes.remove_prefix(ascii);
      from += ascii;
    }
  }
  if (!bytes.empty()) AddConverted(bytes, from, codePage);
}

void TokenObj::AddConverted(std::string_view bytes, const int32_t* from, int codePage) {
  ICodePages& cp = *EnginePlatform().codePages;
  std::u16string wide = cp.ToWide(codePage, bytes);
  if (wide.empty()) {
    codePage = cp.SystemCodePage();
    wide = cp.ToWide(codePage, bytes);
  }
  if (wide.empty()) return;
  std::size_t base = indices_.size();
  chars_ += wide;
  indices_.resize(base + wide.size());
  cacheValid_ = false;
  if (wide.size() == bytes.size()) {
    for (std::size_t i = 0; i < wide.size(); ++i) indices_[base + i] = from[i];
    return;
  }
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  int32_t last = from[0];
  std::size_t i = 0;
  while (i < wide.size() && p < end) {
    last = from[p - bytes.data()];
    indices_[base + i++] = last;
    // The low surrogate belongs to the same (four-byte) character.
    if (wide[i - 1] >= 0xD800 && wide[i - 1] < 0xDC00 && i < wide.size() && wide[i] >= 0xDC00 && wide[i] < 0xE000)
      indices_[base + i++] = last;
    int n = HTMLUn2::CharLength(codePage, p, end);
    if (n <= 0) break;
    p += n;
  }
  // After an early stop the rest keeps the last index assigned.
  for (; i < wide.size(); ++i) indices_[base + i] = last;
}

void TokenObj::Clear() {
  chars_.clear();
  indices_.clear();
  cache_.clear();
  cacheValid_ = true;
}

const std::u16string& TokenObj::GetString() const {
  if (!cacheValid_) {
    cache_ = chars_;
    cacheValid_ = true;
  }
  return cache_;
}

}  // namespace htmlengine
