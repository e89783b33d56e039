// Reads HTML into a document: paragraphs and line breaks, headings, bold,
// italic, underline, <font> and the common span styles, links, bulleted
// and numbered lists, tables (a table inside a cell becomes lines of that
// cell, its cells apart by tabs), rules, pre, blockquote, entities and the
// declared character set, and the control's own paragraph and font tags.
// libtidy parses. Nothing is fetched: a picture is kept by the name its
// src gives, without bytes, for the control to ask its parent for.
#pragma once

#include "platform/ter32/model/document.h"

#include <string>
#include <string_view>

namespace ter {

// Elements nested deeper than this are dropped (their text stays), so
// that no input can take the parser's recursion past its stack.
constexpr size_t kMaxHtmlNesting = 256;
constexpr size_t kMaxHtmlInput = 64u << 20;

struct HtmlStatus {
  bool ok = false;  // `doc` holds what was read
  std::string error;
};

// Reads into `doc`, which should be fresh; its content is replaced.
HtmlStatus read_html(std::string_view input, Document& doc);

// The input as UTF-8, decoded by its byte order mark, its declared
// character set, or else as UTF-8 when it is valid UTF-8 and as
// Windows-1252 when not.
std::string html_to_utf8(std::string_view input);

// The input with elements nested past `limit` dropped: start tags past the
// limit and their end tags go, everything else stays as it was.
std::string limit_html_nesting(std::string_view input, size_t limit);

}  // namespace ter
