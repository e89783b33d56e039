/*
 * Implements a static text control whose window text at creation is a specification of font,
 * alignment and text. WM_CREATE parses it into a Stxt kept behind the window, and WM_NCDESTROY
 * frees it. STXT_SETSPEC replaces everything, while WM_SETTEXT changes the text alone and keeps
 * font and flags. Both end in set_text, which invalidates the window, and paint draws the stored
 * lines in the stored font.
 */
#include "forms/cardra32/stxt.h"

#include <string>

#include "base/win_handles.h"
#include "boundary/guard.h"
#include "forms/cardra32/stxt_layout.h"
#include "forms/ctlkit/kit_window.h"

namespace {

// What a control holds, behind its 4 window-extra bytes.
struct Stxt {
  StxtSpec spec;
  GdiObject<HFONT> font;
};

// Null before WM_CREATE and after WM_NCDESTROY, so callers have to test it.
Stxt* stxt_of(HWND window) { return reinterpret_cast<Stxt*>(GetWindowLongPtrA(window, 0)); }

HFONT create_font(const StxtSpec& spec) {
  ScreenDC screen;
  const unsigned flags = spec.flags;
  return CreateFontA(stxt_font_height(spec.points, GetDeviceCaps(screen, LOGPIXELSY)), 0, 0, 0,
                     flags & STXT_BOLD ? FW_BOLD : FW_NORMAL, flags & STXT_ITALIC ? TRUE : FALSE, FALSE, FALSE,
                     flags & STXT_OEM ? OEM_CHARSET : ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, flags & STXT_FIXED_PITCH ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE,
                     spec.face.c_str());
}

// The window text is the shown text, so that the usual calls read it.
void set_text(HWND window, Stxt& stxt, const char* text) {
  stxt.spec.text = text ? text : "";
  // Goes straight to DefWindowProcA: sending WM_SETTEXT to the window would come back through
  // handle into this function.
  DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(stxt.spec.text.c_str()));
  InvalidateRect(window, nullptr, TRUE);
}

void set_spec(HWND window, Stxt& stxt, const char* spec) {
  stxt.spec = stxt_parse_spec(spec);
  stxt.font.reset(create_font(stxt.spec));
  // set_text assigns to spec.text, so it is given a copy and not a pointer into the very string it
  // overwrites.
  const std::string text = stxt.spec.text;
  set_text(window, stxt, text.c_str());
}

void paint(HWND window, HDC dc) {
  Stxt* stxt = stxt_of(window);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (!stxt) return;
  // Falls back to the system font when CreateFontA gave none. The font is selected before the
  // metrics are read, since the line height depends on it.
  SelectedObject font(dc, stxt->font.get() ? stxt->font.get() : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  const unsigned flags = stxt->spec.flags;
  // Centring wins when both alignment flags are set.
  const UINT align = flags & STXT_CENTRED ? DT_CENTER : flags & STXT_RIGHT ? DT_RIGHT : DT_LEFT;
  const int line_height = metrics.tmHeight + metrics.tmExternalLeading;
  const std::string& text = stxt->spec.text;
  for (const StxtLine& line : stxt_lines(text, flags, line_height, client.bottom)) {
    // Each line gets a box one line high: with a top of 32 and a height of 16 it spans 32 to 48.
    // The explicit length lets all lines be drawn out of the one string, and DT_NOPREFIX shows "&"
    // as itself.
    RECT box{client.left, line.top, client.right, line.top + line_height};
    DrawTextA(dc, text.c_str() + line.begin, static_cast<int>(line.length), &box,
              align | DT_SINGLELINE | DT_NOPREFIX | DT_TOP);
  }
}

LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (kit_paint_message(window, message, wparam, paint)) return 0;
  Stxt* stxt = stxt_of(window);
  switch (message) {
    case WM_CREATE: {
      auto* created = new Stxt;
      // Stored before the specification is parsed, so WM_NCDESTROY finds the object to delete even
      // if set_spec does not finish.
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(created));
      set_spec(window, *created, reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpszName);
      return 0;
    }
    case WM_NCDESTROY:
      // The slot is cleared before the delete so that no later message finds a dangling pointer.
      SetWindowLongPtrA(window, 0, 0);
      delete stxt;
      break;
    case WM_SETTEXT:
      if (!stxt) break;
      set_text(window, *stxt, reinterpret_cast<const char*>(lparam));
      return TRUE;
    case STXT_SETSPEC:
      if (stxt) set_spec(window, *stxt, reinterpret_cast<const char*>(lparam));
      return 0;
    case WM_GETFONT: return stxt ? reinterpret_cast<LRESULT>(stxt->font.get()) : 0;
    case WM_SETFONT:  // the specification's font stays
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

extern "C" LRESULT WINAPI stxt_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("stxt_proc", LRESULT(0), [&] { return handle(window, message, wparam, lparam); });
}

bool stxt_register(HINSTANCE instance) {
  WNDCLASSA wc{};
  // A change of size redraws the whole control, because alignment depends on its width and the
  // line layout takes its height.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = stxt_proc;
  wc.cbWndExtra = 4;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kStxtClass;
  return RegisterClassA(&wc) != 0;
}

void stxt_unregister(HINSTANCE instance) { UnregisterClassA(kStxtClass, instance); }
