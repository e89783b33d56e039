// A memory stream whose memory is an 8-bit string: a download is written
// into it and taken out as a string without a copy.
#pragma once

#include <string>

#include "platform/components/streams.h"

namespace StrTools {

class TRawByteStringStream : public comp::TMemoryStream {
 public:
  // Over the bytes of str (UTF-16 text through the ANSI code page); size
  // the length of str, position 0.
  explicit TRawByteStringStream(std::string str = {});
  explicit TRawByteStringStream(const std::u16string& str);
  ~TRawByteStringStream() override;

  // The string's length; it grows in steps of 65,536 bytes.
  size_t Capacity() const { return memory_string_.size(); }
  const std::string& MemoryString() const { return memory_string_; }
  // The bytes written (the string cut to Size); the stream is left empty.
  std::string ReadAndClear();

 protected:
  uint8_t* Realloc(size_t& new_capacity) override;

 private:
  std::string memory_string_;
};

}  // namespace StrTools
