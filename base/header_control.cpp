#include "base/header_control.h"

#include <array>
#include <memory>
#include <string>

#include "base/colour_tools.h"
#include "base/controls_internal.h"
#include "base/draw_tools.h"
#include "base/edge_lines.h"
#include "base/frame3.h"
#include "base/tools_settings.h"
#include "base/win_handles.h"
#include "base/window_classes.h"
#include "base/window_rects.h"
#include "boundary/guard.h"

namespace {

constexpr int PLACEHOLDER_TEXT = 135;  // 134 characters
constexpr int16_t HEADER_STYLE_GRADIENT = 0x0001;

struct HeaderColumn {
  int16_t flags = 0;
  int16_t width = 0;
  int16_t default_width = 0;
  std::string title;
};

struct HeaderState {
  int16_t style = HEADER_STYLE_GRADIENT;
  int16_t count = 0;
  int16_t sort = 0;
  int16_t previous_sort = 0;
  int32_t line_x = 0;  // screen x of the tracking line drawn, 0 for none
  HWND linked = nullptr;
  std::array<std::unique_ptr<HeaderColumn>, HEADER_MAX_COLUMNS> columns;
};

// One header at a time is clicked or resized: the mouse is captured.
enum class Action { none, resize, click };
struct Tracking {
  HWND header = nullptr;
  bool captured = false;
  bool button_down = false;
  Action action = Action::none;
  POINT down{};
  int column = -1;
  int zone = 0;
  int border = 0;         // client x of the border when the button went down
  int low = 0, high = 0;  // where the border may go
  int offset = 0;         // pointer less border
};
Tracking tracking;

HFONT header_font = nullptr;
BoldFont bold_header_font;
HCURSOR resize_cursor = nullptr;

int column_left(const HeaderState& s, int column) {
  int left = 0;
  for (int i = 0; i < column && i < s.count; ++i) left += s.columns[i]->width;
  return left;
}

void repaint(HWND header) {
  InvalidateRect(header, nullptr, TRUE);
  UpdateWindow(header);
}

void set_width(HeaderState& s, WPARAM column, LPARAM width) {
  if (column < static_cast<WPARAM>(s.count) && width >= HEADER_MIN_WIDTH && width <= INT16_MAX)
    s.columns[column]->width = static_cast<int16_t>(width);
}

// The dotted XOR line over the linked window at screen x; drawn twice at
// one place it leaves the window as it was.
void xor_line(HWND linked, int screen_x) {
  if (!linked) return;
  POINT at{screen_x, 0};
  ScreenToClient(linked, &at);
  RECT client;
  GetClientRect(linked, &client);
  HDC dc = GetDC(linked);
  if (!dc) return;
  {
    GdiObject<HPEN> pen(CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNFACE)));
    SelectedObject selected(dc, pen.get());
    const int old_rop = SetROP2(dc, R2_XORPEN);
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, at.x, 1, nullptr);
    LineTo(dc, at.x, client.bottom);
    SetBkMode(dc, old_mode);
    SetROP2(dc, old_rop);
  }
  ReleaseDC(linked, dc);
}

constexpr int NO_LINE = INT32_MIN;

// Removes the line drawn and draws it at the client x (none for NO_LINE).
void move_line(HWND header, HeaderState& s, int client_x) {
  if (s.line_x) xor_line(s.linked, s.line_x);
  s.line_x = 0;
  if (client_x == NO_LINE) return;
  POINT at{client_x, 0};
  ClientToScreen(header, &at);
  s.line_x = at.x ? at.x : 1;  // 0 means no line
  xor_line(s.linked, s.line_x);
}

void end_tracking() {
  const bool captured = tracking.captured;
  HWND header = tracking.header;
  tracking = Tracking{};
  if (captured && GetCapture() == header) ReleaseCapture();
}

