// LDUwin: the library's owner-painted list control. Its rows are the nodes
// of a LinkedList the parent owns (or the control keeps); a painter the
// parent supplies draws each row, so one control serves lists, grids under
// a column header, and trees. The parent sets the control up when asked
// with LDUN_GETDESCRIPTOR during creation.
//
// Locking: a lock attached with LDUM_SETLOCK is held while the control
// handles a message, so threads that change the row list under the same
// lock never meet the control half way. The control lets go of it while it
// notifies its parent, sends to other windows or pauses, so a parent may
// wait for such a thread from a notification; the rows may have changed
// when the notification returns.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/linked_list.h"

constexpr const char LDU_CLASS[] = "LDUwin";
constexpr const char LDU_WHEEL_MESSAGE[] = "MSWHEEL_ROLLMSG";

// Row painter: the row (NULL for a tree row's background and for the area
// below the rows), the context, the row's rectangle, the state and the
// painter value of the set-up.
using LduPainter = void(CALLBACK*)(ListNode* node, HDC dc, const RECT* rect, int state, LPARAM value);
constexpr int LDU_STATE_SELECTED = 0x1;
constexpr int LDU_STATE_UNFOCUSED = 0x2;  // with LDU_STATE_SELECTED: the control has no focus

// Control flags.
constexpr uint32_t LDUF_BORDER = 0x1;  // one-pixel shadow border, rows inset by 1
constexpr uint32_t LDUF_MULTIPLE = 0x2;
constexpr uint32_t LDUF_EXTENDED = 0x4;       // with LDUF_MULTIPLE: Shift and Ctrl
constexpr uint32_t LDUF_DRAG = 0x8;           // with LDUF_EXTENDED
constexpr uint32_t LDUF_CLIP = 0x10;          // painting clipped to the row area
constexpr uint32_t LDUF_FIXED_FONT = 0x20;    // WM_SETFONT ignored
constexpr uint32_t LDUF_PAINT_BELOW = 0x40;   // the painter also gets the area below the rows
constexpr uint32_t LDUF_HSCROLL = 0x80;       // horizontal bar; painting clipped to the row area
constexpr uint32_t LDUF_SUNKEN = 0x100;       // 3D sunken border, inset one more
constexpr uint32_t LDUF_DRAG_INSIDE = 0x200;  // drags stay inside and scroll it
constexpr uint32_t LDUF_TREE = 0x400;
constexpr uint32_t LDUF_COMPACT_TREE = 0x800;
constexpr uint32_t LDUF_BLANK_ROWS = 0x1000;  // blank pseudo-rows below the last row
constexpr uint32_t LDUF_DISABLED = 0x2000;    // follows WM_ENABLE
constexpr uint32_t LDUF_OWN_LIST = 0x4000;

// Filled by the parent on LDUN_GETDESCRIPTOR; zeroed before.
struct LduSetup {
  LinkedList* list;      // the parent's; ignored with LDUF_OWN_LIST
  int32_t row_height;    // 0: from the font
  LduPainter painter;    // 0: ldu_default_painter
  uint32_t flags;        // LDUF_*
  HFONT font;            // for measuring and painting
  LPARAM painter_value;  // the painter's last argument
  int32_t min_row_height;
  int32_t spacing;       // added to the row height
  int32_t element_size;  // LDUF_OWN_LIST: the list's element size; 0 = 4-byte references
};
#if !defined(_WIN64)
static_assert(sizeof(LduSetup) == 36 && offsetof(LduSetup, flags) == 12 && offsetof(LduSetup, font) == 16 &&
              offsetof(LduSetup, element_size) == 32);
#endif

// Messages to the control (wParam, lParam); 0 unless noted.
constexpr UINT LDUM_SETFOCUSMARK = 1608;  // 1 | 0, -
constexpr UINT LDUM_MARKCURRENT = 1609;
constexpr UINT LDUM_MEASUREFONT = 1610;  // spacing, row height (0: from the font)
constexpr UINT LDUM_UPDATESCROLL = 1612;
constexpr UINT LDUM_REFRESH = 1613;         // 1: the current row alone selected (when focused)
constexpr UINT LDUM_SETLIST = 1614;         // -, LinkedList* or 0
constexpr UINT LDUM_SELECTNODE = 1618;      // LDU_SELECT_*, node (0: the last)
constexpr UINT LDUM_SETFONT = 1621;         // font, refresh
constexpr UINT LDUM_GETHOFFSET = 1624;      // -> horizontal offset in pixels
constexpr UINT LDUM_REDRAWROW = 1625;       // position, node or 0 -> 1 when drawn
constexpr UINT LDUM_SETCURRENTNODE = 1629;  // -, node
constexpr UINT LDUM_FLAGS = 1630;           // set, flags -> the flags when not set
constexpr UINT LDUM_EXPAND = 1631;          // -, node -> 1 when the node is a row
constexpr UINT LDUM_COLLAPSE = 1632;        // -, node -> 1 when the node is a row
constexpr UINT LDUM_LOCKDRAW = 1633;        // 0 locks drawing, else unlocks
constexpr UINT LDUM_DROPHILITE = 1634;      // 1 | 0, POINT* in client coordinates
constexpr UINT LDUM_GETLIST = 1636;         // -> LinkedList*
constexpr UINT LDUM_FLASHROW = 1637;        // position, node or 0 -> 1 when visible
constexpr UINT LDUM_SETLOCK = 1638;         // is a CritSection, lock (CritSection* or CRITICAL_SECTION*)
constexpr UINT LDUM_WHEEL = 1783;           // delta (16-bit), -

