// Rewrapping the caret's paragraph with its quotation prefix, and pasting
// text as a quotation or line by line.
#pragma once

#include <string>

#include "editor/text_control.h"

// The prefix the text operations use: the first at most 4 characters.
std::string quote_prefix_of(const TextDefaults& defaults);

// Rewraps the caret's paragraph to `width` characters a line.
void reflow_paragraph(TextControl& control, int width, const TextDefaults& defaults);
// Inserts `text` at the caret as quoted lines of at most `width`.
void paste_as_quotation(TextControl& control, const std::string& text, int width, const TextDefaults& defaults);
// Inserts `text` line by line, each line whole.
void paste_lines(TextControl& control, const std::string& text);
