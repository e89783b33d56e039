/*
 * Implements the column header control: it stores columns, tracks the mouse for resizing and
 * sorting, and tells the parent about clicks. Each window owns a HeadState, allocated at WM_CREATE
 * and freed at WM_DESTROY, while the drag or press in progress lives in one module-wide record.
 * Button down fixes what the gesture means, mouse moves update the line or the pressed look, and
 * button up commits the new width or sort column. The class must be registered before a header is
 * created, because registration fills the class name and kit_instance.
 */
#include "forms/ctlkit/headctrl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "forms/ctlkit/headctrl_state.h"
#include "forms/ctlkit/kit_window.h"
#include "base/win_handles.h"
#include "boundary/guard.h"

char kit_headctrl_class[32];

namespace {

enum Zone { ZONE_NONE, ZONE_INSIDE, ZONE_LEFT, ZONE_RIGHT };
struct Hit {
  int column;
  Zone zone;
};

// Module-wide: one header is tracked at a time.
struct Tracking {
  // Capture is also held while the pointer merely hovers over the header, so this can be true with
  // button_down false.
  bool captured = false;
  bool button_down = false;
  HWND header = nullptr;
  int pressed = -1;  // clicked column
  bool resizing = false;
  int resized = -1;  // the column whose width changes
  int edge = 0;      // x where the drag started
  // Limits for the dragged edge, in the header's client x like edge itself.
  int lower = 0, upper = 0;
} tracking;

HCURSOR resize_cursor = nullptr;

// Unsigned, so that a "negative" column is out of range too.
bool valid(const HeadState* s, WPARAM column) { return s && column < static_cast<WPARAM>(s->count); }

// Sums the widths of the columns before this one, so column must not exceed count. With widths 100
// and 80, column 1 starts at 100.
int left_of(const HeadState* s, int column) {
  int left = 0;
  for (int i = 0; i < column; ++i) left += s->columns[i]->width;
  return left;
}

// Finds the column under x and whether x lies in a ten-pixel resize strip at one of its borders. A
// border next to a fixed column has no strip, and column 0 has none on its left. The left strip is
// tested first, so it wins where the two overlap in a column narrower than 20 pixels. The last
// column's right strip needs no neighbour.
Hit hit_test(const HeadState* s, int x) {
  int left = 0;
  for (int i = 0; i < s->count; ++i) {
    const int right = left + s->columns[i]->width;
    if (x >= left && x < right) {
      if (s->columns[i]->flags & HCF_FIXED) return {i, ZONE_INSIDE};
      if (x < left + 10 && i > 0 && !(s->columns[i - 1]->flags & HCF_FIXED)) return {i, ZONE_LEFT};
      if (x >= right - 10 && (i == s->count - 1 || !(s->columns[i + 1]->flags & HCF_FIXED))) return {i, ZONE_RIGHT};
      return {i, ZONE_INSIDE};
    }
    left = right;
  }
  return {-1, ZONE_NONE};
}

// The dotted XOR line over the linked window; drawing it twice removes it.
void draw_tracking_line(HWND header, HeadState* s, int x) {
  // x is in header coordinates and 0 stands for no line, so nothing is drawn for it. The mapping
  // below shifts x when the linked window does not start at the same left edge.
  if (!s->linked || x <= 0) return;
  POINT at{x, 0};
  MapWindowPoints(header, s->linked, &at, 1);
  RECT client;
  GetClientRect(s->linked, &client);
  WindowDC dc(s->linked);
  GdiObject<HPEN> pen(CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNFACE)));
  SelectedObject selected(dc, pen);
  int old_rop = SetROP2(dc, R2_XORPEN);
  MoveToEx(dc, at.x, 0, nullptr);
  LineTo(dc, at.x, client.bottom);
  SetROP2(dc, old_rop);
}

// Moves the line by drawing the old position again, which erases it under XOR, and then drawing
// the new one. track_x must match what is on the screen, or a stray line remains. Passing 0 just
// removes the line.
void move_tracking_line(HWND header, HeadState* s, int x) {
  if (s->track_x) draw_tracking_line(header, s, s->track_x);
  s->track_x = x;
  if (x) draw_tracking_line(header, s, x);
}

