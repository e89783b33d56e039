/*
 * Rewrites message text mostly by plain byte searches, not by parsing HTML, so a match in ordinary
 * text is changed as well. The functions keep no state of their own; log lines are appended to the
 * caller's list. RemoveCss and FixupHtml are chains of ReplaceAll in which a step works on what
 * the earlier ones produced, so their order counts. DropByteOrderMark returns a view into the
 * caller's buffer, which must outlive it.
 */
#include "varnhtml/message_rewrite.h"

#include "base/ascii_case.h"
#include "varnhtml/strip_tag.h"

std::string_view DropByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE")) return bytes.substr(2);
  return bytes;
}

// Names are compared exactly, so charset is expected in lower case. Class 1 settles on utf-8
// whatever name was declared; classes above it replace only a utf-8 claim and keep other names.
CharsetChoice CharsetAfterDetection(int encoding_class, std::string_view charset, RewriteLog& log) {
  CharsetChoice choice{std::string(charset)};
  if (encoding_class == 0) {
    if (choice.charset == "utf-8") {
      choice.charset = "ascii";
      log.push_back("5Charset Utf-8 changed to Ascii");
    } else if (choice.charset == "utf-7") {
      choice.utf7 = true;
      log.push_back("5Converting Utf-7 stream");
    }
  } else if (encoding_class == 1) {
    choice.charset = "utf-8";
  } else if (choice.charset == "utf-8") {
    choice.charset = "cp1252";
    log.push_back("5Charset Utf-8 changed to CP1252");
  }
  return choice;
}

std::string ConverterName(std::string_view charset) {
  const std::string name = lower_copy(charset);
  // "Windows-1251" gives "cp1251". The lower-cased copy serves only these tests; a name that
  // matches none of them goes back in its original spelling.
  if (name.starts_with("windows-")) return "cp" + name.substr(8);
  if (name.starts_with("iso-8859-1") || name.starts_with("us-ascii")) return "cp1252";
  if (name.starts_with("utf8")) return "utf-8";
  return std::string(charset);
}

std::string NbspToEntity(std::string_view text, bool utf8) {
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;  // text before this is in out
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    // In UTF-8 a bare A0 can be the tail of another character, such as C3 A0, so there it counts
    // only after C2.
    if (c == 0x0B || (!utf8 && c == 0xA0)) length = 1;
    else if (utf8 && c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) length = 2;
    if (!length) continue;
    out.append(text.substr(copied, i - copied));
    out += "&nbsp;";
    // The loop's own ++i supplies the last step: a pair at 4 moves i to 5 here and to 6 next,
    // where copied already stands.
    i += length - 1;
    copied = i + 1;
  }
  out.append(text.substr(copied));
  return out;
}

// from must not be empty, because the search moves on by its length. Inserted text is not searched
// again, so to may contain from.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  size_t at = 0;
  for (size_t next = text.find(from); next != std::string_view::npos; next = text.find(from, at)) {
    out.append(text.substr(at, next - at));
    out.append(to);
    at = next + from.size();
  }
  out.append(text.substr(at));
  return out;
}

namespace {

// rgba(r,g,b,a) as rgb(r,g,b). Each change removes one "rgba(", and an
// occurrence that cannot be changed is passed, so the loop ends; the text
// is copied once per change at most through the output string.
std::string RgbaToRgb(std::string_view text, RewriteLog& log) {
  std::string out;
  size_t at = 0;
  bool changed = false;
  for (size_t found = text.find("rgba(", at); found != std::string_view::npos; found = text.find("rgba(", at)) {
    const size_t s = found + 5;
    const size_t window = text.substr(s, 33).find(')');
    const size_t e = window == std::string_view::npos ? s + 33 : s + window;
    const std::string_view inside = text.substr(s, (e < text.size() ? e : text.size()) - s);
    // The last comma splits off the alpha value: "1,2,3,0.5" keeps "1,2,3" and the result is
    // "rgb(1,2,3)".
    const size_t comma = inside.rfind(',');
    if (comma == std::string_view::npos) {
      out.append(text.substr(at, s - at));
      at = s;
      continue;
    }
    out.append(text.substr(at, found - at));
    out += "rgb(";
    out.append(inside.substr(0, comma));
    out += ")";
    at = e < text.size() ? e + 1 : text.size();
    changed = true;
  }
  out.append(text.substr(at));
  if (changed) log.push_back("5RGB RGBA colors converted to RGB values");
  return out;
}

}  // namespace

std::string RemoveCss(std::string_view text, bool fixamazon, RewriteLog& log) {
  log.push_back("5SF Entering CSS removal");
  std::string out = StripTag("style", text);
  // Only the attribute's name changes, so the replacements below still reach the values inside it.
  out = ReplaceAll(out, " style=", " xtyle=");
  out = ReplaceAll(out, "margin:2cm", "margin:0.5cm");
  out = ReplaceAll(out, "margin-left:0mm", "margin-left:2mm");
  out = ReplaceAll(out, "line-height: 0.0;", "line-height: 1.0;");
  if (fixamazon) out = ReplaceAll(out, "px/ ", "px/0");
  out = RgbaToRgb(out, log);
  if (out.find("hsla(") != std::string::npos) log.push_back("3HSL HSLA color not supported yet");
  if (out.find("hsl(") != std::string::npos) log.push_back("3HSL HSL color not supported yet");
  log.push_back("5SF Finished CSS removal");
  return out;
}

std::string FixupHtml(std::string_view text, std::string_view line_break_pattern,
                      std::string_view line_break_replacement, bool utf8) {
  std::string out = ReplaceAll(text, "background-", "bg-");
  // The space ends the new tag name, so whatever followed the old one stays separate: "<del>"
  // becomes "<s >".
  out = ReplaceAll(out, "<del", "<s ");
  out = ReplaceAll(out, "</del", "</s ");
  out = ReplaceAll(out, "<ins", "<u ");
  out = ReplaceAll(out, "</ins", "</u ");
  out = ReplaceAll(out, line_break_pattern, line_break_replacement);
  out = ReplaceAll(out, "<o:p>", "<p>");
  // Runs last, so bytes brought in by line_break_replacement are converted too.
  return NbspToEntity(out, utf8);
}
