#include "base/list_control.h"

#include <algorithm>
#include <vector>

#include "base/controls_internal.h"
#include "base/crit_section.h"
#include "base/frame3.h"
#include "base/header_control.h"
#include "base/list_control_internal.h"
#include "base/list_rows.h"
#include "base/window_classes.h"
#include "base/window_rects.h"
#include "boundary/guard.h"

namespace {

UINT wheel_message = 0;

// The list locks this thread holds through controls, with how often.
struct HeldLock {
  void* lock;
  bool wrapper;
  int depth;
};
thread_local std::vector<HeldLock> held_locks;

void enter_lock(void* lock, bool wrapper) {
  if (wrapper) cs_enter(static_cast<CritSection*>(lock), LDU_LOCK_REFERENCE);
  else EnterCriticalSection(static_cast<CRITICAL_SECTION*>(lock));
}

void leave_lock(void* lock, bool wrapper) {
  if (wrapper) cs_leave(static_cast<CritSection*>(lock));
  else LeaveCriticalSection(static_cast<CRITICAL_SECTION*>(lock));
}

// Lets go of every held lock for its scope and takes them again after.
class Unlocked {
 public:
  Unlocked() : saved_(std::move(held_locks)) {
    held_locks.clear();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      for (int i = 0; i < it->depth; ++i) leave_lock(it->lock, it->wrapper);
  }
  ~Unlocked() {
    for (const HeldLock& h : saved_)
      for (int i = 0; i < h.depth; ++i) enter_lock(h.lock, h.wrapper);
    held_locks = std::move(saved_);
  }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;

 private:
  std::vector<HeldLock> saved_;
};

int font_height(HWND control, HFONT font) {
  HDC dc = GetDC(control);
  if (!dc) return 0;
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  if (old) SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

void measure(HWND control, LduState& s, int spacing, int height) {
  s.spacing = spacing;
  int row = (height ? height : font_height(control, s.font)) + spacing;
  if (row < s.min_height) row = s.min_height;
  s.row_height = row < 1 ? 1 : row;
}

// Visible rows from the client height; both bars along their edges.
void layout(HWND control, LduState& s) {
  RECT client;
  GetClientRect(control, &client);
  const int bar = ldu_scroll_bar_width(), bar_height = GetSystemMetrics(SM_CYHSCROLL);
  const int below = s.hbar ? bar_height : 0;
  const int height = client.bottom - ((s.flags & LDUF_BORDER) ? 2 * s.inset : 0) - below;
  s.visible = height > 0 ? height / s.row_height : 0;
  if (s.vbar)
    MoveWindow(s.vbar, client.right - s.inset - bar, s.inset, bar, std::max(0L, client.bottom - 2 * s.inset - below),
               TRUE);
  if (s.hbar) {
    MoveWindow(s.hbar, s.inset, client.bottom - s.inset - bar_height, std::max(0L, client.right - 2 * s.inset - bar),
               bar_height, TRUE);
    SetScrollRange(s.hbar, SB_CTL, 0, LDU_HSCROLL_MAX, TRUE);
    SetScrollPos(s.hbar, SB_CTL, s.hpos, TRUE);
  }
  ldu_update_scroll(control, s);
}

HWND scroll_bar(HWND control, DWORD style) {
  return CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, control, nullptr,
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(control, GWLP_HINSTANCE)), nullptr);
}

LRESULT create(HWND control, LduState& s) {
  LduSetup setup{};
  ldu_notify(control, LDUN_GETDESCRIPTOR, static_cast<WPARAM>(GetDlgCtrlID(control)), reinterpret_cast<LPARAM>(&setup));
  if (!ldu_alive(control, &s)) return -1;
  if (setup.flags & LDUF_OWN_LIST) {
    const int32_t size = std::clamp<int32_t>(setup.element_size, 0, UINT16_MAX);
    list_init(&s.own, static_cast<uint16_t>(size ? size : 4), size ? LIST_MODE_COPY : LIST_MODE_REFERENCE, 0);
    s.has_own = true;
    s.list = &s.own;
  } else {
    s.list = setup.list;
  }
  if (s.list) {
    s.font = setup.font;
    s.current = s.anchor = 1;
    s.painter_value = setup.painter_value;
    s.min_height = setup.min_row_height;
    measure(control, s, setup.spacing, setup.row_height);
    if (setup.painter) s.painter = setup.painter;
    s.flags = setup.flags;
    s.inset = ((s.flags & LDUF_BORDER) ? 1 : 0) + ((s.flags & LDUF_SUNKEN) ? 1 : 0);
    s.top = 1;
  }
  s.vbar = scroll_bar(control, SBS_VERT | SBS_RIGHTALIGN);
  if (s.flags & LDUF_HSCROLL) s.hbar = scroll_bar(control, SBS_HORZ | SBS_BOTTOMALIGN);
  if (s.list && s.list->first && !list_first_marked(s.list)) s.list->first->flags |= LIST_NODE_MARKED;
  layout(control, s);
  return 0;
}

