#include "platform/iconv/code_pages_win32.h"

#include <windows.h>

namespace {

// The converter works a character of one or two bytes at a time: UTF-7
// (stateful) and sets of longer characters such as GB18030 are not offered.
bool available(unsigned code_page) {
  CPINFO info;
  return code_page != 65000 && GetCPInfo(code_page, &info) != 0 && info.MaxCharSize <= 2;
}

bool is_lead_byte(unsigned code_page, uint8_t byte) { return byte >= 0x80 && IsDBCSLeadByteEx(code_page, byte); }

bool decode(unsigned code_page, const uint8_t* bytes, int length, uint32_t* code_point) {
  wchar_t wide[2];
  int n = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes), length, wide, 2);
  if (n != 1) return false;
  *code_point = static_cast<uint16_t>(wide[0]);
  return true;
}

int encode(unsigned code_page, uint32_t code_point, bool best_fit, uint8_t* out) {
  if (code_point > 0xFFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return 0;
  wchar_t wide = static_cast<wchar_t>(code_point);
  char bytes[4];
  BOOL used_default = FALSE;
  int n = WideCharToMultiByte(code_page, best_fit ? 0 : WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, nullptr,
                              &used_default);
  if (n < 1 || n > 2 || used_default) return 0;
  if (!best_fit) {
    // Some code pages map without complaint to a look-alike: only an exact
    // round trip counts.
    uint32_t back = 0;
    if (!decode(code_page, reinterpret_cast<uint8_t*>(bytes), n, &back) || back != code_point) return 0;
  }
  for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(bytes[i]);
  return n;
}

const CodePageOps kOps{available, is_lead_byte, decode, encode};

}  // namespace

const CodePageOps& win32_code_pages() { return kOps; }
