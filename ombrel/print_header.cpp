#include "ombrel/print_header.h"

#include <cstdint>

#include "base/ascii_case.h"
#include "ombrel/help_page.h"

namespace Ombrel {

namespace {

bool BreakAt(const std::u16string& text, size_t at) {
  static const std::u16string kBreak = u"<br>";
  if (text.size() - at < kBreak.size()) return false;
  return ascii_equal_nocase(std::u16string_view(text).substr(at, kBreak.size()), std::u16string_view(kBreak));
}

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// The pieces between "<BR>"s, with the line ends around them taken off.
std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    if (!end && !BreakAt(text, i)) continue;
    size_t from = start, to = i;
    while (from < to && IsLineEnd(text[from])) ++from;
    while (to > from && IsLineEnd(text[to - 1])) --to;
    lines.push_back(text.substr(from, to - from));
    if (end) break;
    start = i + 4;
    i += 3;
  }
  return lines;
}

std::u16string Trim(const std::u16string& text) {
  size_t from = 0, to = text.size();
  while (from < to && (text[from] == u' ' || text[from] == u'\t' || IsLineEnd(text[from]))) ++from;
  while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t' || IsLineEnd(text[to - 1]))) --to;
  return text.substr(from, to - from);
}

char16_t NamedEntity(std::u16string_view name) {
  struct Entity {
    const char16_t* name;
    char16_t value;
  };
  static const Entity kEntities[] = {{u"lt", u'<'},   {u"gt", u'>'},    {u"amp", u'&'},
                                     {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", u'\u00A0'}};
  for (const Entity& entity : kEntities)
    if (ascii_equal_nocase(name, std::u16string_view(entity.name))) return entity.value;
  return 0;
}

// The character of "&...;" at text[at]; 0 when it is none.
char16_t Entity(const std::u16string& text, size_t at, size_t& length) {
  const size_t semicolon = text.find(u';', at);
  if (semicolon == std::u16string::npos || semicolon - at > 10) return 0;
  std::u16string_view name = std::u16string_view(text).substr(at + 1, semicolon - at - 1);
  length = semicolon - at + 1;
  if (name.size() < 2 || name[0] != u'#') return NamedEntity(name);
  const bool hex = name[1] == u'x' || name[1] == u'X';
  uint32_t value = 0;
  for (size_t i = hex ? 2 : 1; i < name.size(); ++i) {
    const char16_t c = name[i];
    uint32_t digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return 0;
    value = value * (hex ? 16 : 10) + digit;
    if (value > 0xFFFF) return 0;
  }
  return static_cast<char16_t>(value);
}

}  // namespace

std::u16string PlainText(const std::u16string& html) {
  std::u16string out;
  out.reserve(html.size());
  for (size_t i = 0; i < html.size(); ++i) {
    const char16_t c = html[i];
    if (c == u'<') {
      const size_t close = html.find(u'>', i);
      if (close == std::u16string::npos) break;
      i = close;
      continue;
    }
    if (c == u'&') {
      size_t length = 0;
      if (char16_t decoded = Entity(html, i, length)) {
        out += decoded;
        i += length - 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}

TPrintHeader SplitPrintHeader(const std::u16string& header) {
  TPrintHeader result;
  std::vector<std::u16string> lines = Lines(header);
  size_t first = 0;
  // The first "<BR><BR>" leaves an empty line between the title and the rows.
  for (size_t k = 1; k + 1 < lines.size(); ++k) {
    if (!lines[k].empty()) continue;
    std::u16string title;
    for (size_t i = 0; i < k; ++i) title += (i ? u" " : u"") + PlainText(lines[i]);
    result.Title = Trim(title);
    if (!result.Title.empty()) first = k + 1;
    break;
  }
  for (size_t i = first; i < lines.size(); ++i) {
    const std::u16string line = PlainText(lines[i]);
    if (Trim(line).empty()) continue;
    size_t start = 0;
    while (start < line.size() && line[start] == u'\t') ++start;
    const size_t colon = line.find(u':', start);
    const size_t name_end = colon == std::u16string::npos ? line.size() : colon + 1;
    size_t value_start = name_end;
    while (value_start < line.size() && (line[value_start] == u'\t' || line[value_start] == u' ')) ++value_start;
    result.Rows.push_back(
        {HtmlEncode(line.substr(start, name_end - start)), HtmlEncode(Trim(line.substr(value_start)))});
  }
  return result;
}

std::u16string HeaderTableHtml(const std::vector<THeaderRow>& rows, const std::u16string& font_style) {
  // One style attribute: a second one on the same tag would be dropped.
  std::u16string style = u"border:0; border-collapse:collapse";
  const size_t open = font_style.find(u"style=\"");
  const size_t close = font_style.rfind(u'"');
  if (open != std::u16string::npos && close > open + 7) {
    std::u16string font = font_style.substr(open + 7, close - open - 7);
    const size_t slot = font.find(u"%s");
    if (slot != std::u16string::npos) font.replace(slot, 2, u"line-height:120%");
    style += u"; " + font;
  }
  std::u16string html = u"<table style=\"" + style + u"\">";
  for (const THeaderRow& row : rows) {
    html += u"<tr><td nowrap valign=\"top\" style=\"margin:0; padding:0\">" + row.Name +
            u"&nbsp;&nbsp;</td><td valign=\"top\" style=\"margin:0; padding:0\">" + row.Value + u"</td></tr>";
  }
  html += u"</table><hr size=\"1\" style=\"margin-bottom:4px\">";
  return html;
}

}  // namespace Ombrel