void set_font(HWND control, LduState& s, HFONT font, bool refresh) {
  s.font = font;
  measure(control, s, s.spacing, 0);
  RECT client;
  GetClientRect(control, &client);
  SendMessageA(control, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  if (refresh) ldu_refresh(control, s, 0);
}

int track_position(HWND bar, int fallback) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  return bar && GetScrollInfo(bar, SB_CTL, &info) ? info.nTrackPos : fallback;
}

void hscroll(HWND control, LduState& s, int code, int thumb) {
  if (!(s.flags & LDUF_HSCROLL)) return;
  int pos = s.hpos;
  switch (code) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= 9; break;
    case SB_PAGERIGHT: pos += 9; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = thumb; break;
    case SB_LEFT: pos = 0; break;
    case SB_RIGHT: pos = LDU_HSCROLL_MAX; break;
    default: return;
  }
  pos = std::clamp(pos, 0, LDU_HSCROLL_MAX);
  if (pos == s.hpos) return;
  s.hpos = pos;
  if (s.hbar) SetScrollPos(s.hbar, SB_CTL, pos, TRUE);
  if (!s.draw_locked) {
    const RECT area = ldu_row_area(control, s);
    InvalidateRect(control, &area, TRUE);
  }
}

void wheel(HWND control, LduState& s, int delta) {
  const int code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
  for (int lines = (delta < 0 ? -delta : delta) / WHEEL_DELTA; lines > 0; --lines) ldu_vscroll(control, s, code);
}

void flash_row(HWND control, LduState& s, ListNode* node) {
  for (int i = 0; i < 4; ++i) {
    node->flags ^= LIST_NODE_MARKED;
    ldu_draw_row(control, s, node);
    ldu_sleep_unlocked(100);
    if (!ldu_alive(control, &s) || !ldu_has_row(s.list, node)) return;
  }
}

POINT point_of(LPARAM lparam) { return POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))}; }

ListNode* node_or_position(const LduState& s, WPARAM position, LPARAM node) {
  if (node) return reinterpret_cast<ListNode*>(node);
  return list_node_at(s.list, static_cast<int32_t>(position));
}

