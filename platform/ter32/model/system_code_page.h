// One Windows code page through the system's own conversion, a character at
// a time: MultiByteToWideChar in the Windows build, the C library's iconv
// natively. The builds differ only where the systems' tables do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ter {

class SystemCodePage {
 public:
  enum class Decoded { character, lead, invalid };

  // nullptr when the system has no such code page, or none whose
  // characters take one or two bytes.
  static std::unique_ptr<SystemCodePage> open(uint32_t number);
  virtual ~SystemCodePage() = default;

  // Decodes one character of `length` (1 or 2) bytes and appends it to
  // `out` as UTF-16; `lead` when a single byte only begins a character.
  virtual Decoded decode(const unsigned char* bytes, size_t length, std::u16string& out) = 0;
};

}  // namespace ter
