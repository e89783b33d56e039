// The two text formats the controls are set up from: the bitmap button's
// specification string and the toolbar's definition lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/button_spec.h"
#include "base/toolbar_item.h"

namespace {

// A disabled id that is 0 or left out becomes the bitmap id plus 3000: 1379 gives 4379, while
// 2147483000 stops at 2147483647 instead of overflowing. A given style gains 0x180000 unless it
// holds 0x1000000, and a label of "-" means none.
TEST(ButtonSpec, Table) {
  struct Row {
    const char* text;
    const char* label;
    uint32_t style;
    int32_t cx, cy, bitmap, disabled, bx, by, tip;
  } rows[] = {
      {"OK", "OK", 12, 0, 0, 0, 3000, 0, 0, 0},  // label only: no 0x180000
      {"-,193,45,100,1379,0,50,100", "", 193 | 0x180000, 45, 100, 1379, 4379, 50, 100, 0},
      {"x,16777228", "x", 0x100000C, 0, 0, 0, 3000, 0, 0, 0},  // 0x1000000: as given
      {"a,,,5", "a", 5 | 0x180000, 0, 0, 0, 3000, 0, 0, 0},    // ",,," is one separator
      {",,a,5", "a", 5 | 0x180000, 0, 0, 0, 3000, 0, 0, 0},
      {"Go,0,1,2,10,20,-3,4,99", "Go", 0x180000, 1, 2, 10, 20, -3, 4, 99},
      {"x, 7,abc", "x", 7 | 0x180000, 0, 0, 0, 3000, 0, 0, 0},  // numbers read as atoi does
      {"x,1,99999999999", "x", 1 | 0x180000, 2147483647, 0, 0, 3000, 0, 0, 0},
      {"x,1,0,0,2147483000", "x", 1 | 0x180000, 0, 0, 2147483000, 2147483647, 0, 0, 0},
      {"", "", 12, 0, 0, 0, 3000, 0, 0, 0},
      {nullptr, "", 12, 0, 0, 0, 3000, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text ? row.text : "(null)");
    ButtonSpec spec;
    parse_button_spec(row.text, &spec);
    EXPECT_STREQ(spec.label, row.label);
    EXPECT_EQ(spec.style, row.style);
    EXPECT_EQ(spec.cx, row.cx);
    EXPECT_EQ(spec.cy, row.cy);
    EXPECT_EQ(spec.bitmap_id, row.bitmap);
    EXPECT_EQ(spec.disabled_bitmap_id, row.disabled);
    EXPECT_EQ(spec.bx, row.bx);
    EXPECT_EQ(spec.by, row.by);
    EXPECT_EQ(spec.tip_id, row.tip);
  }
}

TEST(ButtonSpec, FontFieldsAndLimits) {
  ButtonSpec spec;
  // The tenth to twelfth fields hold the font's name, height and style, after the tip id 77. The
  // bar in the label is ordinary text, not a separator.
  parse_button_spec("Go|Back,12,0,0,0,0,0,0,77,Arial,14,3", &spec);
  EXPECT_STREQ(spec.label, "Go|Back");
  EXPECT_STREQ(spec.font_name, "Arial");
  EXPECT_EQ(spec.font_height, 14);
  EXPECT_EQ(spec.font_style, 3u);
  parse_button_spec("Go,12,0,0,0,0,0,0,0,-,0", &spec);
  EXPECT_STREQ(spec.font_name, "");
  EXPECT_EQ(spec.font_height, 12);  // 0 keeps the default
  parse_button_spec("Go", &spec);
  EXPECT_EQ(spec.font_height, 12);

  // Labels, font names and the string itself are cut to their sizes.
  const std::string long_label(200, 'L');
  parse_button_spec(long_label.c_str(), &spec);
  EXPECT_EQ(std::string(spec.label), std::string(79, 'L'));
  const std::string long_font = "x,1,0,0,0,0,0,0,0," + std::string(60, 'F') + ",20";
  // The 60 letters are cut to 39, yet the height behind them still reads 20: the rest of the name
  // is dropped and does not spill into the next field.
  parse_button_spec(long_font.c_str(), &spec);
  EXPECT_EQ(std::string(spec.font_name), std::string(39, 'F'));
  EXPECT_EQ(spec.font_height, 20);
  // Fields past the 127th character are not read.
  const std::string past = std::string(125, 'P') + ",5,9";
  // The comma is character 126 and the 5 is character 127, so the style is read but ",9" is lost
  // and cx stays 0.
  parse_button_spec(past.c_str(), &spec);
  EXPECT_EQ(spec.style, 5u | 0x180000);
  EXPECT_EQ(spec.cx, 0);
}

// Ties the item's texts to a scope: the constructor parses and the destructor frees, so each block
// below can stop at its checks.
struct Parsed {
  int group;
  ToolbarItem item;
  Parsed(const char* line) { group = parse_toolbar_line(line, &item); }
  ~Parsed() { free_toolbar_item_texts(&item); }
  // Shows a null text as "(none)", which keeps it apart from a text that is present but empty.
  std::string text(const char* t) const { return t ? t : "(none)"; }
};

TEST(ToolbarLine, ButtonsAndSeparators) {
  {
    // The fields after the second bitmap are hot key, label and tooltip. An empty hot key gives 0
    // and a label of '-' gives null.
    Parsed p("1, 2, 22, 22, 2, 912, 1891, 0, '', '-', 'Increase left indent'");
    EXPECT_EQ(p.group, 1);
    EXPECT_EQ(p.item.type, TBI_BUTTON);
    EXPECT_EQ(p.item.width, 22);
    EXPECT_EQ(p.item.height, 22);
    EXPECT_EQ(p.item.look, 2);
    EXPECT_EQ(p.item.command, 912);
    EXPECT_EQ(p.item.bitmap_id, 1891);
    EXPECT_EQ(p.item.second_bitmap_id, 0);
    EXPECT_EQ(p.item.hot_key, 0);
    EXPECT_EQ(p.text(p.item.label), "(none)");
    EXPECT_EQ(p.text(p.item.tooltip), "Increase left indent");
  }
  {
    // A separator has only four fields, and the fourth is its look, not a height.
    Parsed p("1, 1, 0, 0");
    EXPECT_EQ(p.group, 1);
    EXPECT_EQ(p.item.type, TBI_SEPARATOR);
    EXPECT_EQ(p.item.width, 0);
    EXPECT_EQ(p.item.look, 0);
  }
  {
    Parsed p("2,1,10,1");
    EXPECT_EQ(p.group, 2);
    EXPECT_EQ(p.item.width, 10);
    EXPECT_EQ(p.item.look, 1);
  }
  {
    // The comma inside the quotes belongs to the label and does not end the field.
    Parsed p("3, 4, 20, 40, 1, 950, 1880, 1881, a, 'Up, down', 12");
    EXPECT_EQ(p.group, 3);
    EXPECT_EQ(p.item.type, TBI_SPIN);
    EXPECT_EQ(p.item.look, 1);  // the split direction
    EXPECT_EQ(p.item.hot_key, 'a');
    EXPECT_EQ(p.text(p.item.label), "Up, down");
    EXPECT_EQ(p.item.tip_id, 12);  // a tooltip beginning with a digit is a string id
    EXPECT_EQ(p.item.tooltip, nullptr);
  }
  {
    // In this type an empty quoted text is stored as an empty string, not as null.
    Parsed p("1, 103, 20, 20, 0, 100, 'first text', ''");
    EXPECT_EQ(p.item.type, TBI_KEPT_TEXTS);
    EXPECT_EQ(p.text(p.item.first_text), "first text");
    EXPECT_EQ(p.text(p.item.second_text), "");
  }
  {
    // A shortcut has no size or look: the command and the hot key follow the type directly.
    Parsed p("5, 5, 930, X");
    EXPECT_EQ(p.group, 5);
    EXPECT_EQ(p.item.type, TBI_SHORTCUT);
    EXPECT_EQ(p.item.command, 930);
    EXPECT_EQ(p.item.hot_key, 'X');
  }
  {
    Parsed p("1, 5, 931, \xE9");
    // The byte 0xE9 is 233, and as a signed char 233 - 256 = -23. Code that compares hot keys has
    // to expect negative values.
    EXPECT_EQ(p.item.hot_key, -23);  // sign-extended
  }
  {
    // A type without a field layout of its own is still accepted, with its number and group.
    Parsed p("4, 99, 'any', thing");
    EXPECT_EQ(p.group, 4);
    EXPECT_EQ(p.item.type, 99);
    EXPECT_EQ(p.text(p.item.label), "4, 99, 'any', thing");  // the whole line kept
  }
}

// Only groups 1 to 5 are accepted. A line is also refused when a field its type requires is
// missing or a quote is never closed.
TEST(ToolbarLine, CommentsAndRefusals) {
  const char* refused[] = {
      "",
      "# comment",
      "* star",
      "/ slash",
      "; semicolon",
      "0, 2, 22, 22, 2, 912, 1891, 0",  // group 0
      "6, 2, 22, 22, 2, 912, 1891, 0",  // group 6
      "x, 1",
      "1, 2, 22, 22, 2, 912, 1891",  // a required field missing
      "1, 3, 20, 20, 0, 100, 'one'",
      "1, 5, 930",  // no hot key
      "1",
      "1, 2, 22, 22, 2, 912, 1891, 'unterminated",
  };
  for (const char* line : refused) {
    // A refused line must leave type 0 and no label, so this loop drops the item without calling
    // free_toolbar_item_texts.
    ToolbarItem item;
    EXPECT_EQ(parse_toolbar_line(line, &item), 0) << line;
    EXPECT_EQ(item.label, nullptr) << line;
    EXPECT_EQ(item.type, 0) << line;
  }
  ToolbarItem item;
  EXPECT_EQ(parse_toolbar_line(nullptr, &item), 0);
  EXPECT_EQ(parse_toolbar_line("1, 1", nullptr), 0);
  // A field is cut to 255 characters.
  const std::string line = "1, 2, 1, 1, 0, 5, 1, 2, k, '" + std::string(400, 'w') + "'";
  // An overlong field is shortened, not refused: 400 letters become 255 and the line still counts
  // as group 1.
  Parsed p(line.c_str());
  EXPECT_EQ(p.group, 1);
  EXPECT_EQ(std::string(p.item.label).size(), 255u);
}

TEST(ToolbarLine, DefinitionTextLines) {
  std::vector<std::string> lines;
  // The lambda captures nothing and reaches the vector through the context pointer. push_back
  // copies the line, so the text need not outlive the call.
  auto add = [](const char* line, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(line); };
  // Every carriage return before the feed is dropped, even two in a row. Empty lines are reported
  // and leading spaces kept, but text after the last feed is not reported.
  for_each_definition_line("a\r\nb\n\n c\r\r\nlast without feed", add, &lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", " c"}));
  lines.clear();
  for_each_definition_line(nullptr, add, &lines);
  // Without a line feed there is no complete line, so the callback is not called at all.
  for_each_definition_line("no feed at all", add, &lines);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
