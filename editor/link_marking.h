// Turning web and mail addresses in a received text into links.
#pragma once

#include <string>

#include "editor/text_control.h"

// The next link of `line` at or after `from`: its start and end (exclusive),
// false when there is none. Schemes (http:, https:, ftp:, file:, mailto:)
// and "www." need a non-blank after them; an at sign marks its word.
bool find_next_link(const std::string& line, size_t from, size_t* start, size_t* end);

// Marks the links of one line (its text as read); answers how many, at
// most `budget`.
int mark_links_in_line(TextControl& control, std::string text, int line, const TextDefaults& defaults, int budget);
// Marks the links of every line after the header block (the lines up to
// the first blank one), at most `link_limit` in all.
int mark_links(TextControl& control, const TextDefaults& defaults);
