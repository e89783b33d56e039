#include "base/tab_control.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "base/colour_tools.h"
#include "base/controls_internal.h"
#include "base/draw_tools.h"
#include "base/edge_lines.h"
#include "base/tools_settings.h"
#include "base/win_handles.h"
#include "base/window_classes.h"
#include "base/window_rects.h"
#include "boundary/guard.h"

namespace {

constexpr int PLACEHOLDER_TEXT = 135;  // 134 characters

struct TabItem {
  uint16_t flags = 0;
  uint16_t value = 0;
  std::string text;
};

struct TabState {
  int style = 0;
  int count = 0;
  int current = 0;
  int width = TAB_START_WIDTH;
  int offset = 0;
  bool repaint_guard = false;
  std::array<std::unique_ptr<TabItem>, TAB_MAX> tabs;
};

HFONT tab_font = nullptr;
BoldFont bold_tab_font;

HFONT title_font(const TabState& s) { return (s.style & TAB_PLAIN) ? tab_font : bold_tab_font.of(tab_font); }

int text_width(HFONT font, const char* text) {
  ScreenDC screen;
  SelectedObject selected(screen, font);
  SIZE size{};
  GetTextExtentPoint32A(screen, text, static_cast<int>(std::strlen(text)), &size);
  return size.cx;
}

void repaint(HWND control) {
  InvalidateRect(control, nullptr, TRUE);
  UpdateWindow(control);
}

LRESULT add_tab(HWND control, TabState& s, WPARAM wparam, LPARAM lparam) {
  const char* text = reinterpret_cast<const char*>(lparam);
  if (!text) {
    s.offset = static_cast<int>(wparam);
    return 0;
  }
  if (s.count >= TAB_MAX) return 0;
  auto item = std::make_unique<TabItem>();
  item->value = static_cast<uint16_t>(wparam);
  item->text = text;
  const int width = text_width(title_font(s), text);
  if (s.width < width) s.width = width + ((s.style & TAB_PLAIN) ? 16 : 10);
  s.tabs[s.count++] = std::move(item);
  InvalidateRect(control, nullptr, TRUE);
  return 1;
}

// Tab i as painted, the current one not yet enlarged.
RECT tab_rect(const RECT& client, const TabState& s, int i) {
  const int left = client.left + s.offset + 3 + i * s.width;
  return RECT{left, client.top + 2, left + s.width - 1, client.bottom};
}

// Rounded top corners: white left and top lines, the shadow inside the
// black right edge.
void draw_tab_edge(HDC dc, const RECT& r) {
  const COLORREF white = nearest_white(dc), black = nearest_black(dc);
  fill_solid_rect(dc, r.left, r.top + 1, r.left + 1, r.bottom, white);
  fill_solid_rect(dc, r.left + 1, r.top + 1, r.left + 2, r.top + 2, white);
  fill_solid_rect(dc, r.left + 2, r.top, r.right - 3, r.top + 1, white);
  fill_solid_rect(dc, r.right - 2, r.top + 1, r.right - 1, r.bottom, GetSysColor(COLOR_BTNSHADOW));
  fill_solid_rect(dc, r.right - 2, r.top + 1, r.right - 1, r.top + 2, black);
  fill_solid_rect(dc, r.right - 1, r.top + 2, r.right, r.bottom, black);
}

void draw_tab(HDC dc, const TabState& s, const TabItem& item, const RECT& r, bool current, bool enabled) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (current) {
    if (s.style & TAB_GRADIENT) fill_gradient_v(dc, &r, lighten_colour(face, 20), darken_colour(face, 15), 0);
    else fill_solid_rect(dc, r.left, r.top, r.right, r.bottom, face);
  } else if (s.style & TAB_GRADIENT) {
    fill_gradient_v(dc, &r, darken_colour(face, 25), lighten_colour(face, 25), 0);
  }
  draw_tab_edge(dc, r);
  const bool grey = (item.flags & TABF_GREYED) || !enabled;
  SetTextColor(dc, GetSysColor(grey ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
  SelectedObject font(dc, current ? title_font(s) : tab_font);
  draw_control_title(dc, r, item.text.c_str(), item.flags & (TABF_CENTRED | TABF_RIGHT));
}

void paint(HWND control, TabState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(control, &ps);
  if (!s.repaint_guard) {
    RECT client;
    GetClientRect(control, &client);
    const bool enabled = IsWindowEnabled(control) != FALSE;
    const COLORREF old_text = GetTextColor(dc);
    RECT current{};
    for (int i = 0; i < s.count; ++i) {
      const RECT r = tab_rect(client, s, i);
      if (i == s.current) {
        current = RECT{r.left - 3, client.top, r.right + 2, client.bottom};
        continue;
      }
      draw_tab(dc, s, *s.tabs[i], r, false, enabled);
    }
    if (s.current < s.count) draw_tab(dc, s, *s.tabs[s.current], current, true, enabled);
    // The baseline, open under the current tab.
    const COLORREF white = nearest_white(dc);
    const int y = client.bottom - 1;
    if (s.current < s.count) {
      fill_solid_rect(dc, client.left, y, current.left, y + 1, white);
      fill_solid_rect(dc, current.right, y, client.right, y + 1, white);
    } else {
      fill_solid_rect(dc, client.left, y, client.right, y + 1, white);
    }
    SetTextColor(dc, old_text);
  }
  EndPaint(control, &ps);
}

// The parent paints under a transparent strip: its own parent when its
// class has no background brush.
bool erase_through_parent(HWND control, TabState& s, HDC dc) {
  HWND parent = GetParent(control);
  if (parent && !GetClassLongPtrA(parent, GCLP_HBRBACKGROUND)) parent = GetParent(parent);
  if (!parent) return true;
  RECT area;
  if (GetClipBox(dc, &area) == NULLREGION || IsRectEmpty(&area)) GetClientRect(control, &area);
  MapWindowPoints(control, parent, reinterpret_cast<POINT*>(&area), 2);
  s.repaint_guard = true;
  RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW);
  s.repaint_guard = false;
  return true;
}

void erase(HWND control, TabState& s, HDC dc) {
  if (s.style & TAB_TRANSPARENT) {
    erase_through_parent(control, s, dc);
    return;
  }
  RECT client;
  GetClientRect(control, &client);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (s.style & TAB_GRADIENT) fill_gradient_v(dc, &client, darken_colour(face, 20), lighten_colour(face, 30), 0);
  else fill_solid_rect(dc, client.left, client.top, client.right, client.bottom, face);
}

LRESULT tab_message(HWND control, TabState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case TAB_ADD: return add_tab(control, s, wparam, lparam);
    case TAB_SETFLAGS:
      if (wparam == TAB_STYLE_INDEX) {
        s.style = static_cast<int>(lparam);
        return 1;
      }
      if (wparam >= static_cast<WPARAM>(s.count)) return 0;
      s.tabs[wparam]->flags = static_cast<uint16_t>(lparam);
      repaint(control);
      return 1;
    case TAB_CURRENT: {
      const int current = s.current;
      if (wparam && lparam >= 0 && lparam < s.count) {
        s.current = static_cast<int>(lparam);
        repaint(control);
      }
      return current;
    }
    case TAB_GETFLAGS:
      if (wparam == TAB_STYLE_INDEX) return s.style;
      return wparam < static_cast<WPARAM>(s.count) ? s.tabs[wparam]->flags : 0;
    case WM_LBUTTONDOWN: {
      int index = 0;
      if (tab_hit_test(control, static_cast<short>(LOWORD(lparam)), &index) != 0) return 0;
      if (index >= s.count || (s.tabs[index]->flags & (TABF_LOCKED | TABF_GREYED))) return 0;
      s.current = index;
      repaint(control);
      send_command_to_parent(control);
      return 0;
    }
    case WM_PAINT: paint(control, s); return 0;
    case WM_ERASEBKGND: erase(control, s, reinterpret_cast<HDC>(wparam)); return 1;
    case WM_SETCURSOR: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return TRUE;
    case WM_ENABLE: InvalidateRect(control, nullptr, TRUE); return 0;
    case WM_CREATE:
    case WM_DESTROY: return 0;
  }
  return DefWindowProcA(control, message, wparam, lparam);
}