LRESULT message(HWND control, LduState& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (wheel_message && msg == wheel_message) msg = LDUM_WHEEL;
  switch (msg) {
    case WM_CREATE: return create(control, s);
    case WM_DESTROY:
      ldu_forget(control);
      if (s.has_own) list_free_all(&s.own);
      return 0;
    case WM_SIZE: layout(control, s); return 0;
    case WM_VSCROLL:
      if (lparam && reinterpret_cast<HWND>(lparam) != s.vbar) return 0;
      // From the bar, the thumb's 32-bit position: 16 bits cannot hold the rows of a long list.
      ldu_vscroll(control, s, LOWORD(wparam), lparam ? track_position(s.vbar, HIWORD(wparam)) : HIWORD(wparam));
      return 0;
    case WM_HSCROLL:
      hscroll(control, s, LOWORD(wparam), lparam ? track_position(s.hbar, HIWORD(wparam)) : HIWORD(wparam));
      return 0;
    case WM_PAINT: ldu_paint(control, s); return 0;
    case WM_SETFONT:
      if (!(s.flags & LDUF_FIXED_FONT)) set_font(control, s, reinterpret_cast<HFONT>(wparam), lparam != 0);
      return 0;
    case LDUM_SETFONT: set_font(control, s, reinterpret_cast<HFONT>(wparam), lparam != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE: {
      const bool disabled = wparam == 0;
      if (((s.flags & LDUF_DISABLED) != 0) != disabled) {
        s.flags ^= LDUF_DISABLED;
        InvalidateRect(control, nullptr, TRUE);
      }
      return 0;
    }
    case WM_MOUSEWHEEL: wheel(control, s, static_cast<short>(HIWORD(wparam))); return 0;
    case LDUM_WHEEL: wheel(control, s, static_cast<short>(LOWORD(wparam))); return 0;
    case WM_KEYDOWN: return ldu_key_down(control, s, wparam, lparam);
    case WM_CHAR: return ldu_char(control, s, wparam);
    case WM_SYSCHAR: return ldu_sys_char(control, s, wparam, lparam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: ldu_focus(control, s, msg); return 0;
    case WM_LBUTTONDOWN: ldu_button_down(control, s, point_of(lparam)); return 0;
    case WM_LBUTTONUP: ldu_button_up(control, s, point_of(lparam)); return 0;
    case WM_LBUTTONDBLCLK: ldu_double_click(control, s, wparam, point_of(lparam), true); return 0;
    case WM_RBUTTONDOWN: ldu_right_button(control, s, wparam, lparam); return 0;
    case WM_MOUSEMOVE: ldu_mouse_move(control, s, point_of(lparam)); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lparam) != control) ldu_capture_lost(control);
      return 0;

    case LDUM_SETFOCUSMARK:
    case LDUM_MARKCURRENT:
      if (!s.list) return 0;
      if (msg == LDUM_MARKCURRENT || wparam) {
        ldu_mark_focus(control, s, list_node_at(s.list, s.current));
      } else {
        ldu_mark_focus(control, s, nullptr);
        s.current = 0;
      }
      return 0;
    case LDUM_MEASUREFONT: measure(control, s, static_cast<int>(wparam), static_cast<int>(lparam)); return 0;
    case LDUM_UPDATESCROLL: ldu_update_scroll(control, s); return 0;
    case LDUM_REFRESH: ldu_refresh(control, s, wparam); return 0;
    case LDUM_SETLIST:
      if (!s.list) return 0;
      if (lparam) s.list = reinterpret_cast<LinkedList*>(lparam);
      list_renumber(s.list);
      s.current = s.top = 1;
      ldu_refresh(control, s, 1);
      return 0;
    case LDUM_SELECTNODE: ldu_select_node(control, s, wparam, reinterpret_cast<ListNode*>(lparam)); return 0;
    case LDUM_GETHOFFSET: return s.hpos * LDU_HSCROLL_STEP;
    case LDUM_REDRAWROW: {
      if (!s.list || s.draw_locked) return 0;
      ListNode* node = node_or_position(s, wparam, lparam);
      if (!node || !ldu_row_visible(s, node->position)) return 0;
      ldu_draw_row(control, s, node);
      return 1;
    }
    case LDUM_SETCURRENTNODE:
      if (!s.list || !lparam) return 0;
      s.current = reinterpret_cast<ListNode*>(lparam)->position;
      PostMessageA(control, LDUM_MARKCURRENT, 0, 0);
      return 0;
    case LDUM_FLAGS:
      if (!wparam) return static_cast<LRESULT>(s.flags);
      s.flags = static_cast<uint32_t>(lparam);
      return 0;
    case LDUM_EXPAND:
    case LDUM_COLLAPSE: {
      auto* node = reinterpret_cast<ListNode*>(lparam);
      if (!(s.flags & LDUF_TREE) || !node || !ldu_has_row(s.list, node)) return 0;
      ldu_tree_key(control, s, node, msg == LDUM_EXPAND);
      return 1;
    }
    case LDUM_LOCKDRAW:
      s.draw_locked = wparam == 0;
      if (!s.draw_locked) InvalidateRect(control, nullptr, TRUE);
      return 0;
    case LDUM_DROPHILITE: ldu_drop_hilite(control, s, wparam != 0, reinterpret_cast<const POINT*>(lparam)); return 0;
    case LDUM_GETLIST: return reinterpret_cast<LRESULT>(s.list);
    case LDUM_FLASHROW: {
      if (!s.list) return 0;
      ListNode* node = node_or_position(s, wparam, lparam);
      if (!node || !ldu_row_visible(s, node->position)) return 0;
      flash_row(control, s, node);
      return 1;
    }
  }
  return DefWindowProcA(control, msg, wparam, lparam);
}

