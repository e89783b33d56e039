// What the user's keys and mouse do to a document: caret motion by
// character, word, row and page, selection by Shift, drag and double
// click, typing over the selection, Backspace and Delete across runs and
// lines. Every edit goes through the document, so undo covers it.
#pragma once

#include "platform/ter32/layout/layout.h"

#include <string_view>
#include <utility>

namespace ter {

// The font text typed at `at` takes: that of the character before it (at
// a line's start, of the first one), else `fallback`.
uint32_t font_at_caret(const Document& doc, Pos at, uint32_t fallback);

// The word (or run of blanks, or single other character) around column
// `at.column`.
std::pair<Pos, Pos> word_around(const Document& doc, Pos at);

class Editor {
 public:
  enum class Motion {
    left,
    right,
    word_left,
    word_right,
    up,
    down,
    row_start,
    row_end,
    doc_start,
    doc_end,
    page_up,
    page_down
  };

  // `current_font` is the font typing uses; it follows the caret.
  Editor(Document& doc, Layout& layout, uint32_t& current_font);

  // Shift held: the anchor stays. `page` is the height a page moves.
  void move(Motion motion, bool extend, int32_t page = 0);
  // Each edit answers whether the document changed; read-only answers no.
  bool type(std::u16string_view text);
  bool backspace(bool word);
  bool erase_forward(bool word);
  bool delete_selection();
  // Mouse, in layout coordinates.
  void press(int32_t x, int32_t y, bool extend);
  void drag(int32_t x, int32_t y);
  void select_word_at(int32_t x, int32_t y);
  void select_all();
  void place(Pos at);

  bool read_only = false;

 private:
  bool has_selection() const { return doc_.anchor != doc_.caret; }
  Pos first() const;
  Pos last() const;
  Pos step_left(Pos at) const;
  Pos step_right(Pos at) const;
  Pos word_left(Pos at) const;
  Pos word_right(Pos at) const;
  void set_caret(Pos at, bool extend);
  // Backspace (back) or Delete (forward) by a character or a word.
  bool erase_step(bool forward, bool word);
  void put(Pos at);

  Document& doc_;
  Layout& layout_;
  uint32_t& font_;
  int32_t goal_x_ = -1;  // kept over vertical moves
  bool word_drag_ = false;
  std::pair<Pos, Pos> word_anchor_;
};

}  // namespace ter
