// The arithmetic of what the client reports and stores: its version word
// and registry version, its command line, the window of the signature
// files, the keys of its INI file and the test of a mail address.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace KVTools {

// The client's version as the decimal numbers it shows (4.52: 4 and 52).
struct THostVersion {
  int32_t Major = 0;
  int32_t Minor = 0;
  bool operator==(const THostVersion&) const = default;
};

// The answer to WM_F_GETVERSION: its low word, major in the high byte,
// each byte two decimal digits written as hex digits (0x0452 is 4.52). A
// digit above 9 gives 0.0.
THostVersion DecodeVersionWord(uint32_t answer);
// The registry form: the number before the first blank, major n div 100,
// minor n mod 100 ("452 beta" is 4.52); 0.0 when it is no number.
THostVersion ParseVersionValue(const std::u16string& value);
double VersionNumber(const THostVersion& v);
int32_t VersionInt(const THostVersion& v);  // major * 1000 + minor * 10
// "4.52", "4.5", "10": the shortest decimal form, "." as separator.
std::u16string VersionText(const THostVersion& v);
// "Build n", empty for build 0.
std::u16string BuildText(int32_t build);
// "Velmora Mail " + VersionText + " " + BuildText, trimmed.
std::u16string VersionString(const THostVersion& v, int32_t build);

// What follows the first "WINKV-32.EXE" (any case) and the one character
// behind it; empty when the name is missing.
std::u16string CommandLineArguments(const std::u16string& command);
// Whether path names the client's own program (its name anywhere, any case).
bool IsHostProgramPath(const std::u16string& path);

// An INI key as the client writes it: padded with blanks to 42 characters.
std::u16string HostIniKey(const std::u16string& name);

// Which signature files the two INI values choose: the mailbox folder +
// "LocalSig" or "InetSig" + the signature's hex digit (none for 0); an
// empty Base when none is chosen. KvsOnly: the OEM file is read, not the
// rich one.
struct TSignatureFiles {
  std::u16string Base;
  bool KvsOnly = false;
};
TSignatureFiles ChooseSignatureFiles(const std::u16string& mailbox_dir, int32_t signature,
                                     const std::u16string& default_settings);

// The browser the client's setting names, in double quotes: a setting
// already quoted stays as it is; else it is cut at its last blank until
// exists() says it names a file. With nothing left, the default browser
// without its quotes. Empty only when that is empty too.
std::u16string BrowserPathOf(const std::u16string& setting, const std::function<bool(const std::u16string&)>& exists,
                             const std::function<std::u16string()>& default_browser);

// The at sign, and every character in "!" to "Z" or "^" to "~".
bool IsValidMailAddress(const std::u16string& text);

}  // namespace KVTools