int clamp(int x, int lower, int upper) { return x < lower ? lower : x > upper ? upper : x; }

// Starts a gesture: a press in a resize strip begins a drag, a press elsewhere in a column begins
// a click, and a press beyond the last column is ignored.
void button_down(HWND window, HeadState* s, int x) {
  Hit hit = hit_test(s, x);
  if (hit.zone == ZONE_NONE) return;
  tracking.header = window;
  tracking.button_down = true;
  tracking.resizing = false;
  tracking.pressed = -1;
  SetCapture(window);
  tracking.captured = true;
  if (hit.zone == ZONE_LEFT || hit.zone == ZONE_RIGHT) {
    const int i = hit.column;
    const int left = left_of(s, i), right = left + s->columns[i]->width;
    tracking.resizing = true;
    // The left strip resizes the column before it, so both sides of a border act on the same
    // column. With widths 100 and 80, a press at 105 hits column 1 on its left: resized is 0, edge
    // 100, lower 20 and upper 160. A press at 95 gives the same four values through the other
    // branch.
    if (hit.zone == ZONE_LEFT) {
      tracking.resized = i - 1;
      tracking.edge = left;
      tracking.lower = left_of(s, i - 1) + 20;
      tracking.upper = right - 20;
    } else {
      RECT client;
      GetClientRect(window, &client);
      tracking.resized = i;
      tracking.edge = right;
      tracking.lower = left + 20;
      // The last column has no neighbour to stop at, so the client's right edge bounds it instead.
      tracking.upper = (i + 1 < s->count ? right + s->columns[i + 1]->width : client.right) - 20;
    }
    move_tracking_line(window, s, tracking.edge);
    return;
  }
  // A column with HCF_NOSORT is still recorded as pressed, so it can report a click, but it gets
  // no pressed look and therefore never becomes the sort column in button_up.
  tracking.pressed = hit.column;
  if (!(s->columns[hit.column]->flags & HCF_NOSORT)) {
    s->columns[hit.column]->flags |= HCF_PRESSED;
    InvalidateRect(window, nullptr, FALSE);
  }
}

void mouse_move(HWND window, HeadState* s, int x, int y) {
  if (!tracking.button_down) {
    // While the button is up, capture serves to notice the pointer leaving: outside the client
    // area it is given back, so that other windows receive the mouse again.
    if (!tracking.captured) return;
    RECT client;
    GetClientRect(window, &client);
    POINT point{x, y};
    if (!PtInRect(&client, point)) {
      tracking.captured = false;
      ReleaseCapture();
      return;
    }
    // Windows sends no WM_SETCURSOR while the mouse is captured, so the cursor shape is chosen
    // here on each move.
    Zone zone = hit_test(s, x).zone;
    SetCursor(zone == ZONE_LEFT || zone == ZONE_RIGHT ? resize_cursor : LoadCursor(nullptr, IDC_ARROW));
    return;
  }
  if (tracking.header != window) return;
  if (tracking.resizing) {
    move_tracking_line(window, s, clamp(x, tracking.lower, tracking.upper));
    return;
  }
  if (tracking.pressed < 0) return;
  HeadColumn* column = s->columns[tracking.pressed];
  if (column->flags & HCF_NOSORT) return;
  const int left = left_of(s, tracking.pressed);
  // Sliding off the pressed column lifts it and sliding back presses it again. Only x is compared,
  // so moving above or below the header keeps it pressed. The repaint is limited to real changes
  // of state.
  const bool inside = x >= left && x < left + column->width;
  const uint16_t flags = inside ? (column->flags | HCF_PRESSED) : (column->flags & ~HCF_PRESSED);
  if (flags != column->flags) {
    column->flags = flags;
    InvalidateRect(window, nullptr, FALSE);
  }
}

