/*
 * Reads the version of the mshtml.dll found on the search path and switches two advanced options
 * through the registry. An option's key under HKLM says where the user's setting lives under HKCU
 * and which data mean on and off. Reading an option compares the user's value with that data, and
 * writing copies the data over, so no on or off value is fixed in the code.
 */
#include "ombrel/services/browser_info.h"

#include <windows.h>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/registry_texts.h"
#include "ombrel/services/win_text.h"

namespace BrowserInfo {
namespace {

using StrTools::RegReadInt;
using StrTools::RegReadStr;
using StrTools::RegValueType;

struct TOption {
  std::u16string key;                   // under HKLM
  std::u16string reg_path, value_name;  // the user's setting under HKCU
};

TOption ReadOption(const char16_t* name) {
  TOption o;
  o.key = std::u16string(kAdvancedOptions) + name;
  o.reg_path = RegReadStr(HKEY_LOCAL_MACHINE, o.key, u"RegPath");
  o.value_name = RegReadStr(HKEY_LOCAL_MACHINE, o.key, u"ValueName");
  return o;
}

bool GetOption(const char16_t* name) {
  TOption o = ReadOption(name);
  // Without both texts the user's setting can't be located, so the option reads as off.
  if (o.reg_path.empty() || o.value_name.empty()) return false;
  DWORD checked_type = RegValueType(HKEY_LOCAL_MACHINE, o.key, u"CheckedValue");
  DWORD user_type = RegValueType(HKEY_CURRENT_USER, o.reg_path, o.value_name);
  // Type 0 on either side also reads as off, before any data is compared.
  if (checked_type == 0 || user_type == 0) return false;
  // A DWORD CheckedValue needs a DWORD from the user too: the text "1" does not match the number
  // 1. Other types are compared as texts, ignoring case.
  if (checked_type == REG_DWORD)
    return user_type == REG_DWORD && RegReadInt(HKEY_CURRENT_USER, o.reg_path, o.value_name) ==
                                         RegReadInt(HKEY_LOCAL_MACHINE, o.key, u"CheckedValue");
  std::u16string user = RegReadStr(HKEY_CURRENT_USER, o.reg_path, o.value_name);
  std::u16string checked = RegReadStr(HKEY_LOCAL_MACHINE, o.key, u"CheckedValue");
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, StrTools::W(user), static_cast<int>(user.size()),
                        StrTools::W(checked), static_cast<int>(checked.size())) == CSTR_EQUAL;
}

bool SetOption(const char16_t* name, bool on) {
  TOption o = ReadOption(name);
  if (o.reg_path.empty() || o.value_name.empty()) return false;
  // The source value's own type decides how it is written, which is what lets GetOption find equal
  // types afterwards.
  const char16_t* source = on ? u"CheckedValue" : u"UncheckedValue";
  DWORD type = RegValueType(HKEY_LOCAL_MACHINE, o.key, source);
  if (type == 0) return false;
  if (type == REG_DWORD)
    return StrTools::RegWriteInt(HKEY_CURRENT_USER, o.reg_path, o.value_name,
                                 RegReadInt(HKEY_LOCAL_MACHINE, o.key, source));
  return StrTools::RegWriteStr(HKEY_CURRENT_USER, o.reg_path, o.value_name,
                               RegReadStr(HKEY_LOCAL_MACHINE, o.key, source));
}

}  // namespace

std::u16string GetMshtmlVersion() {
  wchar_t path[MAX_PATH];
  DWORD n = SearchPathW(nullptr, L"mshtml.dll", nullptr, MAX_PATH, path, nullptr);
  // On success n is the length without the NUL; when the buffer is too small it is the size
  // needed, and path holds no usable result.
  if (n == 0 || n >= MAX_PATH) return {};
  FileTools::TFileVersionInfo info;
  info.QueryFile = StrTools::U(path, n);
  info.QueryParameters = {FileTools::TFVIParameter::fviProductVersion};
  FileTools::GetFileVersionInfo(info);
  return info.ProductVersion;
}

int GetBrowserMajorVersion() { return MajorVersionOf(GetMshtmlVersion()); }

// Without a version the text is just the name and its trailing blank.
std::u16string GetBrowserVersionText() { return u"Internet Explorer " + GetMshtmlVersion(); }

bool GetClearTypeOption() { return GetOption(u"Multimedia\\ClearType"); }
bool GetSoftwareRenderOption() { return GetOption(u"Accelerated_Graphics\\UseSWRender"); }
bool SetClearTypeOption(bool on) { return SetOption(u"Multimedia\\ClearType", on); }
bool SetSoftwareRenderOption(bool on) { return SetOption(u"Accelerated_Graphics\\UseSWRender", on); }

}  // namespace BrowserInfo