LRESULT CALLBACK ldu_proc(HWND control, UINT msg, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("ldu_proc", LRESULT(0), [&]() -> LRESULT {
    if (msg == LDUM_SETLOCK) {
      if (LduState* s = ldu_state(control)) {
        s->lock = reinterpret_cast<void*>(lparam);
        s->lock_is_wrapper = wparam != 0;
      }
      return 0;
    }
    const LduState* locked = msg == WM_DESTROY ? nullptr : ldu_state(control);
    LduLock lock(locked);
    return with_window_state<LduState>(control, msg, wparam, lparam, true,
                                       [&](LduState& s) { return message(control, s, msg, wparam, lparam); });
  });
}

}  // namespace

LduState* ldu_state(HWND control) { return window_state<LduState>(control); }

bool ldu_alive(HWND control, const LduState* s) { return IsWindow(control) && ldu_state(control) == s; }

LduLock::LduLock(const LduState* s) : lock_(s ? s->lock : nullptr), wrapper_(s && s->lock_is_wrapper) {
  if (!lock_) return;
  enter_lock(lock_, wrapper_);
  for (HeldLock& h : held_locks)
    if (h.lock == lock_) {
      ++h.depth;
      return;
    }
  held_locks.push_back({lock_, wrapper_, 1});
}

LduLock::~LduLock() {
  if (!lock_) return;
  for (auto it = held_locks.begin(); it != held_locks.end(); ++it)
    if (it->lock == lock_) {
      if (--it->depth == 0) held_locks.erase(it);
      break;
    }
  leave_lock(lock_, wrapper_);
}

LRESULT ldu_send_unlocked(HWND target, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!target) return 0;
  Unlocked unlocked;
  return SendMessageA(target, message, wparam, lparam);
}

LRESULT ldu_notify(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  return ldu_send_unlocked(GetParent(control), message, wparam, lparam);
}

void ldu_sleep_unlocked(DWORD milliseconds) {
  Unlocked unlocked;
  Sleep(milliseconds);
}

bool ldu_has_row(const LinkedList* list, const ListNode* node) {
  if (!list || !node) return false;
  for (const ListNode* p = list->first; p; p = p->next)
    if (p == node) return true;
  return false;
}

int ldu_scroll_bar_width() { return GetSystemMetrics(SM_CXVSCROLL); }

RECT ldu_row_area(HWND control, const LduState& s) {
  RECT client;
  GetClientRect(control, &client);
  const int below = s.hbar ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  return RECT{s.inset, s.inset, client.right - s.inset - ldu_scroll_bar_width(), client.bottom - s.inset - below};
}

bool ldu_row_visible(const LduState& s, int32_t position) {
  return s.list && position >= s.top && position < s.top + s.visible && position <= s.list->count;
}

int32_t ldu_last_visible(const LduState& s) {
  const int32_t count = s.list ? s.list->count : 0;
  return std::min(s.top + s.visible - 1, count);
}

RECT ldu_row_rect(HWND control, const LduState& s, int32_t position) {
  const RECT area = ldu_row_area(control, s);
  const int top = area.top + (position - s.top) * s.row_height;
  return RECT{area.left - s.hpos * LDU_HSCROLL_STEP, top, area.right, top + s.row_height};
}

void ldu_update_scroll(HWND control, LduState& s) {
  const int32_t count = s.list ? s.list->count : 0;
  const bool fit = count <= s.visible;
  if (s.top >= 2 && fit) {
    s.top = 1;
    PostMessageA(control, LDUM_REFRESH, 0, 0);
    return;
  }
  if (!s.vbar) return;
  if (fit) {
    EnableWindow(s.vbar, FALSE);
    return;
  }
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 1, count, static_cast<UINT>(s.visible), s.top, 0};
  SetScrollInfo(s.vbar, SB_CTL, &info, TRUE);
  EnableWindow(s.vbar, TRUE);
}

