#include "platform/ter32/model/system_code_page.h"

#include <windows.h>

namespace ter {

namespace {

class Win32CodePage : public SystemCodePage {
 public:
  Win32CodePage(UINT number, bool double_byte) : number_(number), double_byte_(double_byte) {}

  Decoded decode(const unsigned char* bytes, size_t length, std::u16string& out) override {
    if (length == 1 && double_byte_ && IsDBCSLeadByteEx(number_, bytes[0])) return Decoded::lead;
    wchar_t wide[4];
    int n = MultiByteToWideChar(number_, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                static_cast<int>(length), wide, 4);
    if (n <= 0) return Decoded::invalid;
    for (int i = 0; i < n; ++i) out += static_cast<char16_t>(wide[i]);
    return Decoded::character;
  }

 private:
  UINT number_;
  bool double_byte_;
};

}  // namespace

std::unique_ptr<SystemCodePage> SystemCodePage::open(uint32_t number) {
  CPINFO info;
  // 0 to 3 stand for the system's own pages, not one a document can name;
  // UTF-8 and UTF-7 have characters of more than two bytes.
  if (number < 4 || number > 0xFFFF || !IsValidCodePage(number) || !GetCPInfo(number, &info) || info.MaxCharSize > 2)
    return nullptr;
  return std::make_unique<Win32CodePage>(number, info.MaxCharSize == 2);
}

}  // namespace ter
