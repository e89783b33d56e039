/*
 * Turns a Windows error code into readable text. GetSysErrorText tries the message tables, then
 * the thread's COM error object, and trims what it finds. For a code with neither it borrows the
 * text of kUnspecifiedError and appends the number. GetErrorText passes that result on to have the
 * code and an address appended.
 */
#include "ombrel/services/sys_error_text.h"

#include <oleauto.h>

#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_trim.h"
#include "ombrel/services/win_text.h"

namespace StrTools {
namespace {

constexpr uint32_t kUnspecifiedError = 0x80000008;  // E_FAIL of the old 16-bit codes

std::u16string MessageTableText(uint32_t code, HMODULE module) {
  // Inserts stay as they are: there are no arguments to put in.
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  if (module) flags |= FORMAT_MESSAGE_FROM_HMODULE;
  wchar_t* buffer = nullptr;
  // The system allocates the text and stores its pointer through this argument, hence the cast;
  // LocalFree may run only once text holds its own copy.
  DWORD n = FormatMessageW(flags, module, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string text = n && buffer ? U(buffer, n) : std::u16string();
  if (buffer) LocalFree(buffer);
  return text;
}

// The description of the thread's COM error object, which goes back to
// the thread for whoever asks next.
std::u16string ComErrorDescription() {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK || !info) return {};
  std::u16string text;
  BSTR description = nullptr;
  if (SUCCEEDED(info->GetDescription(&description)) && description) {
    text = U(description, SysStringLen(description));
    SysFreeString(description);
  }
  // GetErrorInfo took the object off the thread and gave this function a reference. SetErrorInfo
  // takes one of its own, so ours still has to be released.
  SetErrorInfo(0, info);
  info->Release();
  return text;
}

}  // namespace

std::u16string GetSysErrorText(uint32_t code, HMODULE module) {
  if (code == 0 || code == 0x80000000u) return {};
  std::u16string text = MessageTableText(code, module);
  if (text.empty()) text = ComErrorDescription();
  static const TCharSet kTrimmed = [] {
    TCharSet set = TCharSet::Range(1, 32);
    set += TCharSet(u".");
    return set;
  }();
  text = TrimChars(text, kTrimmed);
  // Excluding kUnspecifiedError ends the recursion when that code has no text either. A textless
  // 70000 ends in " (#70000)".
  if (text.empty() && code != kUnspecifiedError) {
    text = GetSysErrorText(kUnspecifiedError);
    if (static_cast<int32_t>(code) < 0) {
      text += u" (0x" + HexText(code, 8) + u")";
    } else {
      text += u" (#" + DecimalText(code) + u")";
    }
  }
  return text;
}

std::u16string GetErrorText(uint32_t code, uint32_t address) {
  return AppendErrorAddress(AppendErrorCode(GetSysErrorText(code), code), address);
}

}  // namespace StrTools