void ldu_vscroll(HWND control, LduState& s, int code, int thumb) {
  if (!s.list) return;
  const int32_t count = s.list->count;
  const int32_t bottom_top = std::max(1, count - s.visible + 1);
  const RECT area = ldu_row_area(control, s);
  // Whole rows move by one; a pending repaint makes the pixels unreliable.
  auto scroll_one = [&](int dy, int32_t exposed) {
    if (s.draw_locked) return;
    RECT rows = area;
    rows.bottom = area.top + s.visible * s.row_height;
    RECT pending;
    if (GetUpdateRect(control, &pending, FALSE)) {
      InvalidateRect(control, &rows, TRUE);
      return;
    }
    HDC dc = GetDC(control);
    ScrollDC(dc, 0, dy, &rows, &rows, nullptr, nullptr);
    ReleaseDC(control, dc);
    ldu_draw_row(control, s, list_node_at(s.list, exposed));
  };
  int32_t top = s.top;
  switch (code) {
    case SB_LINEUP:
      if (s.top < 2) return;
      --s.top;
      scroll_one(s.row_height, s.top);
      break;
    case SB_LINEDOWN:
      if (s.top + s.visible > count) return;
      ++s.top;
      scroll_one(-s.row_height, s.top + s.visible - 1);
      break;
    case SB_PAGEUP: top = std::max(1, s.top - s.visible); break;
    case SB_PAGEDOWN: {
      const int32_t left = count - (s.top + s.visible - 1);
      if (left > 0) top = s.top + std::min(left, std::max(1, s.visible - 1));
      break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = std::clamp(thumb, 1, bottom_top); break;
    case SB_TOP: top = 1; break;
    case SB_BOTTOM: top = bottom_top; break;
    default: return;
  }
  if (code != SB_LINEUP && code != SB_LINEDOWN) {
    s.top = top;
    if (!s.draw_locked) {
      InvalidateRect(control, &area, TRUE);
      if (code == SB_THUMBTRACK) UpdateWindow(control);
    }
  }
  if (s.vbar) SetScrollPos(s.vbar, SB_CTL, s.top, TRUE);
}

namespace {
struct RedrawContext {
  HWND control;
  LduState* s;
};
void redraw_changed(ListNode* node, void* context) {
  auto* c = static_cast<RedrawContext*>(context);
  ldu_draw_row(c->control, *c->s, node);
}
}  // namespace

void ldu_flag_only(HWND control, LduState& s, uint16_t flag, ListNode* keep) {
  RedrawContext c{control, &s};
  rows_flag_only(s.list, flag, keep, redraw_changed, &c);
}

void ldu_select_only(HWND control, LduState& s, ListNode* keep) { ldu_flag_only(control, s, LIST_NODE_MARKED, keep); }

void ldu_select_range(HWND control, LduState& s, int32_t from, int32_t to) {
  RedrawContext c{control, &s};
  rows_flag_span(s.list, LIST_NODE_MARKED, from > 0 ? from : to, to, redraw_changed, &c);
}

void ldu_mark_focus(HWND control, LduState& s, ListNode* keep) { ldu_flag_only(control, s, LIST_NODE_FOCUS, keep); }

void ldu_select_node(HWND control, LduState& s, WPARAM bits, ListNode* node) {
  if (!s.list) return;
  if (!node) node = s.list->last;
  if (!node) return;
  const int32_t position = node->position;
  int32_t top = s.top;
  if (s.visible > 0 && position < s.top) top = position;
  else if (s.visible > 0 && position >= s.top + s.visible) top = std::max(1, position - s.visible + 1);
  const bool scrolled = top != s.top;
  if (scrolled) {
    s.top = top;
    ldu_update_scroll(control, s);
    if (!s.draw_locked) InvalidateRect(control, nullptr, TRUE);
  }
  s.current = s.anchor = position;
  if (!(s.flags & LDUF_MULTIPLE) || (bits & LDU_SELECT_ALONE)) {
    ldu_select_only(control, s, node);
  } else if (!(node->flags & LIST_NODE_MARKED)) {
    node->flags |= LIST_NODE_MARKED;
    ldu_draw_row(control, s, node);
  }
  ldu_mark_focus(control, s, node);
  if (!scrolled && (bits & LDU_SELECT_POST_REFRESH)) PostMessageA(control, LDUM_REFRESH, 0, 0);
}

void ldu_refresh(HWND control, LduState& s, WPARAM select_current) {
  if (s.draw_locked) return;
  ldu_update_scroll(control, s);
  if (s.list) {
    s.current = std::max(1, std::min(s.current, s.list->count));
    if (select_current == 1 && GetFocus() == control) {
      ListNode* current = list_node_at(s.list, s.current);
      rows_flag_only(s.list, LIST_NODE_MARKED, current, nullptr, nullptr);
      rows_flag_only(s.list, LIST_NODE_FOCUS, current, nullptr, nullptr);
    }
  }
  InvalidateRect(control, nullptr, TRUE);
}

int register_ldu_classes(HINSTANCE module) {
  WNDCLASSA wc = control_class(LDU_CLASS, ldu_proc, module, 0);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  if (!register_base_class(wc) || !register_frame3_class(module)) return 0;
  if (!wheel_message) wheel_message = RegisterWindowMessageA(LDU_WHEEL_MESSAGE);
  return 1;
}

void unregister_ldu_class(HINSTANCE) { unregister_base_class(LDU_CLASS); }

HWND create_ldu_window(HWND parent, const RECT* rect, int id, int keep_background) {
  return boundary::Guard("create_ldu_window", HWND(nullptr), [&]() -> HWND {
    if (!rect || !register_ldu_classes(nullptr)) return nullptr;
    HWND control =
        CreateWindowExA(0, LDU_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect->left, rect->top,
                        rect->right - rect->left, rect->bottom - rect->top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), base_class_instance(LDU_CLASS), nullptr);
    if (control && !keep_background)
      SetClassLongPtrA(control, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetStockObject(WHITE_BRUSH)));
    return control;
  });
}

