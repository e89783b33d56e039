/*
 * Runs a list control whose rows are the nodes of a dlist supplied by the parent window. State is
 * allocated in WM_CREATE, kept at offset 0 of the window's extra bytes and freed in WM_DESTROY;
 * the handlers in between fetch it from there. Input handlers change the current row, the top row
 * or the node flags, then invalidate, and painting reads those values back. Selection and focus
 * marks live in the nodes themselves, not in the control. Events reach the parent as synchronous
 * messages, so their answers can steer creation, painting and dragging. Rows count from 1.
 */
#include "forms/ctlkit/listselect.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "forms/ctlkit/kit_window.h"
#include "forms/ctlkit/listselect_state.h"
#include "base/win_handles.h"
#include "boundary/guard.h"

namespace {

constexpr UINT_PTR kScrollTimer = 1;

int count_of(const ListState* s) { return s->list ? s->list->count : 0; }
dlist_node* node_at(const ListState* s, int row) { return s->list ? dlist_node_at(s->list, row) : nullptr; }
// SendMessage returns only after the parent has answered, which is why callers may pass pointers
// to their own locals.
LRESULT notify(HWND window, UINT code, WPARAM wparam, LPARAM lparam) {
  return SendMessageA(GetParent(window), code, wparam, lparam);
}

// Takes node->data as zero-terminated text; a node without data gets only its background and, if
// marked, the focus frame. The frame comes last because the background fill would cover it.
void WINAPI default_painter(dlist_node* node, HDC dc, RECT* row, BOOL selected, HWND) {
  fill_row_background(dc, row, selected);
  if (node->data)
    TextOutA(dc, row->left + 2, row->top, static_cast<const char*>(node->data),
             static_cast<int>(std::strlen(static_cast<const char*>(node->data))));
  if (node->flags & DLN_FOCUS) DrawFocusRect(dc, row);
}

int scroll_width(const ListState* s) { return s->vscroll ? GetSystemMetrics(SM_CXVSCROLL) : 0; }
int hscroll_height(const ListState* s) { return s->hscroll ? GetSystemMetrics(SM_CYHSCROLL) : 0; }

// With inset 1, top 5 and row height 16, row 7 starts at 1 + (7 - 5) * 16 = 33. The horizontal
// scroll offset is not included; paint applies it afterwards.
RECT row_rect(HWND window, const ListState* s, int row) {
  RECT client;
  GetClientRect(window, &client);
  const int y = s->inset + (row - s->top) * s->row_height;
  return RECT{s->inset, y, client.right - s->inset - scroll_width(s), y + s->row_height};
}

void measure_font(HWND window, ListState* s) {
  TEXTMETRICA metrics;
  {
    WindowDC dc(window);
    // Declared after the DC and so destroyed before it, while the DC still exists.
    SelectedObject font(dc, s->font ? s->font : GetStockObject(SYSTEM_FONT));
    GetTextMetricsA(dc, &metrics);
  }
  // Replaces a row height that came from the descriptor, so a later font message also changes the
  // height of such rows.
  s->row_height = metrics.tmHeight + metrics.tmExternalLeading;
}

void update_scroll(ListState* s) {
  // The highest useful top row: 30 rows with 10 visible give 21, and rows 21 to 30 then fill the
  // control.
  const int range = count_of(s) - s->visible + 1;
  if (!s->vscroll) return;
  SetScrollRange(s->vscroll, SB_CTL, 1, range > 1 ? range : 1, FALSE);
  SetScrollPos(s->vscroll, SB_CTL, s->top, TRUE);
}

// Counts only whole rows as visible: a client height of 200 with inset 1, no horizontal bar and
// rows of 16 gives 198 / 16 = 12, leaving 6 px for part of a thirteenth. Both bars are placed so
// that they leave the corner between them free.
void layout(HWND window, ListState* s) {
  RECT client;
  GetClientRect(window, &client);
  const int height = client.bottom - 2 * s->inset - hscroll_height(s);
  s->visible = s->row_height > 0 && height > 0 ? height / s->row_height : 0;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  if (s->vscroll)
    MoveWindow(s->vscroll, client.right - s->inset - bar, s->inset, bar,
               client.bottom - 2 * s->inset - hscroll_height(s), TRUE);
  if (s->hscroll)
    MoveWindow(s->hscroll, s->inset, client.bottom - s->inset - hscroll_height(s),
               client.right - 2 * s->inset - scroll_width(s), hscroll_height(s), TRUE);
  update_scroll(s);
}

void clear_marks(ListState* s, uint32_t mark) {
  for (dlist_node* node = s->list ? s->list->first : nullptr; node; node = node->next) node->flags &= ~mark;
}

// Takes the focus mark off the whole list before setting it, so at most one node carries it. With
// current at 0 no row is marked.
void mark_current(ListState* s) {
  if (!s->list) return;
  dlist_renumber(s->list);
  clear_marks(s, DLN_FOCUS);
  if (dlist_node* node = node_at(s, s->current)) node->flags |= DLN_FOCUS;
}

void scroll_into_view(ListState* s) {
  if (s->current < s->top) s->top = s->current;
  // Moves the top just far enough: with 10 rows visible and current 25 the top becomes 16, showing
  // 16 to 25.
  if (s->visible > 0 && s->current >= s->top + s->visible) s->top = s->current - s->visible + 1;
  if (s->top < 1) s->top = 1;
}

// Brings current and top back into range after the list or its length changed. The lower limit is
// applied last, so an empty list ends with both at 1 rather than 0 or less.
void refresh(HWND window, ListState* s, bool mark) {
  const int count = count_of(s);
  if (s->current > count) s->current = count;
  if (s->current < 1) s->current = 1;
  const int last_top = count - s->visible + 1;
  if (s->top > last_top) s->top = last_top;
  if (s->top < 1) s->top = 1;
  update_scroll(s);
  if (mark && s->focus) {
    mark_current(s);
    // In a multiple-selection list the current row is added to the selection; other selected rows
    // keep their mark.
    if (s->style & LSS_MULTIPLE)
      if (dlist_node* node = node_at(s, s->current)) node->flags |= DLN_SELECTED;
  }
  InvalidateRect(window, nullptr, TRUE);
}

// Exactly the rows from..to selected (in either order).
void select_range(ListState* s, int from, int to) {
  if (from > to) std::swap(from, to);
  for (dlist_node* node = s->list ? s->list->first : nullptr; node; node = node->next) {
    // Goes by the stored positions, so the list must be renumbered after a change before a range
    // is selected.
    if (node->position >= from && node->position <= to) node->flags |= DLN_SELECTED;
    else node->flags &= ~DLN_SELECTED;
  }
}

// Common path of the navigation keys; the row is clamped, so callers may pass values beyond either
// end. In a multiple-selection list Shift selects from the anchor to the row, Ctrl moves without
// touching the selection, and a plain move selects just the row.
void move_current(HWND window, ListState* s, int row, bool shift, bool ctrl) {
  const int count = count_of(s);
  if (count == 0) return;
  if (row < 1) row = 1;
  if (row > count) row = count;
  if (s->style & LSS_MULTIPLE) {
    if (shift) {
      // The anchor stays put while Shift moves continue, so a range can shrink again: from row 4,
      // Shift+Down twice selects 4 to 6, and Shift+Up then leaves 4 to 5. It is taken before
      // current changes below.
      if (!s->anchor) s->anchor = s->current;
      select_range(s, s->anchor, row);
    } else if (!ctrl) {
      select_range(s, row, row);
      s->anchor = 0;
    }
  } else {
    select_range(s, row, row);
  }
  s->current = row;
  if (s->focus) mark_current(s);
  scroll_into_view(s);
  update_scroll(s);
  InvalidateRect(window, nullptr, TRUE);
  notify(window, LDUN_SELECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(window));
}

bool key_down(HWND window, ListState* s, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // A page is one row less than is visible, so one row of the old view stays in sight: 10 visible
  // rows move by 9.
  const int page = s->visible > 1 ? s->visible - 1 : 1;
  switch (key) {
    case VK_UP: move_current(window, s, s->current - 1, shift, ctrl); break;
    case VK_DOWN: move_current(window, s, s->current + 1, shift, ctrl); break;
    case VK_PRIOR: move_current(window, s, s->current - page, shift, ctrl); break;
    case VK_NEXT: move_current(window, s, s->current + page, shift, ctrl); break;
    case VK_SPACE:
      if (dlist_node* node = node_at(s, s->current)) {
        if (s->style & LSS_MULTIPLE) node->flags ^= DLN_SELECTED;
        else select_range(s, s->current, s->current);
        InvalidateRect(window, nullptr, TRUE);
        notify(window, LDUN_SELECT, static_cast<WPARAM>(s->current), reinterpret_cast<LPARAM>(window));
      }
      return true;  // reported as the character it gives
    case VK_DELETE:
    case VK_INSERT:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT: break;
    default: return false;
  }
  // Multiplying by 256 keeps key codes apart from the plain characters WM_CHAR reports under the
  // same message: VK_UP, 38, arrives as 9728.
  notify(window, LDUN_KEY, 256 * key, reinterpret_cast<LPARAM>(window));
  return true;
}

int row_at(const ListState* s, int y) {
  if (s->row_height <= 0 || y < s->inset) return 0;
  // With top 5, inset 1 and rows of 16, y = 40 gives 5 + 39 / 16 = 7.
  const int row = s->top + (y - s->inset) / s->row_height;
  // The extra row admits a click on the partly visible line at the bottom, which paint draws too.
  // 0 means no row was hit.
  return row <= count_of(s) && row < s->top + s->visible + 1 ? row : 0;
}

void button_down(HWND window, ListState* s, int x, int y, WPARAM keys) {
  // WM_SETFOCUS is handled before this call returns, so s->focus is normally set by the time the
  // clicked row is to be marked below.
  SetFocus(window);
  listselect_clear_type_ahead();
  const int row = row_at(s, y);
  if (!row) return;
  const DWORD now = kit_now();
  // The subtraction is unsigned and stays correct when the tick count wraps to 0.
  if (row == s->last_click_row && now - s->last_click_time <= GetDoubleClickTime()) {
    // Forgetting the row makes a third quick click start afresh instead of counting as another
    // double click. button_down is not set on this path, so the release that follows reports
    // nothing.
    s->last_click_row = 0;
    notify(window, LDUN_DBLCLK, keys, reinterpret_cast<LPARAM>(node_at(s, row)));
    return;
  }
  s->last_click_row = row;
  s->last_click_time = now;
  const bool multiple = (s->style & LSS_MULTIPLE) != 0;
  if (multiple && (keys & MK_SHIFT)) {
    if (!s->anchor) s->anchor = s->current;
    select_range(s, s->anchor, row);
  } else if (multiple && (keys & MK_CONTROL)) {
    if (dlist_node* node = node_at(s, row)) node->flags ^= DLN_SELECTED;
  } else {
    select_range(s, row, row);
    s->anchor = 0;
  }
  // The parent hears of the new selection only on release, since the press may still turn into a
  // drag that ends in LDUN_DROP.
  s->current = row;
  if (s->focus) mark_current(s);
  InvalidateRect(window, nullptr, TRUE);
  s->button_down = true;
  s->drag_asked = s->dragging = false;
  // Capture keeps mouse messages coming once the pointer has left the control, which is what
  // mouse_move needs to notice a drag.
  SetCapture(window);
}

// The text holds one or two resource names of four characters each. For "AAAABBBB", one selected
// row loads AAAA and two or more load BBBB; the fifth byte of the buffer stays zero and ends the
// name.
HCURSOR drag_cursor(const char* names, int selected) {
  char name[5] = {};
  const size_t length = std::strlen(names);
  std::memcpy(name, names + (selected > 1 && length >= 8 ? 4 : 0), 4);
  HCURSOR cursor = LoadCursorA(kit_instance, name);
  return cursor ? cursor : LoadCursor(nullptr, IDC_NO);
}

void mouse_move(HWND window, ListState* s, int x, int y) {
  if (!s->button_down) return;
  RECT client;
  GetClientRect(window, &client);
  const bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
  // The parent is asked once per button press, when the pointer first leaves the control. A null
  // or too short answer rules out dragging until the next press.
  if (!inside && !s->drag_asked) {
    s->drag_asked = true;
    auto names = reinterpret_cast<const char*>(notify(window, LDUN_GETDRAGCURSOR, 1, reinterpret_cast<LPARAM>(window)));
    s->dragging = names != nullptr && std::strlen(names) >= 4;
    // Loaded now: the parent's text need not outlive its answer.
    if (s->dragging) s->drag_cursor = drag_cursor(names, dlist_count_marked(s->list));
  }
  if (!s->dragging) return;
  SetCursor(inside ? LoadCursor(nullptr, IDC_ARROW) : s->drag_cursor);
  const int direction = y < 0 ? -1 : y >= client.bottom ? 1 : 0;
  // The timer is touched only when the direction changes; setting it again on each move would
  // restart its 100 ms and hold up the scrolling.
  if (direction != s->scroll_direction) {
    s->scroll_direction = direction;
    if (direction) SetTimer(window, kScrollTimer, 100, nullptr);
    else KillTimer(window, kScrollTimer);
  }
}

void button_up(HWND window, ListState* s, int x, int y) {
  if (!s->button_down) return;
  s->button_down = false;
  // Kept before the flag is cleared, because the choice between drop and click below depends on
  // it.
  const bool dragged = s->dragging;
  s->dragging = false;
  KillTimer(window, kScrollTimer);
  s->scroll_direction = 0;
  ReleaseCapture();
  RECT client;
  GetClientRect(window, &client);
  const bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
  if (dragged) SetCursor(LoadCursor(nullptr, IDC_ARROW));
  // A drag brought back before the release ends as a click does.
  if (dragged && !inside) {
    // WindowFromPoint needs screen coordinates. The parent gets the address of this local, which
    // is valid only while it handles the message.
    POINT point{x, y};
    ClientToScreen(window, &point);
    HWND target = WindowFromPoint(point);
    notify(window, LDUN_DROP, reinterpret_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&point));
    return;
  }
  notify(window, LDUN_SELECT, static_cast<WPARAM>(s->current), reinterpret_cast<LPARAM>(window));
}

