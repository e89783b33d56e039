// The text operations' view of the editor control, one control call each.
#pragma once

#include <windows.h>

#include "editor/scrivel_state.h"
#include "editor/text_control.h"

// Lets the text operations work on a real window through the same interface that the tests fill
// with a text model.
class TerTextControl : public TextControl {
 public:
  explicit TerTextControl(HWND control) : control_(control) {}

  int line_count() override;
  bool read_line(int line, std::string* text) override;
  void get_caret(int* line, int* column) override;
  void set_caret(int line, int column, bool repaint) override;
  void select(int line1, int column1, int line2, int column2, bool repaint) override;
  // False leaves the text as it was; true can still come with an empty text.
  bool selection_text(std::string* text) override;
  void delete_selection(bool repaint) override;
  void insert_text(const std::string& text, int font, int para, bool repaint) override;
  void insert_line(const std::string& text, int font, int para, bool repaint) override;
  // The returned id is what insert_text and insert_line take as their font; make_para gives the
  // one for para.
  int make_font(const std::string& face, int points, uint32_t colour, uint32_t background, int tag) override;
  int make_para(int tag, uint32_t attribute) override;
  void set_modified(bool on) override;
  void set_style(uint32_t mask, bool on, bool repaint) override;
  void set_colour(uint32_t colour, bool repaint) override;
  void set_link_target(const std::string& target, bool repaint) override;
  void set_link_marking(bool on) override;
  void set_repaint(bool on) override;
  void repaint() override;
  void beep() override;
  ByteUpper upper() override;

 private:
  // Borrowed: the class neither destroys the window nor checks that it still exists, so an object
  // may be used only as long as the control lives.
  HWND control_;
};

// The settings of the editor the text operations use.
TextDefaults text_defaults(const ScrivelState* state);