bool over_column(HWND header, const HeaderState& s, int column, POINT p) {
  RECT client;
  GetClientRect(header, &client);
  const int left = column_left(s, column);
  return column >= 0 && column < s.count && p.y >= client.top && p.y < client.bottom && p.x >= left &&
         p.x < left + s.columns[column]->width;
}

void set_pressed(HWND header, HeaderState& s, int column, bool pressed) {
  if (column < 0 || column >= s.count) return;
  HeaderColumn& c = *s.columns[column];
  if (c.flags & HCF_NO_SORT) pressed = false;
  const int16_t flags = pressed ? (c.flags | HCF_PRESSED) : (c.flags & ~HCF_PRESSED);
  if (flags == c.flags) return;
  c.flags = flags;
  repaint(header);
}

void button_down(HWND header, HeaderState& s, POINT p) {
  if (tracking.header != header) end_tracking();
  const bool had_capture = GetCapture() == header;
  int column = -1;
  const int zone = header_hit_test(header, p.x, &column, nullptr);
  tracking = Tracking{};
  tracking.header = header;
  tracking.button_down = true;
  tracking.down = p;
  tracking.column = column;
  tracking.zone = zone;
  if (!had_capture) SetCapture(header);
  tracking.captured = true;
  if (zone == HEADER_ZONE_LEFT || zone == HEADER_ZONE_RIGHT) {
    const int left = column_left(s, column), right = left + s.columns[column]->width;
    if (zone == HEADER_ZONE_RIGHT) {
      RECT client;
      GetClientRect(header, &client);
      tracking.border = right;
      tracking.low = left + HEADER_KEEP_WIDTH;
      tracking.high = column + 1 < s.count ? right + s.columns[column + 1]->width - HEADER_KEEP_WIDTH : client.right;
    } else {
      tracking.border = left;
      tracking.low = column_left(s, column - 1) + HEADER_KEEP_WIDTH;
      tracking.high = right - HEADER_KEEP_WIDTH;
    }
    tracking.offset = p.x - tracking.border;
    tracking.action = Action::resize;
    move_line(header, s, tracking.border);
  } else if (zone == HEADER_ZONE_NONE) {
    tracking.action = Action::click;
    set_pressed(header, s, column, true);
  }
}

void mouse_move(HWND header, HeaderState& s, POINT p) {
  if (tracking.header == header && tracking.button_down) {
    if (tracking.action == Action::resize) {
      const int border = p.x - tracking.offset;
      if (border >= tracking.low && border <= tracking.high) move_line(header, s, border);
    } else if (tracking.action == Action::click) {
      set_pressed(header, s, tracking.column, over_column(header, s, tracking.column, p));
    }
    return;
  }
  RECT client;
  GetClientRect(header, &client);
  if (PtInRect(&client, p)) {
    const int zone = header_hit_test(header, p.x, nullptr, nullptr);
    const bool resize = (zone == HEADER_ZONE_LEFT || zone == HEADER_ZONE_RIGHT) && resize_cursor;
    SetCursor(resize ? resize_cursor : LoadCursor(nullptr, IDC_ARROW));
  } else if (tracking.header == header) {
    end_tracking();
  }
}

void button_up(HWND header, HeaderState& s, POINT p) {
  if (tracking.header != header || !tracking.button_down) return;
  const Tracking done = tracking;
  if (done.action == Action::resize) {
    move_line(header, s, NO_LINE);
    int border = p.x - done.offset;
    border = border < done.low ? done.low : border > done.high ? done.high : border;
    const int column = done.zone == HEADER_ZONE_LEFT ? done.column - 1 : done.column;
    if (column >= 0 && column < s.count) {
      const int width = s.columns[column]->width + border - done.border;
      s.columns[column]->width = static_cast<int16_t>(width);
    }
    end_tracking();
    repaint(header);
    if (s.linked) InvalidateRect(s.linked, nullptr, TRUE);
    return;
  }
  end_tracking();
  if (done.action != Action::click || done.column < 0 || done.column >= s.count) return;
  const bool over = over_column(header, s, done.column, p);
  s.columns[done.column]->flags &= ~HCF_PRESSED;
  s.previous_sort = s.sort;
  s.sort = static_cast<int16_t>(done.column);
  repaint(header);
  if (over) send_command_to_parent(header);
}

