// Painting the list control: the border, the visible rows through the
// row painter, the tree lines, and the default painter.
#include <cstring>

#include "base/frame3.h"
#include "base/list_control.h"
#include "base/list_control_internal.h"
#include "base/list_rows.h"
#include "base/win_handles.h"

namespace {

constexpr COLORREF TREE_LINE_COLOUR = 0xA0A0A0;

HPEN dotted_pen(COLORREF colour) {
  LOGBRUSH brush{BS_SOLID, colour, 0};
  return ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void draw_box(HDC dc, int left, int mid, bool collapsed) {
  const RECT box{left, mid - TREE_BOX / 2, left + TREE_BOX, mid - TREE_BOX / 2 + TREE_BOX};
  const RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  FillRect(dc, &inside, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT)));
  SelectedObject selected(dc, pen.get());
  const int cx = box.left + TREE_BOX / 2;
  line(dc, box.left + 2, mid, box.right - 2, mid);
  if (collapsed) line(dc, cx, box.top + 2, cx, box.bottom - 2);
}

void draw_bullet(HDC dc, int cx, int mid) {
  SelectedObject brush(dc, GetSysColorBrush(COLOR_BTNSHADOW));
  SelectedObject pen(dc, GetStockObject(NULL_PEN));
  Ellipse(dc, cx - 2, mid - 2, cx + 4, mid + 4);  // 5 pixels: the null pen leaves the right and bottom edges out
}

// The lines, box, stub and bullet of one tree row.
void draw_tree_lines(HDC dc, const LduState& s, const ListNode& node, const RECT& rect, const TreeLines& lines,
                     int index) {
  const TreeLayout layout{(s.flags & LDUF_COMPACT_TREE) != 0};
  const int level = row_level(&node);
  const int mid = rect.top + (rect.bottom - rect.top) / 2;
  const bool parent = (node.flags & LIST_NODE_CHILDREN) != 0;
  const bool expanded = (node.flags & LIST_NODE_EXPANDED) != 0;
  GdiObject<HPEN> pen(dotted_pen(TREE_LINE_COLOUR));
  {
    SelectedObject selected(dc, pen.get());
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    for (int k = 0; k < level; ++k)
      if (lines.continues(index, k)) {
        const int x = rect.left + layout.line_x(k);
        line(dc, x, rect.top, x, rect.bottom);
      }
    const int x = rect.left + layout.line_x(level);
    line(dc, x, rect.top, x, lines.continues(index, level) ? rect.bottom : mid + 1);
    if (!parent) line(dc, x, mid, x + TREE_LEAF_STUB, mid);
    if (parent && layout.compact) {
      const int bullet = rect.left + layout.bullet_x(level);
      line(dc, x + TREE_BOX / 2 + 1, mid, bullet - 2, mid);
      if (expanded) line(dc, bullet, mid + 3, bullet, rect.bottom);
    }
    SetBkMode(dc, old_mode);
  }
  if (!parent) return;
  draw_box(dc, rect.left + layout.box_left(level), mid, !expanded);
  if (layout.compact) draw_bullet(dc, rect.left + layout.bullet_x(level), mid);
}

void paint_row(HDC dc, const LduState& s, ListNode* node, const RECT& rect, int state, const TreeLines& lines,
               int index) {
  if (!(s.flags & LDUF_TREE)) {
    s.painter(node, dc, &rect, state, s.painter_value);
    return;
  }
  s.painter(nullptr, dc, &rect, state, s.painter_value);
  draw_tree_lines(dc, s, *node, rect, lines, index);
  RECT text = rect;
  text.left = rect.left + TreeLayout{(s.flags & LDUF_COMPACT_TREE) != 0}.text_left(*node);
  s.painter(node, dc, &text, state, s.painter_value);
}

bool clipped(const LduState& s) { return (s.flags & (LDUF_CLIP | LDUF_HSCROLL)) != 0; }

