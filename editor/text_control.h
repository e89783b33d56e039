// The editor control as the editor's text operations (reflow, paste, link
// marking, find and replace, autoreplacement) see it: each call is one
// operation of the control, so the operations run the same over the real
// control and over a model in the tests.
#pragma once

#include <cstdint>
#include <string>

// Upper case of one byte under the text's code page.
using ByteUpper = int (*)(int c);

class TextControl {
 public:
  virtual ~TextControl() = default;

  virtual int line_count() = 0;
  // The whole line without its end mark; false past the last line.
  virtual bool read_line(int line, std::string* text) = 0;
  virtual void get_caret(int* line, int* column) = 0;
  virtual void set_caret(int line, int column, bool repaint) = 0;
  // Ends are exclusive; a column past a line's end means its end.
  virtual void select(int line1, int column1, int line2, int column2, bool repaint) = 0;
  // The selected text, lines apart by CR LF; false without one.
  virtual bool selection_text(std::string* text) = 0;
  virtual void delete_selection(bool repaint) = 0;
  // At the caret; -1 as an id means the current one.
  virtual void insert_text(const std::string& text, int font, int para, bool repaint) = 0;
  virtual void insert_line(const std::string& text, int font, int para, bool repaint) = 0;
  virtual int make_font(const std::string& face, int points, uint32_t colour, uint32_t background, int tag) = 0;
  virtual int make_para(int tag, uint32_t attribute) = 0;
  virtual void set_modified(bool on) = 0;
  virtual void set_style(uint32_t mask, bool on, bool repaint) = 0;
  virtual void set_colour(uint32_t colour, bool repaint) = 0;
  virtual void set_link_target(const std::string& target, bool repaint) = 0;
  virtual void set_link_marking(bool on) = 0;
  virtual void set_repaint(bool on) = 0;
  virtual void repaint() = 0;
  virtual void beep() = 0;
  // Case folding under the text's code page.
  virtual ByteUpper upper() = 0;
};

// What the text operations take from the editor's settings.
struct TextDefaults {
  std::string face = "Arial";
  int points = 10;
  std::string quote_prefix = "> ";  // only its first 4 characters count
  uint32_t quote_colour = 0x80;
  uint32_t link_colour = 0x800000;
  int link_limit = 30;
};

// The tag that marks quoted paragraphs and their font.
constexpr int QUOTE_TAG = 4660;
constexpr uint32_t QUOTE_ATTRIBUTE = 16;

// A line is blank when its first character is NUL, CR, LF or 0x15.
inline bool is_blank_char(char c) { return c == 0 || c == '\r' || c == '\n' || c == 0x15; }
inline bool line_is_blank(const std::string& line) { return line.empty() || is_blank_char(line[0]); }