HWND create_ldu_over_item(HWND dialog, int item, int id, int keep_background) {
  HWND placeholder = dialog_item(dialog, item);
  if (!placeholder) return nullptr;
  RECT rect;
  placeholder_rect(placeholder, dialog, &rect, LESS_FRAME_UNLESS_CHILD);
  if (IsRectEmpty(&rect)) return nullptr;
  return create_ldu_window(dialog, &rect, id, keep_background);
}

int ldu_row_at(HWND control, int y, RECT* rect) {
  const LduState* s = ldu_state(control);
  if (!s || !s->list) return 0;
  const RECT area = ldu_row_area(control, *s);
  if (y < area.top) return 0;
  const int32_t position = s->top + (y - area.top) / s->row_height;
  if (!ldu_row_visible(*s, position)) return 0;
  if (rect) *rect = ldu_row_rect(control, *s, position);
  return position;
}

void ldu_cell_rect(HWND header, int column, const RECT* row, RECT* out) {
  if (!row || !out) return;
  HeaderColumnPos pos{};
  if (!header || !SendMessageA(header, HCM_GETCOLUMNPOS, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&pos))) {
    *out = RECT{row->left, row->top, row->left, row->bottom};
    return;
  }
  *out = RECT{pos.left + 1, row->top, std::min<LONG>(pos.left + pos.width - 5, row->right), row->bottom};
}

namespace {

// Every selected row swaps with its neighbour in the direction, walking
// from that end so that a block of selected rows moves as one.
int move_selected(HWND control, bool up) {
  const LduState* s = ldu_state(control);
  LduLock lock(s);
  LinkedList* list = s ? s->list : nullptr;
  if (!list || list->mode == LIST_MODE_INLINE) return 0;
  if (list->count < 2) return 1;
  if ((up ? list->first : list->last)->flags & LIST_NODE_MARKED) return 0;
  int moved = 0;
  for (ListNode* p = up ? list->first->next : list->last->previous; p; p = up ? p->next : p->previous) {
    if (!(p->flags & LIST_NODE_MARKED)) continue;
    ListNode* q = up ? p->previous : p->next;
    list_swap_data(list, p, q);
    if (!(q->flags & LIST_NODE_MARKED)) p->flags &= static_cast<uint16_t>(~LIST_NODE_MARKED);
    q->flags |= LIST_NODE_MARKED;
    if (p->flags & LIST_NODE_FOCUS) SendMessageA(control, LDUM_SETCURRENTNODE, 0, reinterpret_cast<LPARAM>(q));
    ++moved;
  }
  if (moved) SendMessageA(control, LDUM_REFRESH, 0, 0);
  return moved;
}

}  // namespace

int ldu_move_selected_up(HWND control) {
  return boundary::Guard("ldu_move_selected_up", 0, [&] { return move_selected(control, true); });
}

int ldu_move_selected_down(HWND control) {
  return boundary::Guard("ldu_move_selected_down", 0, [&] { return move_selected(control, false); });
}