void paint_all(HWND control, LduState& s, HDC dc) {
  SelectedObject font(dc, s.font);
  RECT client;
  GetClientRect(control, &client);
  if (s.flags & LDUF_SUNKEN) draw_frame3_edge(dc, client, 0);
  else if (s.flags & LDUF_BORDER) FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
  if (s.hbar) {
    const int bar = ldu_scroll_bar_width(), bar_height = GetSystemMetrics(SM_CYHSCROLL);
    const RECT corner{client.right - s.inset - bar, client.bottom - s.inset - bar_height, client.right - s.inset,
                      client.bottom - s.inset};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
  if (!s.list) return;
  const RECT area = ldu_row_area(control, s);
  if (clipped(s)) IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  ListNode* node = list_node_at(s.list, s.top);
  if (!node) {
    s.top = 1;
    node = s.list->first;
  }
  TreeLines lines;
  if (s.flags & LDUF_TREE) lines.compute(node, s.visible);
  int i = 0;
  for (; i < s.visible && node; ++i, node = node->next)
    paint_row(dc, s, node, ldu_row_rect(control, s, s.top + i), ldu_row_state(s, node), lines, i);
  if (!(s.flags & (LDUF_PAINT_BELOW | LDUF_BLANK_ROWS))) return;
  const bool blank = (s.flags & LDUF_BLANK_ROWS) != 0;
  ListNode pseudo{};
  for (; blank && i < s.visible; ++i) {
    pseudo = ListNode{};
    pseudo.position = s.top + i;
    const RECT rect = ldu_row_rect(control, s, s.top + i);
    s.painter(&pseudo, dc, &rect, 0, s.painter_value);
  }
  RECT below = ldu_row_rect(control, s, s.top + i);
  below.bottom = area.bottom;
  if (below.top >= below.bottom) return;
  pseudo = ListNode{};
  pseudo.position = s.top + i;
  s.painter(blank ? &pseudo : nullptr, dc, &below, 0, s.painter_value);
}

}  // namespace

int ldu_row_state(const LduState& s, const ListNode* node) {
  if (!node || !(node->flags & LIST_NODE_MARKED)) return 0;
  return s.focused ? LDU_STATE_SELECTED : LDU_STATE_SELECTED | LDU_STATE_UNFOCUSED;
}

void ldu_paint(HWND control, LduState& s) {
  const LRESULT answer =
      ldu_notify(control, LDUN_PAINT, reinterpret_cast<WPARAM>(control), reinterpret_cast<LPARAM>(s.list));
  if (!ldu_alive(control, &s)) return;
  if (answer == LDU_PARENT_PAINTED) {
    ValidateRect(control, nullptr);
    return;
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  if (dc && !s.draw_locked) paint_all(control, s, dc);
  EndPaint(control, &paint);
}

void ldu_draw_row(HWND control, LduState& s, ListNode* node, int state) {
  if (s.draw_locked || !node || !ldu_row_visible(s, node->position)) return;
  WindowDC dc(control);
  if (!dc) return;
  SelectedObject font(dc, s.font);
  if (clipped(s)) {
    const RECT area = ldu_row_area(control, s);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  }
  TreeLines lines;
  if (s.flags & LDUF_TREE) lines.compute(node, 1);
  paint_row(dc, s, node, ldu_row_rect(control, s, node->position), state < 0 ? ldu_row_state(s, node) : state, lines,
            0);
}

void CALLBACK ldu_default_painter(ListNode* node, HDC dc, const RECT* rect, int state, LPARAM) {
  if (!node || !dc || !rect) return;
  const char* text = node->data ? static_cast<const char*>(node->data) : "";
  ExtTextOutA(dc, rect->left + 2, rect->top, ETO_OPAQUE | ETO_CLIPPED, rect, text, static_cast<UINT>(std::strlen(text)),
              nullptr);
  if (state) InvertRect(dc, rect);
  if (node->flags & LIST_NODE_FOCUS) DrawFocusRect(dc, rect);
}
