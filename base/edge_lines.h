// Two-pixel 3D edges as four pairs of one-pixel lines: the one shape behind
// every raised or sunken edge the suite's own controls draw. Header-only,
// so the form extensions' kit draws with it without linking the library.
#pragma once

#include <windows.h>

struct EdgeColours {
  COLORREF outer_top_left, outer_bottom_right;
  COLORREF inner_top_left, inner_bottom_right;
};

// A solid rectangle without a brush: an opaque empty text fills it.
inline void fill_solid_rect(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  if (right <= left || bottom <= top) return;
  const RECT rect{left, top, right, bottom};
  const COLORREF old = SetBkColor(dc, colour);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, "", 0, nullptr);
  SetBkColor(dc, old);
}

// The lines around r (right and bottom exclusive), outer on the border and
// inner one pixel in; the top and left lines of each pair first, so the
// bottom and right ones own their corners. Without with_top the two top
// lines are left out.
inline void draw_edge_lines(HDC dc, const RECT& r, const EdgeColours& c, bool with_top = true) {
  if (with_top) fill_solid_rect(dc, r.left, r.top, r.right, r.top + 1, c.outer_top_left);
  fill_solid_rect(dc, r.left, r.top, r.left + 1, r.bottom, c.outer_top_left);
  fill_solid_rect(dc, r.left, r.bottom - 1, r.right, r.bottom, c.outer_bottom_right);
  fill_solid_rect(dc, r.right - 1, r.top, r.right, r.bottom, c.outer_bottom_right);
  if (with_top) fill_solid_rect(dc, r.left + 1, r.top + 1, r.right - 1, r.top + 2, c.inner_top_left);
  fill_solid_rect(dc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 1, c.inner_top_left);
  fill_solid_rect(dc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, c.inner_bottom_right);
  fill_solid_rect(dc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, c.inner_bottom_right);
}
