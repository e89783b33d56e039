/*
 * Finds text in the control one line at a time and replaces matches through the selection. A
 * search reads lines from the control, tests each with find_in_line and leaves the match selected,
 * with the caret at its start. That selection is the link between searching and replacing: a
 * replacement deletes whatever is selected at that moment. Case is folded with the control's own
 * upper function.
 */
#include "editor/find_replace.h"

#include <cstdint>

namespace {

bool same_at(const std::string& line, size_t at, const std::string& text, bool match_case, ByteUpper upper) {
  // The subtraction is unsigned, so `at` must not exceed the line's length; find_in_line passes
  // only columns inside the line.
  if (line.size() - at < text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    int a = static_cast<unsigned char>(line[at + i]), b = static_cast<unsigned char>(text[i]);
    if (a != b && (match_case || upper(a) != upper(b))) return false;
  }
  return true;
}

// The selection of a match: the whole-word form leaves out its blanks.
// Selected from its end back to its start, so the caret stays at the start.
FoundText select_match(TextControl& control, const std::string& text, int line, int column) {
  FoundText found{line, column, column + int(text.size())};
  // " cat " matched at column 4 first gives 4 to 9, and the selection becomes 5 to 8, the word
  // alone.
  if (!text.empty() && text[0] == ' ') {
    ++found.first;
    --found.last;
  }
  control.set_caret(line, found.first, true);
  control.select(line, found.last, line, found.first, true);
  return found;
}

struct Match {
  // A negative line means that nothing was found.
  int line = -1, column = -1;
};

Match search(TextControl& control, const std::string& text, int line, int column, bool forward, bool match_case) {
  std::string content;
  if (!control.read_line(line, &content)) return {};
  // A start outside the line moves to the neighbouring one. Forward this also covers an empty
  // line, and backward the column -1 that a caret at column 0 produces.
  if (forward && column >= int(content.size())) {
    ++line;
    column = 0;
  } else if (!forward && column < 0) {
    --line;
    column = INT32_MAX;
  }
  ByteUpper upper = control.upper();
  for (; line >= 0 && control.read_line(line, &content); line += forward ? 1 : -1) {
    // INT32_MAX stands for the end of a line whose length is not known until it is read; here it
    // becomes the last column.
    if (column > int(content.size()) - 1) column = int(content.size()) - 1;
    int found = content.empty() ? -1 : find_in_line(content, text, column, forward, match_case, upper);
    if (found >= 0) return {line, found};
    column = forward ? 0 : INT32_MAX;
  }
  return {};
}

}  // namespace

int find_in_line(const std::string& line, const std::string& text, int start, bool forward, bool match_case,
                 ByteUpper upper) {
  if (text.empty()) return -1;
  for (int column = start; column >= 0 && column < int(line.size()); column += forward ? 1 : -1)
    if (same_at(line, size_t(column), text, match_case, upper)) return column;
  return -1;
}

int find_text_from(TextControl& control, const std::string& text, int line, int column, bool forward, bool match_case,
                   FoundText* found) {
  if (text.empty()) return 0;
  Match m = search(control, text, line, column, forward, match_case);
  if (m.line < 0) return 0;
  FoundText where = select_match(control, text, m.line, m.column);
  if (found) *found = where;
  return 1;
}

int find_text(TextControl& control, const std::string& text, bool forward, bool match_case, FoundText* found) {
  int line = 0, column = 0;
  control.get_caret(&line, &column);
  // The caret rests at the start of the last match, so starting on its own column would find the
  // same match again.
  return find_text_from(control, text, line, forward ? column + 1 : column - 1, forward, match_case, found);
}

void replace_selection(TextControl& control, const std::string& replacement) {
  control.set_modified(true);
  control.delete_selection(true);
  control.insert_text(replacement, -1, -1, true);
}

// The match described by `found` must still be selected on entry, because the first round replaces
// the selection without searching.
int replace_all(TextControl& control, FoundText found, const std::string& text, const std::string& replacement,
                bool forward, bool match_case) {
  int replaced = 0;
  for (;;) {
    replace_selection(control, replacement);
    ++replaced;
    // On from the end of the replacement (forward) or before its start; a
    // whole-word match gave back its leading blank.
    int from = forward ? found.first + int(replacement.size()) : found.first - 1;
    if (!text.empty() && text[0] == ' ') from += forward ? 0 : -1;
    if (!find_text_from(control, text, found.line, from, forward, match_case, &found)) return replaced;
  }
}
