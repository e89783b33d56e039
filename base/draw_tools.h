// GDI drawing tools shared by the library's controls: gradients, styled
// fills, transparent bitmaps, list item backgrounds, text shortened with
// "..." and fonts from a compact description. Every routine leaves the
// context's selected objects as it found them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/colour_tools.h"
#include "base/linked_list.h"

// fill_gradient_v flags
constexpr int GRADIENT_SHORT_TOP = 0x01;     // top row shortened in the top colour, gradient one lower
constexpr int GRADIENT_SHORT_BOTTOM = 0x02;  // last row shortened in the last colour reached

// fill_gradient_dir directions
enum GradientDirection { GRADIENT_DOWN = 0, GRADIENT_UP = 1, GRADIENT_RIGHT = 2, GRADIENT_LEFT = 3 };

// fill_styled_rect codes; any other code fills with the first colour.
enum StyledFill {
  STYLED_DOWN = 256,  // whole rectangle, first colour at the top
  STYLED_UP = 257,
  STYLED_RIGHT = 258,
  STYLED_LEFT = 259,
  STYLED_TOP_THIRD = 260,  // second colour, then a gradient over part of it
  STYLED_BOTTOM_THIRD = 261,
  STYLED_LEFT_THIRD = 262,
  STYLED_RIGHT_THIRD = 263,
  STYLED_LEFT_TWO_THIRDS = 264,
  STYLED_RIGHT_TWO_THIRDS = 265,
};

// fill_item_background flags
constexpr int ITEM_STRIPES = 0x01;     // striped rows
constexpr int ITEM_STRIPE_ALL = 0x02;  // every row striped
constexpr int ITEM_TOOLTIP_COLOURS = 0x04;
constexpr int ITEM_STRIPE_PAIRS = 0x08;  // stripes of two rows
constexpr int ITEM_NO_DROP_MARK = 0x10;  // LIST_NODE_DROP_TARGET does not select

void fill_gradient_v(HDC dc, const RECT* rect, COLORREF top, COLORREF bottom, int flags);
void fill_gradient_dir(HDC dc, const RECT* rect, COLORREF a, COLORREF b, int direction);
void fill_styled_rect(HDC dc, const RECT* rect, int code, COLORREF colour, COLORREF second);
// Pixels of the transparent colour (0: the bitmap's top-left pixel) leave
// the destination unchanged; 0 x 0 draws at the bitmap's own size. 1, or 0
// for a missing bitmap.
int draw_transparent_bitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, COLORREF transparent);

// Fills the item's rectangle and sets the context's text and background
// colours; returns the previous background colour.
COLORREF fill_item_background(HDC dc, const RECT* rect, int state, const ListNode* node, int flags, COLORREF stripe);
COLORREF fill_item_rect(HDC dc, const RECT* rect, int state);
// The node's data as text 2 pixels in; a focus rectangle with node flag 0x04.
void draw_text_item(const ListNode* node, HDC dc, const RECT* rect, int state);

// The text shortened to the rectangle's width in the context's font (see
// base/text_fit.h). The _n forms write at most size - 1 characters; the
// others need out to hold strlen(text) + 4 bytes.
char* fit_text_end_n(char* out, size_t size, const char* text, const RECT* rect, HDC dc);
char* fit_text_middle_n(char* out, size_t size, const char* text, const RECT* rect, HDC dc, int keep, int flags);
char* fit_text_end(char* out, const char* text, const RECT* rect, HDC dc);
char* fit_text_middle(char* out, const char* text, const RECT* rect, HDC dc, int keep, int flags);

constexpr int16_t FONTSPEC_BOLD = 0x01;
constexpr int16_t FONTSPEC_ITALIC = 0x02;
constexpr int16_t FONTSPEC_FIXED = 0x04;
constexpr int16_t FONTSPEC_OEM = 0x08;

struct FontSpec {
  char face[32];   // empty: "System"
  int16_t height;  // to CreateFont unchanged
  int16_t flags;   // FONTSPEC_*
};
static_assert(sizeof(FontSpec) == 36 && offsetof(FontSpec, height) == 32 && offsetof(FontSpec, flags) == 34);

HFONT create_font_from_spec(const FontSpec* spec);
