#include "ombrel/services/raw_byte_string_stream.h"

#include <cstdint>
#include <new>

#include "ombrel/services/str_platform.h"

namespace StrTools {
namespace {

constexpr size_t kStep = 65536;

uint8_t* StringBytes(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }

}  // namespace

TRawByteStringStream::TRawByteStringStream(std::string str) : memory_string_(std::move(str)) {
  SetPointer(StringBytes(memory_string_), memory_string_.size(), memory_string_.size());
}

TRawByteStringStream::TRawByteStringStream(const std::u16string& str) : TRawByteStringStream(ToAnsi(str)) {}

// The base cannot reach this Realloc once this part is gone.
TRawByteStringStream::~TRawByteStringStream() { Clear(); }

uint8_t* TRawByteStringStream::Realloc(size_t& new_capacity) {
  if (new_capacity == 0) {
    std::string().swap(memory_string_);
    return StringBytes(memory_string_);
  }
  if (new_capacity > SIZE_MAX - (kStep - 1)) throw std::bad_alloc();
  new_capacity = (new_capacity + kStep - 1) / kStep * kStep;
  if (new_capacity != memory_string_.size()) memory_string_.resize(new_capacity);
  return StringBytes(memory_string_);
}

std::string TRawByteStringStream::ReadAndClear() {
  memory_string_.resize(static_cast<size_t>(Size()));
  std::string out = std::move(memory_string_);
  memory_string_.clear();
  Clear();
  return out;
}

}  // namespace StrTools
