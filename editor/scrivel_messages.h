// Message numbers of the editor window: what callers send it (TWM_*) and
// what it tells its parent or handler (TWN_*). Shared by the editor, the
// help viewer and the test host.
#pragma once

enum : unsigned {
  TWM_CREATE = 3224,  // wParam options, lParam toolbar folder or 0
  TWM_RESERVED = 3225,
  TWM_APPLY_DEFAULT_FONT = 3226,  // wParam 0 also resets the paragraph
  TWM_CONTROL_QUERY = 3227,
  TWM_PASS_TEXT = 3228,
  TWM_COMMAND = 3229,  // wParam sub-command 0-19, lParam its argument
  TWM_SET_TEXT_COLOUR = 3230,
  TWM_SET_WRAP_WIDTH = 3231,
  TWM_SET_TEXT_WIDTH = 3232,
  TWM_PRINT = 3233,
  TWM_SET_REPAINT = 3234,
  TWM_SET_READ_ONLY = 3235,
  TWM_SET_CONTROL_FLAG = 3236,
  TWM_FOCUS_QUERY = 3239,
  TWM_RELAY = 3240,
};

enum : unsigned {
  TWN_RELAY = 3240,
  TWN_CONTEXT_MENU = 3324,   // posted; wParam control id, lParam screen x | y << 16
  TWN_CHANGED = 3325,        // wParam 0 text, 1 format or table, 2 picture or rule
  TWN_CONTROL_EVENT = 3326,  // posted
  TWN_LINK_CLICKED = 3328,   // wParam id, lParam display text
  TWN_LINK_MENU = 3329,
  TWN_KEY = 3330,
  TWN_GET_PICTURE = 3331,
  TWN_FILE_LINK = 3332,
  TWN_LINK_QUERY = 3337,
  TWN_LINK_FOLLOW = 3338,  // wParam id, lParam target
  TWN_BEFORE_SPELL = 3339,
};

// Option bits of scrivel_by_rect and TWM_CREATE.
enum : unsigned {
  TWO_TOOLBAR = 0x1,
  TWO_NO_BORDER = 0x2,
  TWO_INFO_SETUP = 0x10,
  TWO_READ_ONLY = 0x20,
  TWO_BACKGROUND = 0x40,
  TWO_HTML = 0x100,
  TWO_PLAIN = 0x200,
  TWO_PLAIN_PASTE = 0x400,
  TWO_ENTER_DEFAULT = 0x1000,
  TWO_PICTURES = 0x2000,
  TWO_OWN_MENU = 0x4000,
  TWO_HIDDEN = 0x20000,
  TWO_OTHER_WORDS = 0x40000,
  TWO_FLAT_BORDER = 0x80000,
  TWO_FIXED_FONT = 0x100000,
};

// Formats of tw_load and tw_save besides the control's own (1, 3, 5 HTML).
enum : int { TW_FORMAT_PLAIN = 256 };
