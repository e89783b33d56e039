// The settings the client keeps only in its INI file, and its signature files.
#include <windows.h>

#include <vector>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/kv_form_api.h"
#include "ombrel/services/registry_texts.h"
#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/str_trim.h"
#include "ombrel/services/win_text.h"
#include "ombrel/services/window_texts.h"

namespace KVTools {
namespace {

// GetDefaultSignature reads this section directly, whichever identity is active.
constexpr char16_t kDefaultSection[] = u"Velmora Mail for Windows";
constexpr UINT kIdentityString = 45;

std::u16string Trim(const std::u16string& s) { return StrTools::TrimChars(s, StrTools::ControlAndBlank()); }

std::u16string FromOem(const std::string& bytes) {
  // MultiByteToWideChar treats a zero length as an error, so empty input is answered here.
  // Otherwise the first call only measures and the second converts; a failed measurement gives an
  // empty string.
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::vector<wchar_t> wide(static_cast<size_t>(n > 0 ? n : 0));
  if (n > 0) MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  return StrTools::U(wide.data(), wide.size());
}

}  // namespace

std::u16string TKVFormApi::IniFile() const { return NewMailDir() + u"Korvo.ini"; }

// The client's own identity has the default section; another one its own.
std::u16string TKVFormApi::IniSection() const {
  // The comparison below ignores case. An identity "Sales" that differs from the language module's
  // string 45 selects the section "WinKorvo Identity - Sales".
  const std::u16string identity = StrTools::RegReadStr(HKEY_CURRENT_USER, u"Software\\Velmora Mail\\Identity", u"");
  const std::u16string own = StrTools::LoadResString(language_module_, kIdentityString);
  if (lstrcmpiW(StrTools::W(identity), StrTools::W(own)) == 0) return kDefaultSection;
  return u"WinKorvo Identity - " + identity;
}

// The key is padded before the lookup, so callers pass the plain name. Trimming makes the result
// unfit for values read by position.
std::u16string TKVFormApi::IniValue(const std::u16string& section, const char16_t* key) const {
  return Trim(StrTools::IniReadStr(IniFile(), section, HostIniKey(key)));
}

// The bit turns the checks off: "2" gives true, "16" gives false.
bool TKVFormApi::FraudChecks() const {
  // A missing or bad value counts as the bit set.
  return (StrTools::StrToIntDefEx(IniValue(IniSection(), u"Display hot URLs in reader"), 16) & 0x10) == 0;
}

int32_t TKVFormApi::EditorMargin() const {
  return StrTools::LeadingInt(IniValue(IniSection(), u"Styled message editor margin (mm)"));
}

int32_t TKVFormApi::ReaderMargin() const {
  return StrTools::LeadingInt(IniValue(IniSection(), u"Message reader wrapping margin"));
}

int32_t TKVFormApi::ReformatMargin() const {
  return StrTools::StrToIntDefEx(IniValue(IniSection(), u"Margin for Ctrl-J operations"), 0);
}

// The two INI values choose a base path, and the extension decides the decoding: .KNS is read as
// ANSI rich text, .KVS as OEM text.
std::u16string TKVFormApi::GetDefaultSignature(bool plain_text) const {
  const int32_t signature =
      StrTools::StrToIntDefEx(IniValue(kDefaultSection, u"Default signature for outgoing mail"), 0);
  // A flag string read by position: untrimmed.
  const std::u16string flags = StrTools::IniReadStr(IniFile(), kDefaultSection, HostIniKey(u"Default settings values"));
  const TSignatureFiles files = ChooseSignatureFiles(MailBoxDir(), signature, flags);
  // An empty base means no signature is chosen; going on would read files named by the extension
  // alone.
  if (files.Base.empty()) return {};
  std::u16string text;
  if (!files.KvsOnly) {
    text = StrTools::FromAnsi(FileTools::ReadFileStr(files.Base + u".KNS"));
    if (plain_text) text = StrTools::RtfToPlainText(text);
  }
  // Reached with empty text when only the .KVS file is wanted, and also when the .KNS file, or its
  // plain-text form, gave nothing.
  if (text.empty()) text = FromOem(FileTools::ReadFileStr(files.Base + u".KVS"));
  return text;
}

}  // namespace KVTools