void button_up(HWND window, HeadState* s, int x) {
  if (!tracking.button_down || tracking.header != window) return;
  tracking.button_down = false;
  bool clicked = false;
  if (tracking.resizing) {
    move_tracking_line(window, s, 0);
    // The width changes by the distance between the clamped pointer and the starting edge. With
    // edge 100 and limits 20 to 160, a release at 130 adds 30 and a release at 200 adds 60. Just
    // this column's width changes, so the columns after it shift.
    const int moved = clamp(x, tracking.lower, tracking.upper) - tracking.edge;
    HeadColumn* column = s->columns[tracking.resized];
    column->width = static_cast<uint16_t>(column->width + moved);
    if (s->linked) InvalidateRect(s->linked, nullptr, TRUE);
  } else if (tracking.pressed >= 0) {
    clicked = hit_test(s, x).column == tracking.pressed;
  }
  // HCF_PRESSED decides the sort column: if the pointer had left the column, mouse_move has
  // cleared the flag and the sort stays. Clicking the current sort column again makes
  // previous_sort equal to sort, which lets a caller recognise a repeated click.
  for (int i = 0; i < s->count; ++i) {
    if (!(s->columns[i]->flags & HCF_PRESSED)) continue;
    s->columns[i]->flags &= ~HCF_PRESSED;
    s->previous_sort = s->sort;
    s->sort = static_cast<int16_t>(i);
  }
  tracking.resizing = false;
  tracking.pressed = -1;
  InvalidateRect(window, nullptr, TRUE);
  tracking.captured = false;
  ReleaseCapture();
  // The parent is told last, when the sort column and the tracking record are already up to date,
  // so its handler can query them. Nothing here touches the state after the call.
  if (clicked)
    SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), 0), reinterpret_cast<LPARAM>(window));
}

LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (kit_paint_message(window, message, wparam, headctrl_paint)) return 0;
  HeadState* s = headctrl_state(window);
  switch (message) {
    case WM_CREATE:
      s = static_cast<HeadState*>(std::calloc(1, sizeof(HeadState)));
      // Returning -1 makes the window creation fail, so a header does not exist without its state.
      if (!s) return -1;
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(s));
      return 0;
    case WM_DESTROY:
      if (s) {
        for (int i = 0; i < s->count; ++i) {
          std::free(s->columns[i]->title);
          std::free(s->columns[i]);
        }
        std::free(s);
        // Clearing the slot makes later messages to this window find a null state, which the
        // handlers test for, instead of freed memory.
        SetWindowLongPtrA(window, 0, 0);
      }
      if (tracking.header == window) tracking = Tracking{};
      return 0;
    case HCM_ADDCOLUMN: {
      if (!s || s->count >= kHeadMaxColumns) return 0;
      auto* column = static_cast<HeadColumn*>(std::calloc(1, sizeof(HeadColumn)));
      if (!column) return 0;
      const char* title = lparam ? reinterpret_cast<const char*>(lparam) : "";
      column->title = static_cast<char*>(std::malloc(std::strlen(title) + 1));
      if (!column->title) {
        std::free(column);
        return 0;
      }
      // The header keeps its own copy, so the caller's title may be a temporary. A null title was
      // turned into an empty one above.
      std::strcpy(column->title, title);
      // Taken as the signed number a caller means, then held to 16 bits.
      const LONG width = static_cast<LONG>(wparam);
      // A width of -5 is stored as 0 and 70000 as 65535.
      column->width = static_cast<uint16_t>(width < 0 ? 0 : width > UINT16_MAX ? UINT16_MAX : width);
      s->columns[s->count++] = column;
      InvalidateRect(window, nullptr, TRUE);
      return 1;
    }
    case HCM_GETCOLUMNPOS: {
      if (!valid(s, wparam) || !lparam) return 0;
      auto* out = reinterpret_cast<int32_t*>(lparam);
      out[0] = left_of(s, static_cast<int>(wparam));
      out[1] = s->columns[wparam]->width;
      return 1;
    }
    case HCM_SETCOLUMNFLAGS:
      if (!valid(s, wparam)) return 0;
      // This replaces all the flags, HCF_PRESSED included, so a caller has to pass the complete
      // set.
      s->columns[wparam]->flags = LOWORD(lparam);
      InvalidateRect(window, nullptr, TRUE);
      return 1;
    case HCM_SETCOLUMNWIDTH:
      // The record holds 16 bits: a wider width is refused, never cut.
      if (!valid(s, wparam) || lparam < 10 || lparam > UINT16_MAX) return 0;
      s->columns[wparam]->width = static_cast<uint16_t>(lparam);
      InvalidateRect(window, nullptr, TRUE);
      return 1;
    case HCM_SETLINKEDWINDOW:
      if (s) s->linked = reinterpret_cast<HWND>(wparam);
      return 0;
    case HCM_SORTCOLUMN: {
      if (!s) return 0;
      // The old column is returned even when the new one is out of range and ignored. The
      // zero-filled state makes column 0 the sort column at first.
      const int old = s->sort;
      if (wparam && lparam >= 0 && lparam < s->count) {
        s->previous_sort = s->sort;
        s->sort = static_cast<int16_t>(lparam);
        InvalidateRect(window, nullptr, TRUE);
      }
      return old;
    }
    case HCM_GETPREVSORTCOLUMN: return s ? s->previous_sort : 0;
    case WM_ERASEBKGND: return 1;  // the paint fills everything
    case WM_SETCURSOR:
      // The first pointer contact takes the capture, after which mouse_move picks the cursor and
      // detects the pointer leaving.
      if (!tracking.captured) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        SetCapture(window);
        tracking.captured = true;
      }
      return TRUE;
    case WM_MOUSEMOVE:
      // The coordinates are signed: under capture the pointer can be left of or above the header,
      // where 0xFFFB means -5.
      if (s) mouse_move(window, s, static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      return 0;
    case WM_LBUTTONDOWN:
      if (s) button_down(window, s, static_cast<short>(LOWORD(lparam)));
      return 0;
    case WM_LBUTTONUP:
      if (s) button_up(window, s, static_cast<short>(LOWORD(lparam)));
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window while hovering lets the next WM_SETCURSOR take it
      // again. During a press the flag stays set until button_up.
      if (reinterpret_cast<HWND>(lparam) != window && !tracking.button_down) tracking.captured = false;
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

extern "C" LRESULT WINAPI headctrl_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("headctrl_proc", LRESULT(0), [&] { return handle(window, message, wparam, lparam); });
}

