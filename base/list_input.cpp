// The list control's keyboard, focus, mouse and drag rules.
#include <algorithm>
#include <cstring>

#include "base/ascii_case.h"
#include "base/list_control.h"
#include "base/list_control_internal.h"
#include "base/list_rows.h"
#include "base/window_classes.h"

namespace {

// One press at a time: the mouse is captured while it lasts.
struct Press {
  HWND control = nullptr;
  int32_t start = 0;
  int32_t end = 0;  // of a rubber band
  RECT click{};
  bool selected_row = false;  // the press itself selected the start row
  bool band_moved = false;
  bool left_click = false;  // the pointer has left the click rectangle
};
Press press;

struct Drag {
  HWND control = nullptr;
  HCURSOR cursor = nullptr;
  HCURSOR alt_cursor = nullptr;
  HWND target = nullptr;  // the list with the drop highlight
};
Drag drag;

// For double clicks: the last press.
HWND last_press_control = nullptr;
int32_t last_press_row = 0;
DWORD last_press_tick = 0;

bool held(int key) { return GetKeyState(key) < 0; }

bool extended(const LduState& s) { return (s.flags & LDUF_MULTIPLE) && (s.flags & LDUF_EXTENDED); }

bool drags(const LduState& s) { return (s.flags & LDUF_EXTENDED) && (s.flags & LDUF_DRAG); }

bool is_list_control(HWND window) {
  char name[16];
  return window && GetClassNameA(window, name, sizeof name) && ascii_equal_nocase(name, LDU_CLASS);
}

// The parent's say before a message is handled; false when it took it, or
// took the control away.
bool preview(HWND control, const LduState& s, UINT message) {
  const LRESULT answer = ldu_notify(control, LDUN_PREVIEW, message, reinterpret_cast<LPARAM>(control));
  return answer != LDU_PARENT_HANDLED && ldu_alive(control, &s);
}

void toggle(HWND control, LduState& s, ListNode* node) {
  node->flags ^= LIST_NODE_MARKED;
  ldu_draw_row(control, s, node);
}

void add(HWND control, LduState& s, ListNode* node) {
  if (node->flags & LIST_NODE_MARKED) return;
  node->flags |= LIST_NODE_MARKED;
  ldu_draw_row(control, s, node);
}

void end_drag() {
  if (drag.target) ldu_send_unlocked(drag.target, LDUM_DROPHILITE, 0, 0);
  // Loaded cursors are shared: forgotten, not destroyed.
  drag = Drag{};
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void end_press(HWND control) {
  press = Press{};
  if (GetCapture() == control) ReleaseCapture();
}

// The target row and the selection that follows it for the arrow and page keys.
void move_to(HWND control, LduState& s, int32_t target) {
  ListNode* node = list_node_at(s.list, target);
  if (!node) return;
  bool alone = false;
  if (!(s.flags & LDUF_MULTIPLE)) {
    ldu_select_only(control, s, node);
    alone = true;
  } else if (!held(VK_CONTROL)) {
    if (held(VK_SHIFT)) {
      ldu_select_range(control, s, s.anchor, target);
    } else {
      ldu_select_only(control, s, node);
      s.anchor = target;
      alone = true;
    }
  }
  s.current = s.typed_row = target;
  ldu_mark_focus(control, s, node);
  if (alone) ldu_notify(control, LDUN_SELECT, static_cast<WPARAM>(target), LDU_BY_KEYS);
}

bool act_on_key(HWND control, LduState& s, WPARAM key) {
  const int32_t count = s.list->count, current = s.current;
  const int32_t last_visible = s.top + s.visible - 1;
  int32_t target = 0;
  switch (key) {
    case VK_UP:
      if (current <= 1) break;
      if (current == s.top) ldu_vscroll(control, s, SB_LINEUP);
      target = current - 1;
      break;
    case VK_DOWN:
      if (current >= count) break;
      if (current == last_visible) ldu_vscroll(control, s, SB_LINEDOWN);
      target = current + 1;
      break;
    case VK_PRIOR:
      if (current <= 1) break;
      if (current == s.top) ldu_vscroll(control, s, SB_PAGEUP);
      target = s.top;
      break;
    case VK_NEXT:
      if (current >= count) break;
      if (current == last_visible) ldu_vscroll(control, s, SB_PAGEDOWN);
      target = ldu_last_visible(s);
      break;
    case VK_HOME:
      ldu_select_node(control, s, LDU_SELECT_ALONE, held(VK_CONTROL) ? s.list->first : list_node_at(s.list, s.top));
      break;
    case VK_END:
      ldu_select_node(control, s, LDU_SELECT_ALONE,
                      held(VK_CONTROL) ? s.list->last : list_node_at(s.list, ldu_last_visible(s)));
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (s.flags & LDUF_TREE) ldu_tree_key(control, s, list_first_marked(s.list), key == VK_RIGHT);
      break;
    case VK_DELETE:
    case VK_INSERT:
    case VK_ESCAPE: break;
    default: return false;
  }
  if (target >= 1 && ldu_alive(control, &s)) move_to(control, s, target);
  return true;
}

// Whether the row lies in a rubber band from start to end (the start row never).
bool in_band(int32_t start, int32_t end, int32_t row) {
  return row != start && ((row > start && row <= end) || (row < start && row >= end));
}

void rubber_band(HWND control, LduState& s, POINT at) {
  const RECT area = ldu_row_area(control, s);
  int32_t end;
  if (at.y < area.top) {
    ldu_vscroll(control, s, SB_LINEUP);
    end = s.top;
  } else if (at.y >= area.top + s.visible * s.row_height) {
    ldu_vscroll(control, s, SB_LINEDOWN);
    end = ldu_last_visible(s);
  } else {
    end = ldu_row_at(control, at.y, nullptr);
    if (!end) end = s.list->count;
  }
  if (end < 1 || end == press.end) return;
  const int32_t low = std::min({press.start, press.end, end}), high = std::max({press.start, press.end, end});
  ListNode* node = list_node_at(s.list, low);
  for (int32_t row = low; row <= high && node; ++row, node = node->next)
    if (in_band(press.start, press.end, row) != in_band(press.start, end, row)) toggle(control, s, node);
  press.end = end;
  press.band_moved = true;
}

HCURSOR load_drag_cursor(const char* name) {
  char id[5];
  std::memcpy(id, name, 4);
  id[4] = 0;
  return LoadCursorA(base_class_instance(LDU_CLASS), id);
}

void start_drag(HWND control, LduState& s) {
  const auto* names = reinterpret_cast<const char*>(ldu_notify(control, LDUN_GETDRAGCURSOR, 1, 0));
  if (!ldu_alive(control, &s) || press.control != control) return;
  drag = Drag{};
  drag.control = control;
  if (names && strnlen(names, 4) == 4) {
    drag.cursor = load_drag_cursor(names);
    if (strnlen(names + 4, 4) == 4) drag.alt_cursor = load_drag_cursor(names + 4);
  }
  if (!drag.cursor) drag.cursor = LoadCursor(nullptr, IDC_CROSS);
  SetCursor(drag.cursor);
}

void drag_over(HWND control, LduState& s, POINT at) {
  SetCursor(held(VK_MENU) && drag.alt_cursor ? drag.alt_cursor : drag.cursor);
  if (s.flags & LDUF_DRAG_INSIDE) {
    RECT client;
    GetClientRect(control, &client);
    if (at.y < client.top) ldu_vscroll(control, s, SB_LINEUP);
    else if (at.y >= client.bottom) ldu_vscroll(control, s, SB_LINEDOWN);
    return;
  }
  POINT screen = at;
  ClientToScreen(control, &screen);
  HWND under = WindowFromPoint(screen);
  HWND target = is_list_control(under) ? under : nullptr;
  if (target != drag.target && drag.target) ldu_send_unlocked(drag.target, LDUM_DROPHILITE, 0, 0);
  drag.target = target;
  if (!target) return;
  POINT client = screen;
  ScreenToClient(target, &client);
  ldu_send_unlocked(target, LDUM_DROPHILITE, 1, reinterpret_cast<LPARAM>(&client));
}

void drop(HWND control, LduState& s, POINT at) {
  end_drag();
  POINT screen = at;
  ClientToScreen(control, &screen);
  HWND under = WindowFromPoint(screen);
  const bool here = under == control || IsChild(control, under);
  if (here || (under && !(s.flags & LDUF_DRAG_INSIDE)))
    ldu_notify(control, LDUN_DROP, reinterpret_cast<WPARAM>(under), reinterpret_cast<LPARAM>(&screen));
}

void click(HWND control, LduState& s, const Press& done, POINT at) {
  ListNode* node = list_node_at(s.list, done.start);
  if (!node) return;
  if (GetFocus() != control) {
    SetFocus(control);
    if (!ldu_alive(control, &s) || !ldu_has_row(s.list, node)) return;
  }
  s.current = done.start;
  ldu_mark_focus(control, s, node);
  const bool keys = held(VK_SHIFT) || held(VK_CONTROL);
  if (extended(s)) {
    if (keys) {
      if (done.selected_row || done.band_moved) add(control, s, node);
      else toggle(control, s, node);
    } else {
      const bool alone = done.selected_row || !(node->flags & LIST_NODE_MARKED);
      ldu_select_only(control, s, alone ? node : nullptr);
    }
  } else if (s.flags & LDUF_MULTIPLE) {
    toggle(control, s, node);
  } else {
    ldu_select_only(control, s, node);
  }
  if ((s.flags & LDUF_TREE) && (node->flags & LIST_NODE_CHILDREN)) {
    const RECT row = ldu_row_rect(control, s, done.start);
    if (TreeLayout{(s.flags & LDUF_COMPACT_TREE) != 0}.hits_box(row_level(node), at.x - row.left)) {
      if (node->flags & LIST_NODE_EXPANDED) ldu_collapse(control, s, node);
      else ldu_expand(control, s, node);
      if (ldu_alive(control, &s)) PostMessageA(control, LDUM_REFRESH, 0, 0);
      return;
    }
  }
  ldu_notify(control, LDUN_SELECT, static_cast<WPARAM>(done.start), LDU_BY_CLICK);
}

}  // namespace

LRESULT ldu_key_down(HWND control, LduState& s, WPARAM key, LPARAM lparam) {
  if (s.flags & LDUF_DISABLED) return DefWindowProcA(control, WM_KEYDOWN, key, lparam);
  if (!preview(control, s, WM_KEYDOWN)) return 0;
  if (!s.list || !s.list->count) return DefWindowProcA(control, WM_KEYDOWN, key, lparam);
  if (!act_on_key(control, s, key)) return DefWindowProcA(control, WM_KEYDOWN, key, lparam);
  if (ldu_alive(control, &s)) ldu_notify(control, LDUN_KEY, key << 8, 0);
  return 0;
}

LRESULT ldu_char(HWND control, LduState& s, WPARAM character) {
  ListNode* current = character == ' ' ? list_node_at(s.list, s.current) : nullptr;
  if (current) {
    if (s.flags & LDUF_MULTIPLE) {
      const bool only = (current->flags & LIST_NODE_MARKED) && list_count_marked(s.list, nullptr) == 1;
      if (!only) current->flags ^= LIST_NODE_MARKED;
      s.anchor = s.current;
    } else if (!(current->flags & LIST_NODE_MARKED)) {
      ldu_select_only(control, s, current);
    }
    ldu_draw_row(control, s, current);
    ldu_notify(control, LDUN_SELECT, static_cast<WPARAM>(s.current), LDU_BY_SPACE);
    if (!ldu_alive(control, &s)) return 0;
  }
  ldu_notify(control, LDUN_KEY, character, 0);
  return 0;
}

LRESULT ldu_sys_char(HWND control, LduState& s, WPARAM character, LPARAM lparam) {
  if (s.flags & LDUF_DISABLED) return DefWindowProcA(control, WM_SYSCHAR, character, lparam);
  if (!preview(control, s, WM_SYSCHAR)) return 0;
  ldu_notify(control, LDUN_KEY, character << 8, 0);
  return DefWindowProcA(control, WM_SYSCHAR, character, lparam);
}

void ldu_focus(HWND control, LduState& s, UINT message) {
  ldu_clear_typed_text();
  const bool focused = message == WM_SETFOCUS;
  if ((s.focused != 0) != focused) {
    s.focused = focused;
    // Selected rows of an unfocused control look different.
    ListNode* node = list_node_at(s.list, s.top);
    for (int i = 0; i < s.visible && node; ++i, node = node->next)
      if (node->flags & LIST_NODE_MARKED) ldu_draw_row(control, s, node);
  }
  if (ListNode* current = list_node_at(s.list, s.current)) {
    if (focused != ((current->flags & LIST_NODE_FOCUS) != 0)) {
      current->flags ^= LIST_NODE_FOCUS;
      ldu_draw_row(control, s, current);
    }
  }
  ldu_notify(control, LDUN_FOCUS, message, reinterpret_cast<LPARAM>(control));
}

void ldu_button_down(HWND control, LduState& s, POINT at) {
  if (s.flags & LDUF_DISABLED) return;
  if (!preview(control, s, WM_LBUTTONDOWN)) return;
  RECT client;
  GetClientRect(control, &client);
  if (at.x >= client.right - s.inset - ldu_scroll_bar_width()) return;
  ldu_clear_typed_text();
  RECT rect;
  const int32_t row = ldu_row_at(control, at.y, &rect);
  const DWORD now = ldu_now();
  if (row && control == last_press_control && row == last_press_row && now - last_press_tick < GetDoubleClickTime()) {
    last_press_control = nullptr;
    ldu_double_click(control, s, 0, at, false);
    return;
  }
  last_press_control = control;
  last_press_row = row;
  last_press_tick = now;
  if (press.control) end_press(press.control);
  if (!row) return;
  press.control = control;
  press.start = press.end = row;
  press.click = rect;
  SetCapture(control);
  s.typed_row = row;
  if (!extended(s)) return;
  ListNode* node = list_node_at(s.list, row);
  const bool shift = held(VK_SHIFT);
  if (!(node->flags & LIST_NODE_MARKED)) {
    s.current = row;
    ldu_mark_focus(control, s, node);
    if (shift || held(VK_CONTROL)) add(control, s, node);
    else ldu_select_only(control, s, node);
    press.selected_row = true;
  }
  if (shift) ldu_select_range(control, s, s.anchor, row);
  else s.anchor = row;
}

void ldu_button_up(HWND control, LduState& s, POINT at) {
  if (!preview(control, s, WM_LBUTTONUP)) return;
  if (drag.target && drag.target != control) {
    ldu_send_unlocked(drag.target, LDUM_DROPHILITE, 0, 0);
    drag.target = nullptr;
    if (!ldu_alive(control, &s)) return;
  }
  if (press.control != control) return;
  const Press done = press;
  end_press(control);
  if (drag.control == control) {
    drop(control, s, at);
    return;
  }
  click(control, s, done, at);
}

void ldu_double_click(HWND control, LduState& s, WPARAM keys, POINT at, bool with_preview) {
  if (s.flags & LDUF_DISABLED) return;
  if (with_preview && !preview(control, s, WM_LBUTTONDBLCLK)) return;
  ListNode* node = list_node_at(s.list, ldu_row_at(control, at.y, nullptr));
  if (node) add(control, s, node);
  ldu_notify(control, LDUN_DBLCLK, keys, reinterpret_cast<LPARAM>(node));
}

void ldu_right_button(HWND control, LduState& s, WPARAM keys, LPARAM position) {
  if (!s.list || (s.flags & LDUF_DISABLED)) return;
  if (!preview(control, s, WM_RBUTTONDOWN)) return;
  const POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  const int32_t row = ldu_row_at(control, at.y, nullptr);
  ListNode* node = list_node_at(s.list, row);
  const bool stays = held(VK_SHIFT) || held(VK_CONTROL) ? list_first_marked(s.list) != nullptr
                                                        : !node || (node->flags & LIST_NODE_MARKED);
  if (!stays && node) {
    s.current = row;
    ldu_select_only(control, s, node);
    ldu_mark_focus(control, s, node);
  }
  ldu_notify(control, LDUN_RCLICK, keys, position);
}

void ldu_mouse_move(HWND control, LduState& s, POINT at) {
  if (press.control != control || !s.list) return;
  const bool inside = PtInRect(&press.click, at) != 0;
  if (!press.left_click && !inside) {
    press.left_click = true;
    ListNode* node = list_node_at(s.list, press.start);
    ldu_draw_row(control, s, node, node ? ldu_row_state(s, node) | LDU_STATE_SELECTED : 0);
  }
  const bool shift = held(VK_SHIFT);
  if (((s.flags & LDUF_MULTIPLE) || drags(s)) && (!(s.flags & LDUF_EXTENDED) || shift)) {
    rubber_band(control, s, at);
    return;
  }
  if (!extended(s) || !drags(s) || shift) return;
  if (drag.control != control) {
    if (!inside) start_drag(control, s);
    return;
  }
  if (inside) end_drag();
  else drag_over(control, s, at);
}

void ldu_drop_hilite(HWND control, LduState& s, bool on, const POINT* at) {
  if (!s.list) return;
  const int32_t row = on && at ? ldu_row_at(control, at->y, nullptr) : 0;
  if (on && row && row == s.drop_row) return;
  s.drop_row = row;
  ldu_flag_only(control, s, LIST_NODE_DROP_TARGET, list_node_at(s.list, row));
}

void ldu_capture_lost(HWND control) {
  if (press.control != control) return;
  press = Press{};
  if (drag.control == control) end_drag();
}

void ldu_forget(HWND control) {
  if (press.control == control) end_press(control);
  if (drag.control == control) end_drag();
  if (drag.target == control) drag.target = nullptr;
  if (last_press_control == control) last_press_control = nullptr;
}
