/*
 * Turns browser commands and addresses into the pieces needed to launch a program. Commands are
 * split into program and arguments or stored as menu-like lines of the form &Name="program", which
 * the line helpers take apart again at the first equals sign. An address is percent-decoded, has
 * quotes and control characters escaped again, and is then quoted behind the arguments. The
 * helpers keep no state between calls apart from constant tables.
 */
#include "ombrel/browser_command.h"

#include "ombrel/services/command_line.h"
#include "ombrel/services/percent_decode.h"
#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/str_trim.h"

namespace Ombrel {

namespace {

std::u16string Trim(const std::u16string& s) {
  static const StrTools::TCharSet blanks = StrTools::ControlAndBlank();
  return StrTools::TrimChars(s, blanks);
}

// Strict UTF-8; false for any malformed, overlong or surrogate sequence.
bool DecodeUtf8(const std::string& bytes, std::u16string& out) {
  out.clear();
  for (size_t i = 0; i < bytes.size();) {
    uint8_t b = static_cast<uint8_t>(bytes[i]);
    uint32_t code;
    size_t extra;
    if (b < 0x80) {
      code = b;
      // Lead bytes C0 and C1 match no branch, as they could only begin overlong forms. For longer
      // sequences the range check after the loop does that work.
      extra = 0;
    } else if (b >= 0xC2 && b <= 0xDF) {
      code = b & 0x1F;
      extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      code = b & 0x0F;
      extra = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      code = b & 0x07;
      extra = 3;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end fails before
    // it is read.
    if (i + extra >= bytes.size() && extra > 0) return false;
    for (size_t k = 1; k <= extra; ++k) {
      uint8_t c = static_cast<uint8_t>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = code << 6 | (c & 0x3F);
    }
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    if (code >= 0x10000) {
      // Code points above FFFF become a surrogate pair: 1F600 leaves F600, which gives D83D and
      // DE00.
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += extra + 1;
  }
  return true;
}

bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Each run of escapes decoded to its bytes, read as UTF-8 where they are
// that, else in the ANSI code page; other characters stay as they are.
std::u16string PercentDecodeUtf8(const std::u16string& url) {
  std::u16string out;
  out.reserve(url.size());
  for (size_t i = 0; i < url.size();) {
    std::string bytes;
    // The whole run is gathered first because one character may span several escapes. %C3%A9
    // becomes one letter through UTF-8, while a lone %E9 is malformed there and goes through the
    // ANSI code page. An incomplete escape is copied literally.
    while (i + 2 < url.size() && url[i] == u'%' && IsHex(url[i + 1]) && IsHex(url[i + 2])) {
      bytes += static_cast<char>(StrTools::HexDigitValue(url[i + 1]) << 4 | StrTools::HexDigitValue(url[i + 2]));
      i += 3;
    }
    if (bytes.empty()) {
      out += url[i++];
      continue;
    }
    std::u16string decoded;
    out += DecodeUtf8(bytes, decoded) ? decoded : StrTools::FromAnsi(bytes);
  }
  return out;
}

// Double quotes and control characters as escapes again.
std::u16string EscapeUnsafe(const std::u16string& text) {
  static const char16_t hex[] = u"0123456789ABCDEF";
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // Decoding may have turned %22 into a real quote, which could end the quoted argument early;
    // here it becomes %22 again.
    if (c == u'"' || c < 0x20 || c == 0x7F) {
      out += u'%';
      out += hex[c >> 4 & 0xF];
      out += hex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

TBrowserCommand SplitBrowserCommand(const std::u16string& value) {
  TBrowserCommand command;
  size_t rest;
  if (!value.empty() && value[0] == u'"') {
    size_t close = value.find(u'"', 1);
    // If the closing quote is missing, everything after the opening one is the program and no
    // arguments remain.
    command.Program = value.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1);
    rest = close == std::u16string::npos ? value.size() : close + 1;
  } else {
    size_t blank = value.find(u' ');
    command.Program = value.substr(0, blank);
    rest = blank == std::u16string::npos ? value.size() : blank;
  }
  std::u16string arguments = Trim(value.substr(rest));
  // The trailing blank lets LaunchParameters append the address directly. "C:\a b.exe" -new gives
  // the program C:\a b.exe and the arguments -new plus a blank.
  if (!arguments.empty()) command.Arguments = arguments + u" ";
  return command;
}

std::u16string BrowserLine(const std::u16string& display_name, const std::u16string& program) {
  std::u16string name = display_name;
  if (!name.empty() && name[0] != u'=') name[0] = StrTools::UpperChar(name[0]);
  return u"&" + name + u"=\"" + program + u"\"";
}

// The leading & stays in the name, and a line without an equals sign is returned whole.
std::u16string BrowserLineName(const std::u16string& line) { return line.substr(0, line.find(u'=')); }

std::u16string BrowserLineCommand(const std::u16string& line) {
  size_t equals = line.find(u'=');
  return equals == std::u16string::npos ? std::u16string() : line.substr(equals + 1);
}

// Text behind the closing quote is dropped; an unclosed quote runs to the end.
std::u16string Dequoted(const std::u16string& text) {
  std::u16string t = Trim(text);
  if (!t.empty() && t[0] == u'"') {
    size_t close = t.find(u'"', 1);
    return Trim(t.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1));
  }
  return t;
}

void SplitIconSpec(const std::u16string& spec, std::u16string& file, int32_t& index) {
  size_t comma = spec.rfind(u',');
  // Set first so that each early return below leaves index 0 for a missing or malformed number.
  index = 0;
  if (comma == std::u16string::npos) {
    file = Dequoted(spec);
    return;
  }
  file = Dequoted(spec.substr(0, comma));
  std::u16string number = Trim(spec.substr(comma + 1));
  bool negative = !number.empty() && number[0] == u'-';
  int64_t value = 0;
  size_t at = negative ? 1 : 0;
  if (at == number.size()) return;
  for (; at < number.size(); ++at) {
    // Checking value before it grows keeps the 64-bit arithmetic from overflowing. 2147483648
    // still gets through the loop and is caught after it, so that number yields 0 with either
    // sign.
    if (number[at] < u'0' || number[at] > u'9' || value > INT32_MAX) return;
    value = value * 10 + (number[at] - u'0');
  }
  if (value > INT32_MAX) return;
  index = static_cast<int32_t>(negative ? -value : value);
}

std::u16string DecodeLaunchUrl(const std::u16string& url, bool file_url) {
  if (file_url) return EscapeUnsafe(StrTools::PercentDecode(url, false));
  return EscapeUnsafe(PercentDecodeUtf8(url));
}

std::u16string LaunchParameters(const std::u16string& arguments, const std::u16string& url, bool file_url) {
  // No separator is added here, so nonempty arguments must already end in a blank, as
  // SplitBrowserCommand leaves them.
  return arguments + Processes::QuoteArgument(DecodeLaunchUrl(url, file_url));
}

}  // namespace Ombrel
