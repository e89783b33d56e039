// A text control in memory for the text operations' tests: lines, caret,
// selection, and a log of the calls that format or mark text.
#pragma once

#include <string>
#include <vector>

#include "editor/text_control.h"

// Keeps the text as lines without end marks and applies caret, selection and edit calls to them at
// once. A test drives an operation through the TextControl interface, then checks text() or
// lines(), the log and the counters. Two rules hold between calls: there is at least one line, and
// first_ never lies after last_.
class TextModel : public TextControl {
 public:
  explicit TextModel(std::vector<std::string> lines = {""}) : lines_(std::move(lines)) {
    // An empty vector gets one empty line, since clamp and insert_text need a line to index.
    if (lines_.empty()) lines_.push_back("");
  }

  int line_count() override { return int(lines_.size()); }
  bool read_line(int line, std::string* text) override;
  void get_caret(int* line, int* column) override {
    *line = line_;
    *column = column_;
  }
  void set_caret(int line, int column, bool) override;
  void select(int line1, int column1, int line2, int column2, bool) override;
  bool selection_text(std::string* text) override;
  void delete_selection(bool) override;
  void insert_text(const std::string& text, int font, int para, bool) override;
  // Adds no line end of its own: a new line starts only where the text holds a LF.
  void insert_line(const std::string& text, int font, int para, bool repaint) override {
    insert_text(text, font, para, repaint);
  }
  int make_font(const std::string& face, int points, uint32_t colour, uint32_t background, int tag) override;
  int make_para(int tag, uint32_t attribute) override;
  void set_modified(bool on) override { modified = on; }
  void set_style(uint32_t mask, bool on, bool) override;
  void set_colour(uint32_t colour, bool) override;
  void set_link_target(const std::string& target, bool) override;
  void set_link_marking(bool on) override { log.push_back(on ? "marking on" : "marking off"); }
  void set_repaint(bool on) override {}
  void repaint() override { ++repaints; }
  void beep() override { ++beeps; }
  ByteUpper upper() override {
    // Only a to z change, as in 97 to 65; other values come back as they are.
    return [](int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
  }

  std::string text() const;  // lines joined by "\n"
  const std::vector<std::string>& lines() const { return lines_; }

  // Follows set_modified alone; edits do not set it.
  bool modified = false;
  int beeps = 0;
  // Counts calls of repaint(), not the repaint arguments of other calls.
  int repaints = 0;
  std::vector<std::string> log;  // fonts, paragraphs, styles, links, inserts

 private:
  struct Pos {
    int line, column;
  };
  Pos clamp(int line, int column) const;

  std::vector<std::string> lines_;
  int line_ = 0, column_ = 0;
  // selection_text and delete_selection use first_ and last_ only while this is set; clearing it
  // leaves the old ends in place.
  bool selected_ = false;
  Pos first_{0, 0}, last_{0, 0};
  int fonts_ = 0, paras_ = 0;
};