void paint(HWND window, ListState* s, HDC dc) {
  // The parent is asked first and can take over the whole painting, border included, by answering
  // LDUN_PAINTED_ALL.
  if (notify(window, LDUN_PAINT, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(s->list)) ==
      LDUN_PAINTED_ALL)
    return;
  RECT client;
  GetClientRect(window, &client);
  if (s->style & LSS_SUNKEN) {
    RECT edge = client;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  } else if (s->style & LSS_FRAME) {
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  if (!s->list || s->row_height <= 0) return;
  RECT area{s->inset, s->inset, client.right - s->inset - scroll_width(s),
            client.bottom - s->inset - hscroll_height(s)};
  // Saved so that the clipping set next can be undone. Clipping keeps the partial bottom row and
  // horizontally shifted rows off the border and the scroll bars.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  HGDIOBJ old_font = SelectObject(dc, s->font ? s->font : GetStockObject(SYSTEM_FONT));
  // One walk to the top row, then along the links: a paint costs the rows shown.
  dlist_node* node = node_at(s, s->top);
  for (int row = s->top; node && row < s->top + s->visible + 1; ++row, node = node->next) {
    RECT rect = row_rect(window, s, row);
    // At hstep 3 the rows are drawn 60 px further left.
    OffsetRect(&rect, -s->hstep * kHScrollStep, 0);
    s->paint(node, dc, &rect, (node->flags & DLN_SELECTED) != 0, s->owner);
  }
  SelectObject(dc, old_font);
  RestoreDC(dc, saved);
}

void scroll_to(HWND window, ListState* s, int top) {
  const int last_top = count_of(s) - s->visible + 1;
  if (top > last_top) top = last_top;
  // Applied after the upper limit, which drops below 1 when the rows fit: 5 rows with 10 visible
  // give -4, and the top stays 1.
  if (top < 1) top = 1;
  if (top == s->top) return;
  s->top = top;
  update_scroll(s);
  InvalidateRect(window, nullptr, TRUE);
}

// Returns the raw target, which may lie outside the range; the callers clamp it. Codes not listed
// leave the position as it is.
int scroll_target(int code, int position, int current, int page, int lowest, int highest) {
  switch (code) {
    case SB_LINEUP: return current - 1;
    case SB_LINEDOWN: return current + 1;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return position;
    case SB_TOP: return lowest;
    case SB_BOTTOM: return highest;
  }
  return current;
}

LRESULT create(HWND window) {
  auto* s = static_cast<ListState*>(std::calloc(1, sizeof(ListState)));
  // Answering WM_CREATE with -1 makes the window creation fail.
  if (!s) return -1;
  // Stored before the parent is called, so messages that arrive during the rest of creation find
  // the state.
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(s));
  listselect_desc desc{};
  // The descriptor starts zeroed, so a parent that does not answer gets an empty list with the
  // default painter and the system font.
  notify(window, LDUN_GETDESCRIPTOR, static_cast<WPARAM>(GetDlgCtrlID(window)), reinterpret_cast<LPARAM>(&desc));
  s->list = desc.list;
  s->font = desc.font;
  s->style = desc.style;
  s->paint = desc.paint ? desc.paint : default_painter;
  s->owner = desc.owner;
  if (desc.row_height > 0) s->row_height = desc.row_height;
  else measure_font(window, s);
  s->current = s->top = 1;
  // One pixel for each border style, so 2 when both are set.
  s->inset = (s->style & LSS_FRAME ? 1 : 0) + (s->style & LSS_SUNKEN ? 1 : 0);
  HINSTANCE instance = kit_instance;
  // Created with no size; layout below gives the bars their place.
  s->vscroll = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, window, nullptr,
                               instance, nullptr);
  if (s->style & LSS_HSCROLL) {
    s->hscroll = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, window, nullptr,
                                 instance, nullptr);
    SetScrollRange(s->hscroll, SB_CTL, 0, 99, FALSE);
  }
  if (s->list) dlist_renumber(s->list);
  // A single-selection list starts with its first row selected unless the nodes already carry a
  // selection, which is then kept.
  if (!(s->style & LSS_MULTIPLE) && count_of(s) > 0 && dlist_count_marked(s->list) == 0)
    s->list->first->flags |= DLN_SELECTED;
  layout(window, s);
  return 0;
}

LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) return create(window);
  ListState* s = listselect_state(window);
  if (!s) return DefWindowProcA(window, message, wparam, lparam);
  // The callback is a plain function pointer and cannot capture, so it fetches the state from the
  // window again.
  if (kit_paint_message(window, message, wparam, [](HWND w, HDC dc) { paint(w, listselect_state(w), dc); })) return 0;
  switch (message) {
    case WM_DESTROY:
      KillTimer(window, kScrollTimer);
      std::free(s);
      // Messages that follow, such as WM_NCDESTROY, then find no state and go to DefWindowProcA.
      // The dlist is not freed here.
      SetWindowLongPtrA(window, 0, 0);
      return 0;
    case WM_SIZE: layout(window, s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (key_down(window, s, wparam)) return 0;
      break;
    case WM_CHAR: notify(window, LDUN_KEY, wparam, reinterpret_cast<LPARAM>(window)); return 0;
    // Goes on to DefWindowProcA after the report, so menu shortcuts keep working.
    case WM_SYSCHAR: notify(window, LDUN_KEY, 256 * wparam, reinterpret_cast<LPARAM>(window)); break;
    case WM_SETFOCUS:
      s->focus = true;
      mark_current(s);
      InvalidateRect(window, nullptr, TRUE);
      notify(window, LDUN_FOCUS, WM_SETFOCUS, reinterpret_cast<LPARAM>(window));
      return 0;
    case WM_KILLFOCUS:
      s->focus = false;
      clear_marks(s, DLN_FOCUS);
      InvalidateRect(window, nullptr, TRUE);
      notify(window, LDUN_FOCUS, WM_KILLFOCUS, reinterpret_cast<LPARAM>(window));
      return 0;
    case WM_LBUTTONDOWN:
      button_down(window, s, static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)), wparam);
      return 0;
    case WM_MOUSEMOVE:
      // The casts keep the sign: under capture a pointer above or left of the control has negative
      // coordinates.
      mouse_move(window, s, static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      return 0;
    case WM_LBUTTONUP:
      button_up(window, s, static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      return 0;
    case WM_RBUTTONDOWN:
      if (int row = row_at(s, static_cast<short>(HIWORD(lparam)))) {
        s->current = row;
        if (s->focus) mark_current(s);
        InvalidateRect(window, nullptr, TRUE);
      }
      notify(window, LDUN_RCLICK, wparam, lparam);
      return 0;
    case WM_TIMER:
      // A timer message already queued when the timer is stopped can still arrive; the direction
      // is 0 by then and it does nothing.
      if (wparam == kScrollTimer && s->scroll_direction) scroll_to(window, s, s->top + s->scroll_direction);
      return 0;
    case WM_VSCROLL: {
      const int highest = count_of(s) - s->visible + 1;
      scroll_to(window, s,
                scroll_target(LOWORD(wparam), static_cast<short>(HIWORD(wparam)), s->top, s->visible, 1, highest));
      return 0;
    }
    case WM_HSCROLL: {
      int step = scroll_target(LOWORD(wparam), static_cast<short>(HIWORD(wparam)), s->hstep, 10, 0, 99);
      s->hstep = step < 0 ? 0 : step > 99 ? 99 : step;
      if (s->hscroll) SetScrollPos(s->hscroll, SB_CTL, s->hstep, TRUE);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case LDUM_SETFOCUSMARK:
    case LDUM_MARKCURRENT:
      if (message == LDUM_MARKCURRENT || wparam) {
        mark_current(s);
      } else {
        clear_marks(s, DLN_FOCUS);
        // Leaves no current row until a refresh, a move or a click sets one.
        s->current = 0;
      }
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case LDUM_MEASUREFONT: measure_font(window, s); return s->row_height;
    case LDUM_UPDATESCROLL: update_scroll(s); return 0;
    case LDUM_REFRESH: refresh(window, s, wparam == 1); return 0;
    case LDUM_SETLIST:
      // With a null lparam the present list is kept, and only renumbered and shown from the top
      // again.
      if (lparam) s->list = reinterpret_cast<dlist*>(lparam);
      if (s->list) dlist_renumber(s->list);
      s->current = s->top = 1;
      refresh(window, s, true);
      return 0;
    case LDUM_SELECTNODE: {
      auto* node = reinterpret_cast<dlist_node*>(lparam);
      if (!node || !s->list) return 0;
      // In a multiple-selection list wparam 0 adds the node to the selection and any other value
      // replaces the selection.
      if (!(s->style & LSS_MULTIPLE) || wparam) clear_marks(s, DLN_SELECTED);
      node->flags |= DLN_SELECTED;
      // Relies on the node belonging to this list and its position being up to date. The parent
      // gets no LDUN_SELECT for this change.
      s->current = node->position;
      if (s->focus) mark_current(s);
      scroll_into_view(s);
      refresh(window, s, false);
      return 1;
    }
    case WM_SETFONT:
      // The style blocks only WM_SETFONT; LDUM_SETFONT still changes the font.
      if (s->style & LSS_NOSETFONT) return 0;
      [[fallthrough]];
    case LDUM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      measure_font(window, s);
      layout(window, s);
      if (lparam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case LDUM_GETHOFFSET: return s->hstep * kHScrollStep;
    case LDUM_REDRAWROW: {
      // A node in lparam takes precedence over the row number in wparam.
      const int row = lparam ? reinterpret_cast<dlist_node*>(lparam)->position : static_cast<int>(wparam);
      if (row < s->top || row >= s->top + s->visible) return 0;
      RECT rect = row_rect(window, s, row);
      InvalidateRect(window, &rect, TRUE);
      return 1;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

extern "C" LRESULT WINAPI listselect_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("listselect_proc", LRESULT(0), [&] { return handle(window, message, wparam, lparam); });
}

// Null before WM_CREATE has stored the state and after WM_DESTROY. The window must be of a class
// whose extra bytes begin with this pointer.
ListState* listselect_state(HWND window) { return reinterpret_cast<ListState*>(GetWindowLongPtrA(window, 0)); }
