// The toolbar's background and its etched edges and separator lines.
#include "base/colour_tools.h"
#include "base/draw_tools.h"
#include "base/edge_lines.h"
#include "base/toolbar_internal.h"

namespace {

struct Pens {
  COLORREF shadow, highlight;
};

void line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  fill_solid_rect(dc, x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, (x0 > x1 ? x0 : x1) + 1, (y0 > y1 ? y0 : y1) + 1, colour);
}

// Two parallel lines on one side: the outer on the border, the inner next
// to it; outer shadow on top and left, highlight on bottom and right.
void etched_top(HDC dc, const RECT& r, Pens p) {
  line(dc, r.left, r.top, r.right - 1, r.top, p.shadow);
  line(dc, r.left, r.top + 1, r.right - 1, r.top + 1, p.highlight);
}
void etched_bottom(HDC dc, const RECT& r, Pens p) {
  line(dc, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, p.highlight);
  line(dc, r.left, r.bottom - 2, r.right - 1, r.bottom - 2, p.shadow);
}
void etched_left(HDC dc, const RECT& r, Pens p) {
  line(dc, r.left, r.top, r.left, r.bottom - 1, p.shadow);
  line(dc, r.left + 1, r.top, r.left + 1, r.bottom - 1, p.highlight);
}
void etched_right(HDC dc, const RECT& r, Pens p) {
  line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, p.highlight);
  line(dc, r.right - 2, r.top, r.right - 2, r.bottom - 1, p.shadow);
}

void separator_lines(const ToolbarState& s, HDC dc, const RECT& client, Pens p) {
  const bool vertical = toolbar_vertical(s);
  const int length = vertical ? client.bottom : client.right;
  const int across = vertical ? client.right : client.bottom;
  const int shorter = (!vertical && (s.style & TBS_BOTTOM_EDGE)) ? 2 : 0;
  LinkedList* list = s.group_list;
  for (ListNode* node = list ? list->first : nullptr; node; node = node->next) {
    const ToolbarItem& item = *item_of(list, node);
    if (item.type != TBI_SEPARATOR || !(item.look & 0x3)) continue;
    const int centre = item.height;
    if (centre < 0 || centre + 1 >= length) continue;
    const COLORREF first = (item.look & 0x1) ? p.shadow : p.highlight;
    const COLORREF second = (item.look & 0x1) ? p.highlight : p.shadow;
    const int from = s.cross_margin, to = across - s.cross_margin - 1 - shorter;
    if (vertical) {
      line(dc, from, centre, to, centre, first);
      line(dc, from, centre + 1, to, centre + 1, second);
    } else {
      line(dc, centre, from, centre, to, first);
      line(dc, centre + 1, from, centre + 1, to, second);
    }
  }
}

}  // namespace

void paint_toolbar_background(HWND toolbar, const ToolbarState& s, HDC dc) {
  if (s.style & TBS_TRANSPARENT) return;
  RECT client;
  GetClientRect(toolbar, &client);
  if (s.style & TBS_GRADIENT) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    fill_gradient_v(dc, &client, darken_colour(window, 15), lighten_colour(window, 5), 0);
  } else {
    fill_solid_rect(dc, client.left, client.top, client.right, client.bottom, s.background);
  }
}

void paint_toolbar_edges(HWND toolbar, const ToolbarState& s, HDC dc) {
  RECT client;
  GetClientRect(toolbar, &client);
  Pens p{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
  if (s.style & TBS_SWAP_EDGES) p = Pens{p.highlight, p.shadow};
  separator_lines(s, dc, client, p);
  const bool vertical = toolbar_vertical(s);
  if (s.style & TBS_DOUBLE_BOTTOM) {
    line(dc, 0, client.bottom - 1, client.right - 1, client.bottom - 1, p.shadow);
    line(dc, 0, client.bottom - 3, client.right - 1, client.bottom - 3, p.shadow);
    return;
  }
  if ((s.style & TBS_LONG_EDGES) && (s.style & TBS_END_EDGES)) {
    etched_top(dc, client, p);
    etched_bottom(dc, client, p);
    etched_left(dc, client, p);
    etched_right(dc, client, p);
    return;
  }
  if (s.style & (TBS_LONG_EDGES | TBS_BOTTOM_EDGE)) {
    if (vertical) {
      etched_left(dc, client, p);
      etched_right(dc, client, p);
    } else {
      if (s.style & TBS_LONG_EDGES) etched_top(dc, client, p);
      etched_bottom(dc, client, p);
    }
  }
  if (s.style & TBS_END_EDGES) {
    if (vertical) {
      etched_top(dc, client, p);
      etched_bottom(dc, client, p);
    } else {
      etched_left(dc, client, p);
      etched_right(dc, client, p);
    }
  }
}

void repaint_toolbar_edges(HWND toolbar, const ToolbarState& s) {
  HDC dc = GetDC(toolbar);
  if (!dc) return;
  paint_toolbar_edges(toolbar, s, dc);
  ReleaseDC(toolbar, dc);
}