void set_cursor(HWND header) {
  if (tracking.captured) return;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (find_caption_parent(header) && GetCurrentProcessId() == tools_process_id()) {
    tracking = Tracking{};
    tracking.header = header;
    tracking.captured = true;
    SetCapture(header);
  }
}

void paint(HWND header, const HeaderState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(header, &ps);
  RECT client;
  GetClientRect(header, &client);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  if (s.style & HEADER_STYLE_GRADIENT)
    fill_gradient_v(dc, &client, lighten_colour(window, 30), darken_colour(window, 30), 0);
  else fill_solid_rect(dc, client.left, client.top, client.right, client.bottom, window);
  const COLORREF old_text = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  int left = client.left;
  for (int i = 0; i < s.count; ++i) {
    const HeaderColumn& c = *s.columns[i];
    const RECT cell{left, client.top, left + c.width - 1, client.bottom};
    const bool pressed = (c.flags & HCF_PRESSED) != 0;
    draw_frame3_edge(dc, cell, pressed ? 0 : FRAME3_RAISED);
    const bool bold = i == s.sort && !(c.flags & HCF_NO_SORT);
    SelectedObject font(dc, bold ? bold_header_font.of(header_font) : header_font);
    RECT title = cell;
    if (pressed) OffsetRect(&title, 1, 1);
    draw_control_title(dc, title, c.title.c_str(), c.flags & (HCF_CENTRED | HCF_RIGHT));
    left += c.width;
  }
  if (left < client.right) draw_frame3_edge(dc, RECT{left, client.top, client.right, client.bottom}, FRAME3_RAISED);
  SetTextColor(dc, old_text);
  EndPaint(header, &ps);
}

POINT point_of(LPARAM lparam) { return POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))}; }

LRESULT message(HWND header, HeaderState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case HCM_ADDCOLUMN: {
      if (s.count >= HEADER_MAX_COLUMNS) return 0;
      auto column = std::make_unique<HeaderColumn>();
      column->width = column->default_width = static_cast<int16_t>(wparam);
      if (lparam) column->title = reinterpret_cast<const char*>(lparam);
      s.columns[s.count++] = std::move(column);
      InvalidateRect(header, nullptr, TRUE);
      return 1;
    }
    case HCM_GETCOLUMNPOS: {
      auto* out = reinterpret_cast<HeaderColumnPos*>(lparam);
      if (!out || wparam >= static_cast<WPARAM>(s.count)) return 0;
      out->left = column_left(s, static_cast<int>(wparam));
      out->width = s.columns[wparam]->width;
      return 1;
    }
    case HCM_SETCOLUMNFLAGS:
      if (wparam >= static_cast<WPARAM>(s.count)) return 0;
      s.columns[wparam]->flags = static_cast<int16_t>(lparam);
      return 1;
    case HCM_SETCOLUMNWIDTH: set_width(s, wparam, lparam); return 0;
    case HCM_SETLINKEDWINDOW: s.linked = reinterpret_cast<HWND>(wparam); return 0;
    case HCM_SORTCOLUMN: {
      const int sort = s.sort;
      if (wparam && lparam >= 0 && lparam < s.count) {
        s.previous_sort = s.sort;
        s.sort = static_cast<int16_t>(lparam);
        repaint(header);
      }
      return sort;
    }
    case HCM_GETPREVSORTCOLUMN: return s.previous_sort;
    case HCM_RESETWIDTH:
      for (int i = 0; i < s.count; ++i)
        if (static_cast<int>(wparam) == -1 || static_cast<WPARAM>(i) == wparam)
          set_width(s, i, s.columns[i]->default_width);
      repaint(header);
      return 0;
    case HCM_SETCOLUMNTITLE:
      if (wparam < static_cast<WPARAM>(s.count)) {
        s.columns[wparam]->title = lparam ? reinterpret_cast<const char*>(lparam) : "";
        repaint(header);
      }
      return 0;
    case WM_SETCURSOR: set_cursor(header); return TRUE;
    case WM_MOUSEMOVE: mouse_move(header, s, point_of(lparam)); return 0;
    case WM_LBUTTONDOWN: button_down(header, s, point_of(lparam)); return 0;
    case WM_LBUTTONUP: button_up(header, s, point_of(lparam)); return 0;
    case WM_CAPTURECHANGED:
      if (tracking.header == header && reinterpret_cast<HWND>(lparam) != header) {
        if (tracking.action == Action::resize) move_line(header, s, NO_LINE);
        set_pressed(header, s, tracking.column, false);
        tracking = Tracking{};
      }
      return 0;
    case WM_PAINT: paint(header, s); return 0;
    case WM_CREATE: return 0;
    case WM_DESTROY:
      if (tracking.header == header) end_tracking();
      return 0;
  }
  return DefWindowProcA(header, message, wparam, lparam);
}