BOOL register_headctrl_class(HINSTANCE instance) {
  std::snprintf(kit_headctrl_class, sizeof kit_headctrl_class, "HEADCTRL_ZT%lX", GetTickCount());
  resize_cursor = LoadCursorA(instance, "RSZ");
  if (!resize_cursor) resize_cursor = LoadCursor(nullptr, IDC_SIZEWE);
  WNDCLASSA wc{};
  // The button filling the space after the last column depends on the client size, so a resize
  // must redraw everything.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = headctrl_proc;
  wc.cbWndExtra = 4;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kit_headctrl_class;
  kit_instance = instance;
  return RegisterClassA(&wc) != 0;
}

void unregister_headctrl_class(HINSTANCE instance) {
  UnregisterClassA(kit_headctrl_class, instance);
  // This releases the cached bold font and forgets the header font, which itself is not deleted.
  headctrl_set_font(nullptr);
}

// Creates the header as a sibling of the control, on the same rectangle in the dialog. A null text
// takes over the control's own, which becomes the window text; the painter draws the column titles
// and not this text.
HWND create_headctrl_over(HWND control, HWND dialog, int id, const char* text) {
  char own[136] = {};
  if (text) std::snprintf(own, sizeof own, "%s", text);
  else GetWindowTextA(control, own, sizeof own);  // at most 135 characters
  RECT rect;
  rect_over_control(control, dialog, &rect);
  return CreateWindowExA(0, kit_headctrl_class, own, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, dialog,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), kit_instance, nullptr);
}

HWND create_headctrl_from_item(HWND dialog, int item, int new_id) {
  HWND control = GetDlgItem(dialog, item);
  return control ? create_headctrl_over(control, dialog, new_id, nullptr) : nullptr;
}
