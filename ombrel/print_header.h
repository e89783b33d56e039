// The message headers the host gives for printing, made into the table
// that is put at the top of the printed message. The host's text is HTML
// with "<BR>" between its lines; it is split first and each piece is then
// made plain and encoded, so that markup in a header value is printed as
// text and never becomes part of the page.
#pragma once

#include <string>
#include <vector>

namespace Ombrel {

struct THeaderRow {
  std::u16string Name;   // with its colon; HTML-encoded
  std::u16string Value;  // HTML-encoded
};

struct TPrintHeader {
  std::u16string Title;  // plain text: the part before the first empty line
  std::vector<THeaderRow> Rows;
};

// Splits the host's header text: the title before the first "<BR><BR>",
// then one row per "<BR>"-separated line (any case; the line breaks a
// cleaner adds around them do not count), each split at its first ":".
TPrintHeader SplitPrintHeader(const std::u16string& header);

// The text of an HTML piece: tags dropped, the common entities decoded.
std::u16string PlainText(const std::u16string& html);

// The table for the rows, its style merged with font_style (the body
// font's style attribute, `style="...; %s"`, whose %s gets the line
// height), followed by a thin rule.
std::u16string HeaderTableHtml(const std::vector<THeaderRow>& rows, const std::u16string& font_style);

}  // namespace Ombrel
