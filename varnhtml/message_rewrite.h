// The text rewrites a message goes through before Tidy repairs it and the
// viewer shows it: byte-order marks, the character-set name, non-breaking
// spaces, style removal and the fix-ups the viewer needs. Length-counted
// 8-bit text; each step logs what it did.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using RewriteLog = std::vector<std::string>;

// Drops EF BB BF, FE FF or FF FE at the start; anything else stays.
std::string_view DropByteOrderMark(std::string_view bytes);

// The character-set name after detection (class 0-3), and whether the
// text is to be read as UTF-7.
struct CharsetChoice {
  std::string charset;
  bool utf7 = false;
};
CharsetChoice CharsetAfterDetection(int encoding_class, std::string_view charset, RewriteLog& log);

// The name handed to the converter: "windows-XXX" as "cpXXX"; the
// "iso-8859-1..." and "us-ascii..." families as "cp1252"; "utf8..." as
// "utf-8"; others as they are.
std::string ConverterName(std::string_view charset);

// Non-breaking spaces as "&nbsp;": in UTF-8 text the sequence C2 A0, in
// 8-bit text the byte A0; the byte 0B in both.
std::string NbspToEntity(std::string_view text, bool utf8);

// Style removal: style elements, style attributes made inert, a few
// margins and line heights, rgba() colours as rgb().
std::string RemoveCss(std::string_view text, bool fixamazon, RewriteLog& log);

// The fix-ups every message gets (case-sensitive, every occurrence).
std::string FixupHtml(std::string_view text, std::string_view line_break_pattern,
                      std::string_view line_break_replacement, bool utf8);

// Every occurrence of from replaced by to, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
