/*
 * Converts the client's raw answers and stored strings into versions, paths, keys and file choices
 * without calling Windows or keeping state. Both version decoders produce the same THostVersion,
 * which the number and text functions then format. The browser choice receives its file test and
 * its default-browser lookup as functions, so it touches no disk or registry by itself.
 */
#include "ombrel/services/kv_host_values.h"

#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/str_trim.h"

namespace KVTools {
namespace {

constexpr char16_t kProgramName[] = u"WINKV-32.EXE";
constexpr size_t kIniKeyWidth = 42;

// Two hex digits read as two decimal ones; -1 when either is above 9.
int32_t DecimalByte(uint32_t byte) {
  // Shifts bind tighter than &, so the high digit is (byte >> 4) & 0xF. 0x52 gives 5 and 2, hence
  // 52.
  const uint32_t high = byte >> 4 & 0xF, low = byte & 0xF;
  return high > 9 || low > 9 ? -1 : static_cast<int32_t>(high * 10 + low);
}

std::u16string Trim(const std::u16string& s) { return StrTools::TrimChars(s, StrTools::ControlAndBlank()); }

}  // namespace

THostVersion DecodeVersionWord(uint32_t answer) {
  // Only the low word is the version; the high word is whatever the
  // client's window procedure left there.
  const int32_t major = DecimalByte(answer >> 8 & 0xFF), minor = DecimalByte(answer & 0xFF);
  // One bad digit voids both parts: 0x045A gives 0.0, not 4.0.
  if (major < 0 || minor < 0) return {};
  return {major, minor};
}

THostVersion ParseVersionValue(const std::u16string& value) {
  const size_t blank = value.find(u' ');
  // Without a blank, find returns npos and substr takes the whole value.
  const int32_t n = StrTools::StrToIntDefEx(value.substr(0, blank), 0);
  return {n / 100, n % 100};
}

double VersionNumber(const THostVersion& v) { return v.Major + v.Minor / 100.0; }

// 4.52 gives 4 * 1000 + 52 * 10 = 4520.
int32_t VersionInt(const THostVersion& v) { return v.Major * 1000 + v.Minor * 10; }

std::u16string VersionText(const THostVersion& v) {
  std::u16string text = StrTools::DecimalText(v.Major);
  // Also protects the loop below, which would strip a zero minor to nothing and then call back()
  // on an empty string.
  if (v.Minor == 0) return text;
  std::u16string minor = StrTools::DecimalText(v.Minor);
  // Minor counts hundredths: 5 must become "05" and give "4.05", while 50 loses its last zero and
  // gives "4.5".
  if (v.Minor < 10) minor.insert(0, 1, u'0');
  while (minor.back() == u'0') minor.pop_back();
  return text + u'.' + minor;
}

std::u16string BuildText(int32_t build) { return build == 0 ? u"" : u"Build " + StrTools::DecimalText(build); }

std::u16string VersionString(const THostVersion& v, int32_t build) {
  // With build 0 the text ends in a blank, which Trim removes.
  return Trim(u"Velmora Mail " + VersionText(v) + u" " + BuildText(build));
}

std::u16string CommandLineArguments(const std::u16string& command) {
  const int at = StrTools::TextPos(kProgramName, command);
  if (at == 0) return u"";
  // TextPos counts from 1 and returns 0 for no match. For "WINKV-32.EXE /s" it is 1, so from is 0
  // + 12 + 1 = 13 and the result is "/s". When the command ends with the name, from lies beyond
  // the end, and the size test keeps substr from throwing.
  const size_t from = static_cast<size_t>(at - 1) + std::char_traits<char16_t>::length(kProgramName) + 1;
  return from < command.size() ? command.substr(from) : u"";
}

bool IsHostProgramPath(const std::u16string& path) { return StrTools::TextPos(kProgramName, path) > 0; }

std::u16string HostIniKey(const std::u16string& name) {
  std::u16string key = name;
  if (key.size() < kIniKeyWidth) key.append(kIniKeyWidth - key.size(), u' ');
  return key;
}

TSignatureFiles ChooseSignatureFiles(const std::u16string& mailbox_dir, int32_t signature,
                                     const std::u16string& default_settings) {
  if (signature < 0) return {};
  std::u16string suffix;
  // Signature 1 gives the digit 2 and 14 gives F; 15 wraps to 0.
  if (signature > 0) suffix = std::u16string(1, StrTools::HexDigitChar(static_cast<uint8_t>((signature + 1) & 0xF)));
  // The flag is the 29th character, so a shorter string is never indexed.
  const char16_t c = default_settings.size() >= 29 ? default_settings[28] : u'\0';
  const int kind = StrTools::HexDigitValue(c);
  if (kind == 1 || kind == 2) return {mailbox_dir + u"LocalSig" + suffix, kind == 1};
  if (kind == 3 || kind == 4) return {mailbox_dir + u"InetSig" + suffix, false};
  return {};
}

std::u16string BrowserPathOf(const std::u16string& setting, const std::function<bool(const std::u16string&)>& exists,
                             const std::function<std::u16string()>& default_browser) {
  // A quoted command is the user's own: it keeps its quotes and gets none.
  if (!setting.empty() && setting[0] == u'"') return setting;
  std::u16string path = setting;
  // The longest candidate is tried first, so blanks inside folder names survive. "C:\b.exe -new
  // tab" is cut to "C:\b.exe -new" and then to "C:\b.exe"; each pass shortens the path, so the
  // loop ends.
  while (!path.empty() && !exists(path)) {
    const size_t blank = path.rfind(u' ');
    path = blank == std::u16string::npos ? u"" : path.substr(0, blank);
  }
  if (path.empty()) {
    for (char16_t c : default_browser())
      if (c != u'"') path += c;
  }
  // An empty path stays empty instead of becoming a bare pair of quotes.
  return path.empty() ? path : u'"' + path + u'"';
}

// The gap between the two ranges shuts out "[", "\" and "]"; blanks, control characters and
// non-ASCII fall outside both.
bool IsValidMailAddress(const std::u16string& text) {
  if (text.find(u'@') == std::u16string::npos) return false;
  for (char16_t c : text)
    if (!((c >= u'!' && c <= u'Z') || (c >= u'^' && c <= u'~'))) return false;
  return true;
}

}  // namespace KVTools
