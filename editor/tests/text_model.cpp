/*
 * Carries out a text control's editing on a vector of strings, so that results can be compared
 * exactly. Caret and selection calls pass their positions through clamp, and the edits then index
 * lines_ with the stored positions unchecked. An insertion first removes the selection; formatting
 * calls change no text and only add a log entry. Repaint arguments are ignored.
 */
#include "editor/tests/text_model.h"

#include <algorithm>

bool TextModel::read_line(int line, std::string* text) {
  if (line < 0 || line >= int(lines_.size())) return false;
  *text = lines_[size_t(line)];
  return true;
}

TextModel::Pos TextModel::clamp(int line, int column) const {
  line = std::clamp(line, 0, int(lines_.size()) - 1);
  column = std::clamp(column, 0, int(lines_[size_t(line)].size()));
  return {line, column};
}

void TextModel::set_caret(int line, int column, bool) {
  Pos p = clamp(line, column);
  line_ = p.line;
  column_ = p.column;
  selected_ = false;
}

// As the control: the first end is the anchor, the second the caret.
void TextModel::select(int line1, int column1, int line2, int column2, bool) {
  Pos anchor = clamp(line1, column1), caret = clamp(line2, column2);
  // The ends are stored in text order while the caret stays at the second: select(2, 4, 0, 1)
  // gives first_ 0:1, last_ 2:4 and the caret at 0:1.
  const bool in_order = anchor.line < caret.line || (anchor.line == caret.line && anchor.column <= caret.column);
  first_ = in_order ? anchor : caret;
  last_ = in_order ? caret : anchor;
  selected_ = true;
  line_ = caret.line;
  column_ = caret.column;
}

// Without a selection *text stays untouched. Equal ends still count as a selection and give true
// with an empty text.
bool TextModel::selection_text(std::string* text) {
  if (!selected_) return false;
  text->clear();
  for (int l = first_.line; l <= last_.line; ++l) {
    const std::string& s = lines_[size_t(l)];
    size_t from = l == first_.line ? size_t(first_.column) : 0;
    size_t to = l == last_.line ? size_t(last_.column) : s.size();
    *text += s.substr(from, to - std::min(from, to));
    if (l < last_.line) *text += "\r\n";
  }
  return true;
}

void TextModel::delete_selection(bool) {
  if (!selected_) return;
  // Both remains are copied before the erase destroys their lines. Deleting 0:1 to 1:2 from "abc",
  // "def" joins "a" and "f" into the one line "af".
  std::string head = lines_[size_t(first_.line)].substr(0, size_t(first_.column));
  std::string tail = lines_[size_t(last_.line)].substr(size_t(last_.column));
  lines_.erase(lines_.begin() + first_.line, lines_.begin() + last_.line + 1);
  lines_.insert(lines_.begin() + first_.line, head + tail);
  line_ = first_.line;
  column_ = first_.column;
  selected_ = false;
}

void TextModel::insert_text(const std::string& text, int font, int para, bool) {
  if (selected_) delete_selection(false);
  log.push_back("insert " + std::to_string(font) + " " + std::to_string(para) + " [" + text + "]");
  // This reference holds only until the loop inserts a line, which may move the vector's storage;
  // the loop therefore indexes lines_ afresh. Inserting "x", CR LF, "y" at column 2 of "abcd"
  // gives "abx" and "ycd", with the caret at 1:1, before the saved tail.
  std::string& current = lines_[size_t(line_)];
  std::string tail = current.substr(size_t(column_));
  current.resize(size_t(column_));
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') continue;
    if (c == '\n') {
      lines_.insert(lines_.begin() + line_ + 1, "");
      ++line_;
      column_ = 0;
      continue;
    }
    lines_[size_t(line_)] += c;
    ++column_;
  }
  lines_[size_t(line_)] += tail;
}

int TextModel::make_font(const std::string& face, int points, uint32_t colour, uint32_t background, int tag) {
  log.push_back("font " + face + " " + std::to_string(points) + " " + std::to_string(colour) + " " +
                std::to_string(tag));
  return ++fonts_;
}

int TextModel::make_para(int tag, uint32_t attribute) {
  log.push_back("para " + std::to_string(tag) + " " + std::to_string(attribute));
  // Paragraph ids start at 101 and font ids at 1, which keeps the two apart in a short test's log.
  return 100 + ++paras_;
}

void TextModel::set_style(uint32_t mask, bool on, bool) {
  log.push_back("style " + std::to_string(mask) + (on ? " on" : " off"));
}

void TextModel::set_colour(uint32_t colour, bool) { log.push_back("colour " + std::to_string(colour)); }

void TextModel::set_link_target(const std::string& target, bool) {
  log.push_back("link " + std::to_string(first_.line) + ":" + std::to_string(first_.column) + "-" +
                std::to_string(last_.column) + " " + target);
}

std::string TextModel::text() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) out += (i ? "\n" : "") + lines_[i];
  return out;
}
