// One toolbar definition line as the toolbar keeps it in its group lists,
// and the parser of definition lines.
//
// A definition text is a sequence of LF-terminated lines; a line that is
// empty or starts with one of "#*/;" is a comment. Fields are separated by
// commas and blanks and may be quoted with single quotes ('' = empty):
//   group, 1[, width[, line style]]                          separator
//   group, type, width, height, look, command, bitmap, bitmap[, hot key[, label[, tooltip]]]
//                                                            types 2, 4, 6, 7, 102
//   group, type, width, height, look, command, text, text[, ...]   types 3, 103
//   group, 5, command, hot key                               shortcut only
#pragma once

#include <cstddef>
#include <cstdint>

enum ToolbarItemType : int16_t {
  TBI_SEPARATOR = 1,
  TBI_BUTTON = 2,
  TBI_TEXTS = 3,        // kept, no window
  TBI_SPIN = 4,         // pair of half-size buttons
  TBI_SHORTCUT = 5,     // hot key only, no window
  TBI_BUTTON_6 = 6,     // button style 0x10000 added
  TBI_BUTTON_7 = 7,     // button style 0x400000 added
  TBI_KEPT = 102,       // as type 2, no window
  TBI_KEPT_TEXTS = 103  // as type 3, no window
};

constexpr int32_t TBI_DISABLED = 0x1;  // ToolbarItem::flags: disabled by NTBM_ENABLECOMMAND
constexpr int TOOLBAR_GROUPS = 5;
constexpr int TOOLBAR_FIELD_MAX = 255;  // characters of one field

struct ToolbarItem {
  int32_t flags;
  int32_t x, y;         // where the item's window was placed (type 4: its second half)
  void* first_window;   // HWND
  void* second_window;  // HWND, type 4 only
  int16_t type;
  int16_t width;     // type 1: the gap
  int16_t height;    // type 1: the separator's centre once the group is built
  uint16_t command;  // also the first window's control id
  int16_t hot_key;   // first character of the hot-key field, sign-extended
  int32_t look;      // button look; type 4: split direction; type 1: line style
  uint16_t bitmap_id, second_bitmap_id;
  uint16_t tip_id;  // tooltip string id
  char* label;      // owned copies, each may be NULL
  char* tooltip;
  char* first_text;  // types 3 and 103
  char* second_text;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
// Natural i686 alignment: padding before look and before the texts.
static_assert(sizeof(ToolbarItem) == 60);
static_assert(offsetof(ToolbarItem, first_window) == 12 && offsetof(ToolbarItem, type) == 20 &&
              offsetof(ToolbarItem, hot_key) == 28 && offsetof(ToolbarItem, look) == 32 &&
              offsetof(ToolbarItem, tip_id) == 40 && offsetof(ToolbarItem, label) == 44 &&
              offsetof(ToolbarItem, second_text) == 56);
#endif

// Parses one line (its line end already removed). Returns the group 1..5
// and fills item, whose texts the caller frees with free_toolbar_item_texts;
// 0 for a comment, a bad group or a missing required field (item zeroed).
int parse_toolbar_line(const char* line, ToolbarItem* item);
void free_toolbar_item_texts(ToolbarItem* item);

// Calls add with every line-feed-terminated line of the text, trailing CRs
// and LFs removed; a last line without a line feed is not passed.
void for_each_definition_line(const char* text, void (*add)(const char* line, void* context), void* context);
