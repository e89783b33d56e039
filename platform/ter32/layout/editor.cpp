#include "platform/ter32/layout/editor.h"

#include "platform/ter32/model/find.h"

#include <algorithm>

namespace ter {

namespace {

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool is_blank(char16_t c) { return c == u' ' || c == u'\t' || c == 0xA0 || c == 0x3000; }

// Three kinds of characters make words: word characters, blanks, others
// (each other character is a word of its own).
int kind_of(char16_t c) { return is_word_char(c) ? 1 : is_blank(c) ? 2 : 0; }

}  // namespace

uint32_t font_at_caret(const Document& doc, Pos at, uint32_t fallback) {
  at = doc.clamp(at);
  const Line& line = doc.line(at.line);
  if (line.attrs.empty()) return fallback;
  return line.attrs[at.column > 0 ? at.column - 1 : 0].font;
}

std::pair<Pos, Pos> word_around(const Document& doc, Pos at) {
  at = doc.clamp(at);
  const std::u16string& text = doc.line(at.line).text;
  int32_t n = static_cast<int32_t>(text.size());
  if (n == 0) return {at, at};
  int32_t c = std::min(at.column, n - 1);
  int kind = kind_of(text[c]);
  int32_t begin = c, end = c + 1;
  if (kind != 0) {
    while (begin > 0 && kind_of(text[begin - 1]) == kind) --begin;
    while (end < n && kind_of(text[end]) == kind) ++end;
  } else if (is_high_surrogate(text[c]) && end < n && is_low_surrogate(text[end])) {
    ++end;
  }
  return {Pos{at.line, begin}, Pos{at.line, end}};
}

Editor::Editor(Document& doc, Layout& layout, uint32_t& current_font)
    : doc_(doc), layout_(layout), font_(current_font) {}

Pos Editor::first() const { return std::min(doc_.clamp(doc_.anchor), doc_.clamp(doc_.caret)); }
Pos Editor::last() const { return std::max(doc_.clamp(doc_.anchor), doc_.clamp(doc_.caret)); }

Pos Editor::step_left(Pos at) const {
  at = doc_.clamp(at);
  if (at.column > 0) {
    const std::u16string& text = doc_.line(at.line).text;
    int32_t c = at.column - 1;
    if (c > 0 && is_low_surrogate(text[c]) && is_high_surrogate(text[c - 1])) --c;
    return Pos{at.line, c};
  }
  if (at.line > 0) return Pos{at.line - 1, static_cast<int32_t>(doc_.line(at.line - 1).text.size())};
  return at;
}

Pos Editor::step_right(Pos at) const {
  at = doc_.clamp(at);
  const std::u16string& text = doc_.line(at.line).text;
  int32_t n = static_cast<int32_t>(text.size());
  if (at.column < n) {
    int32_t c = at.column + 1;
    if (c < n && is_low_surrogate(text[c]) && is_high_surrogate(text[c - 1])) ++c;
    return Pos{at.line, c};
  }
  if (at.line + 1 < doc_.line_count()) return Pos{at.line + 1, 0};
  return at;
}

Pos Editor::word_left(Pos at) const {
  at = doc_.clamp(at);
  if (at.column == 0) return step_left(at);
  const std::u16string& text = doc_.line(at.line).text;
  int32_t c = at.column;
  while (c > 0 && is_blank(text[c - 1])) --c;
  if (c > 0) {
    int kind = kind_of(text[c - 1]);
    if (kind == 0) --c;
    else
      while (c > 0 && kind_of(text[c - 1]) == kind) --c;
  }
  return Pos{at.line, c};
}

Pos Editor::word_right(Pos at) const {
  at = doc_.clamp(at);
  const std::u16string& text = doc_.line(at.line).text;
  int32_t n = static_cast<int32_t>(text.size()), c = at.column;
  if (c >= n) return step_right(at);
  int kind = kind_of(text[c]);
  if (kind == 0) ++c;
  else if (kind == 1)
    while (c < n && kind_of(text[c]) == 1) ++c;
  while (c < n && is_blank(text[c])) ++c;
  return Pos{at.line, c};
}

void Editor::place(Pos at) {
  goal_x_ = -1;
  put(at);
}

void Editor::put(Pos at) {
  doc_.caret = doc_.anchor = doc_.clamp(at);
  font_ = font_at_caret(doc_, doc_.caret, font_);
}

void Editor::set_caret(Pos at, bool extend) {
  if (extend) doc_.caret = doc_.clamp(at);
  else put(at);
}

void Editor::move(Motion motion, bool extend, int32_t page) {
  Pos caret = doc_.clamp(doc_.caret);
  bool vertical =
      motion == Motion::up || motion == Motion::down || motion == Motion::page_up || motion == Motion::page_down;
  if (!vertical) goal_x_ = -1;
  else if (goal_x_ < 0) goal_x_ = layout_.caret(caret).left;
  Pos to = caret;
  switch (motion) {
    case Motion::left: to = has_selection() && !extend ? first() : step_left(caret); break;
    case Motion::right: to = has_selection() && !extend ? last() : step_right(caret); break;
    case Motion::word_left: to = word_left(caret); break;
    case Motion::word_right: to = word_right(caret); break;
    case Motion::up: to = layout_.row_above(caret, goal_x_); break;
    case Motion::down: to = layout_.row_below(caret, goal_x_); break;
    case Motion::row_start: to = layout_.row_start(caret); break;
    case Motion::row_end: to = layout_.row_end(caret); break;
    case Motion::doc_start: to = Pos{}; break;
    case Motion::doc_end: to = doc_.end(); break;
    case Motion::page_up:
    case Motion::page_down: {
      Rect now = layout_.caret(caret);
      int32_t step = std::max(page, now.height());
      int32_t y = motion == Motion::page_up ? now.top - step : now.top + step;
      y = std::clamp(y, 0, std::max(layout_.height() - 1, 0));
      to = layout_.hit(goal_x_, y);
      break;
    }
  }
  set_caret(to, extend);
}

bool Editor::delete_selection() {
  if (read_only || !has_selection()) return false;
  Pos from = first();
  doc_.erase(from, last());
  place(from);
  return true;
}

bool Editor::type(std::u16string_view text) {
  if (read_only || text.empty()) return false;
  goal_x_ = -1;
  delete_selection();
  Pos after = doc_.insert(doc_.clamp(doc_.caret), text, CharAttr{font_, 0, 0}, 0);
  doc_.caret = doc_.anchor = after;
  return true;
}

bool Editor::backspace(bool word) { return erase_step(false, word); }

bool Editor::erase_forward(bool word) { return erase_step(true, word); }

bool Editor::erase_step(bool forward, bool word) {
  if (read_only) return false;
  goal_x_ = -1;
  if (delete_selection()) return true;
  Pos caret = doc_.clamp(doc_.caret);
  Pos other = forward ? (word ? word_right(caret) : step_right(caret)) : (word ? word_left(caret) : step_left(caret));
  if (other == caret) return false;
  Pos from = std::min(caret, other), to = std::max(caret, other);
  // Cells keep their lines: no joining across a cell's edge.
  if (from.line != to.line && doc_.line(from.line).cell != doc_.line(to.line).cell) return false;
  doc_.erase(from, to);
  place(from);
  return true;
}

void Editor::press(int32_t x, int32_t y, bool extend) {
  goal_x_ = -1;
  word_drag_ = false;
  set_caret(layout_.hit(x, y), extend);
}

void Editor::drag(int32_t x, int32_t y) {
  Pos at = layout_.hit(x, y);
  if (!word_drag_) {
    doc_.caret = at;
    return;
  }
  // After a double click the selection grows by whole words.
  auto [begin, end] = word_around(doc_, at);
  if (at < word_anchor_.first) {
    doc_.anchor = word_anchor_.second;
    doc_.caret = begin;
  } else {
    doc_.anchor = word_anchor_.first;
    doc_.caret = std::max(end, word_anchor_.second);
  }
}

void Editor::select_word_at(int32_t x, int32_t y) {
  goal_x_ = -1;
  std::optional<Pos> on = layout_.char_at(x, y);
  Pos at = on ? *on : layout_.hit(x, y);
  if (!on && at.column > 0) --at.column;  // past a line's end: its last word
  word_anchor_ = word_around(doc_, at);
  word_drag_ = true;
  doc_.anchor = word_anchor_.first;
  doc_.caret = word_anchor_.second;
  font_ = font_at_caret(doc_, doc_.caret, font_);
}

void Editor::select_all() {
  goal_x_ = -1;
  doc_.anchor = Pos{};
  doc_.caret = doc_.end();
}

}  // namespace ter