constexpr WPARAM LDU_SELECT_ALONE = 0x1;         // LDUM_SELECTNODE: deselect every other row
constexpr WPARAM LDU_SELECT_POST_REFRESH = 0x2;  // LDUM_SELECTNODE: refresh when already visible

// Notifications to the parent (wParam, lParam).
constexpr UINT LDUN_GETDESCRIPTOR = 1611;  // control id, LduSetup*
constexpr UINT LDUN_KEY = 1615;            // character, or virtual key << 8; 0
constexpr UINT LDUN_FOCUS = 1616;          // WM_SETFOCUS | WM_KILLFOCUS, control
constexpr UINT LDUN_SELECT = 1617;         // current row, LDU_BY_*
constexpr UINT LDUN_DROP = 1619;           // window under the pointer, POINT* (screen)
constexpr UINT LDUN_GETDRAGCURSOR = 1620;  // 1, - -> "NAMEALTN": one or two 4-character cursor names, or 0
constexpr UINT LDUN_DBLCLK = 1622;         // mouse key flags, node or NULL
constexpr UINT LDUN_PAINT = 1623;          // control, list -> LDU_PARENT_PAINTED
constexpr UINT LDUN_RCLICK = 1626;         // mouse key flags, mouse position
constexpr UINT LDUN_EXPANDING = 1627;      // control id, node -> 0 refuses
constexpr UINT LDUN_COLLAPSING = 1628;     // control id, node -> LDU_REFUSE_COLLAPSE refuses
constexpr UINT LDUN_PREVIEW = 1635;        // message, control -> LDU_PARENT_HANDLED

constexpr LPARAM LDU_BY_CLICK = 0;
constexpr LPARAM LDU_BY_KEYS = 1;
constexpr LPARAM LDU_BY_SPACE = 2;
constexpr LRESULT LDU_PARENT_PAINTED = 256;
constexpr LRESULT LDU_PARENT_HANDLED = 255;
constexpr LRESULT LDU_REFUSE_COLLAPSE = -1;

constexpr int LDU_HSCROLL_MAX = 99;
constexpr int LDU_HSCROLL_STEP = 20;  // pixels per horizontal position

// Registers LDUwin and Frame3ZT once (NULL: the library's class module).
int register_ldu_classes(HINSTANCE module);
void unregister_ldu_class(HINSTANCE module);

// A child, visible, tab-stop list control at the rectangle. Without keep
// background the LDUwin class brush becomes white, for every LDUwin.
HWND create_ldu_window(HWND parent, const RECT* rect, int id, int keep_background);
// The same over a dialog item; NULL when it is missing or empty.
HWND create_ldu_over_item(HWND dialog, int item, int id, int keep_background);

// The 1-based row at client y, 0 past the visible rows or the list; the
// row's rectangle into rect when given.
int ldu_row_at(HWND control, int y, RECT* rect);
// A column's cell within a row: from the column's left edge + 1 to its
// right edge - 5, no further right than the row.
void ldu_cell_rect(HWND header, int column, const RECT* row, RECT* out);
// Every selected row swaps places with its neighbour above (below); the
// number moved, 1 for fewer than two rows, 0 when the first (last) row is
// selected or there is no list.
int ldu_move_selected_up(HWND control);
int ldu_move_selected_down(HWND control);

// The row's data as text, inverted when selected, with a focus rectangle
// on the focus mark; nothing without a row.
void CALLBACK ldu_default_painter(ListNode* node, HDC dc, const RECT* rect, int state, LPARAM value);

// Type-ahead for parents that pass on LDUN_KEY characters: selects and
// returns the row found, or NULL. Without a getter a row's text is its
// data plus offset.
using LduTextGetter = const char*(CALLBACK*)(ListNode* node);
ListNode* ldu_type_ahead_ex(HWND control, char character, LduTextGetter getter, int offset);
ListNode* ldu_type_ahead(HWND control, char character, int offset);
void ldu_reset_type_ahead(HWND control);

// The clock behind type-ahead pauses and double clicks, and the beep;
// tests put in their own. Returns the previous one.
struct LduClock {
  DWORD (*now)();
  void (*beep)(UINT type);
};
LduClock ldu_set_clock(LduClock clock);