LRESULT CALLBACK tab_proc(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("tab_proc", LRESULT(0), [&] {
    return with_window_state<TabState>(control, message, wparam, lparam, true,
                                       [&](TabState& s) { return tab_message(control, s, message, wparam, lparam); });
  });
}

}  // namespace

int register_tab_control(HINSTANCE module) {
  const WNDCLASSA wc = control_class(TAB_CONTROL_CLASS, tab_proc, module);
  const bool first = !base_class_instance(TAB_CONTROL_CLASS);
  if (!register_base_class(wc)) return 0;
  if (first && tools_dialog_font()) tab_font = tools_dialog_font();
  return 1;
}

namespace {

HWND create_tab_window(DWORD ex_style, HWND parent, const RECT& r, int id, const char* text, int style) {
  if (!text || !register_tab_control(nullptr)) return nullptr;
  HWND control = CreateWindowExA(
      ex_style, TAB_CONTROL_CLASS, text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top,
      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), base_class_instance(TAB_CONTROL_CLASS), nullptr);
  if (control) SendMessageA(control, TAB_SETFLAGS, TAB_STYLE_INDEX, style);
  return control;
}

}  // namespace

HWND create_tab_control(HWND parent, const RECT* rect, int id, const char* text, int style) {
  return rect ? create_tab_window(0, parent, *rect, id, text, style) : nullptr;
}

HWND create_tab_from_placeholder(HWND placeholder, HWND dialog, int id, const char* text, int style) {
  OverPlaceholder over;
  if (!over_placeholder(placeholder, dialog, LESS_FRAME_UNLESS_CHILD, text, PLACEHOLDER_TEXT, &over)) return nullptr;
  return create_tab_window(WS_EX_TRANSPARENT, dialog, over.rect, id, over.text, style);
}

HWND create_tab_over_item(HWND dialog, int item, int id) {
  return create_tab_from_placeholder(dialog_item(dialog, item), dialog, id, nullptr, 0);
}

HFONT set_tab_font(HFONT font) {
  HFONT previous = tab_font;
  tab_font = font;
  return previous;
}

int tab_control_height(HDC dc) {
  TEXTMETRICA metrics{};
  if (dc) {
    GetTextMetricsA(dc, &metrics);
  } else {
    ScreenDC screen;
    GetTextMetricsA(screen, &metrics);
  }
  return metrics.tmHeight + metrics.tmExternalLeading + 8;
}

int tab_hit_test(HWND control, int x, int* index) {
  const TabState* s = window_state<TabState>(control);
  if (!s || s->width <= 0) return -1;
  const int relative = x - s->offset;
  const int i = relative < 0 ? 0 : relative / s->width;
  if (i >= s->count) return -1;
  if (index) *index = i;
  return 0;
}