LRESULT CALLBACK header_proc(HWND header, UINT msg, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("header_proc", LRESULT(0), [&] {
    return with_window_state<HeaderState>(header, msg, wparam, lparam, true,
                                          [&](HeaderState& s) { return message(header, s, msg, wparam, lparam); });
  });
}

}  // namespace

int register_header_class(HINSTANCE module) {
  WNDCLASSA wc = control_class(HEADER_CONTROL_CLASS, header_proc, module);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  const bool first = !base_class_instance(HEADER_CONTROL_CLASS);
  HINSTANCE registered = register_base_class(wc);
  if (!registered) return 0;
  if (first) {
    resize_cursor = LoadCursorA(registered, HEADER_RESIZE_CURSOR);
    if (tools_dialog_font()) header_font = tools_dialog_font();
  }
  return 1;
}

HWND create_header_from_placeholder(HWND placeholder, HWND dialog, int id, const char* text) {
  OverPlaceholder over;
  if (!over_placeholder(placeholder, dialog, LESS_FRAME_UNLESS_CHILD, text, PLACEHOLDER_TEXT, &over) ||
      !register_header_class(nullptr))
    return nullptr;
  const RECT& r = over.rect;
  return CreateWindowExA(0, HEADER_CONTROL_CLASS, over.text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         base_class_instance(HEADER_CONTROL_CLASS), nullptr);
}

HWND create_header_over_item(HWND dialog, int item, int id) {
  return create_header_from_placeholder(dialog_item(dialog, item), dialog, id, nullptr);
}

HFONT set_header_font(HFONT font) {
  HFONT previous = header_font;
  header_font = font;
  return previous;
}

int header_hit_test(HWND control, int x, int* column, RECT* rect) {
  const HeaderState* s = window_state<HeaderState>(control);
  if (!s) return -1;
  int left = 0, i = 0;
  for (; i < s->count; ++i) {
    if (x >= left && x < left + s->columns[i]->width) break;
    left += s->columns[i]->width;
  }
  if (i == s->count) return -1;
  const HeaderColumn& c = *s->columns[i];
  if (column) *column = i;
  if (rect) {
    RECT client;
    GetClientRect(control, &client);
    *rect = RECT{left, client.top, left + c.width, client.bottom};
  }
  if (c.flags & HCF_FIXED) return HEADER_ZONE_NONE;
  if (x - left > HEADER_RESIZE_ZONE - 1) {
    const bool next_resizable = i + 1 == s->count || !(s->columns[i + 1]->flags & HCF_FIXED);
    return left + c.width - x < HEADER_RESIZE_ZONE && next_resizable ? HEADER_ZONE_RIGHT : HEADER_ZONE_NONE;
  }
  return i > 0 && !(s->columns[i - 1]->flags & HCF_FIXED) ? HEADER_ZONE_LEFT : HEADER_ZONE_NONE;
}
