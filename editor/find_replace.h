// Line-by-line search and replacement in the editor's control. A search
// never spans two lines.
#pragma once

#include <string>

#include "editor/text_control.h"

// The first column at or after (forward) or at or before `start` where
// `text` matches within `line`; -1 for none or an empty text.
int find_in_line(const std::string& line, const std::string& text, int start, bool forward, bool match_case,
                 ByteUpper upper);

// Where a search selected its match (the caret is at its start).
struct FoundText {
  int line = -1;
  int first = -1, last = -1;  // columns of the selection
};

// Searches from the caret (one column past it, or before it backwards) and
// selects what it finds; a text with a blank before and after it is the
// whole-word form, of which only the word is selected. 1 found, 0 not.
int find_text(TextControl& control, const std::string& text, bool forward, bool match_case, FoundText* found = nullptr);
// The same from an explicit place: `column` is the first column looked at.
int find_text_from(TextControl& control, const std::string& text, int line, int column, bool forward, bool match_case,
                   FoundText* found = nullptr);

// Replaces the selection; the caret ends after the replacement.
void replace_selection(TextControl& control, const std::string& replacement);
// Replaces the match a search found and every later one (in the search's
// direction), each search going on from the end of the last replacement.
// Answers how many were replaced.
int replace_all(TextControl& control, FoundText found, const std::string& text, const std::string& replacement,
                bool forward, bool match_case);
