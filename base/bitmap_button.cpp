/*
 * Implements the push button's window procedure, its creation calls and the settings its buttons
 * share. Creation registers the class, hands the module over in the library state, and WM_CREATE
 * parses the window text into the button's own state. Hovering starts at WM_SETCURSOR, which
 * captures the mouse and starts the tip timer; a move outside, a release, a key or a lost capture
 * ends it. At most one button is hot at a time, recorded in the shared library state, so a path
 * that ends hovering must clear both that record and the button's own flag. State changes only
 * invalidate the window, and WM_PAINT does the drawing.
 */
#include "base/bitmap_button.h"

#include <cstddef>
#include <cstring>

#include "base/button_internal.h"
#include "base/controls_internal.h"
#include "base/file_tools.h"
#include "base/freeimage_loader.h"
#include "base/tools_settings.h"
#include "base/window_classes.h"
#include "base/window_rects.h"
#include "boundary/guard.h"

namespace {

constexpr int CREATE_ATTEMPTS = 10;
constexpr DWORD CREATE_PAUSE_MS = 2;
constexpr int PLACEHOLDER_TEXT = 136;  // 135 characters
constexpr int IMAGE_FOLDER_MAX = 255;

DWORD tick_now() { return GetTickCount(); }
void start_system_timer(HWND button, UINT_PTR id, UINT milliseconds) { SetTimer(button, id, milliseconds, nullptr); }

// The flag lets a transparent button ask its parent for a new background even if it already did so
// in the current tick; plain invalidation would not get past that limit. No erase is asked for,
// since WM_ERASEBKGND draws nothing.
void repaint(HWND button) {
  if (ButtonState* s = button_state(button)) s->repaint_requested = true;
  InvalidateRect(button, nullptr, FALSE);
}

void notify(HWND button, UINT code, WPARAM wparam, LPARAM lparam) {
  SendMessageA(GetParent(button), code, wparam, lparam);
}

// The high word stays 0, which is BN_CLICKED, unless the split bit is added. Control 5 gives 0x5
// for a plain click and 0x1000005 for a release over the split zone, so a parent that compares the
// whole wParam sees two different commands.
WPARAM command_wparam(HWND button, bool split) {
  return MAKEWPARAM(GetDlgCtrlID(button), 0) | (split ? BUTTON_SPLIT_COMMAND : 0);
}

// The status-bar font of the system's non-client metrics; the record is
// 4 bytes shorter before major version 6.
HFONT status_bar_font() {
  NONCLIENTMETRICSA metrics{};
  const DWORD version = GetVersion();
  // The call rejects a size the running system does not know, so the size has to follow the system
  // version and not just the compiled structure.
  metrics.cbSize = LOBYTE(LOWORD(version)) >= 6 ? sizeof metrics : offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return nullptr;
  return CreateFontIndirectA(&metrics.lfStatusFont);
}

// A button may turn hot only while no other one is, and not straight after it was clicked or used
// by key; last_clicked is cleared when another button turns hot. BBS_HOT_ALWAYS skips only the
// test for an active captioned parent, not the tests before it.
bool hot_tracking_allowed(HWND button, const ButtonState& s) {
  ButtonLibrary& lib = button_library();
  if (lib.hot_button || button == lib.last_clicked) return false;
  if (GetCurrentProcessId() != tools_process_id()) return false;
  if (s.style & BBS_HOT_ALWAYS) return true;
  HWND captioned = find_caption_parent(button);
  return captioned && (captioned == GetForegroundWindow() || captioned == GetActiveWindow());
}

void begin_hot_tracking(HWND button, ButtonState& s) {
  ButtonLibrary& lib = button_library();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  lib.hot_button = button;
  lib.last_clicked = nullptr;
  s.hot = true;
  // With the capture, moves outside the button still arrive here, and that is how mouse_move
  // notices that the pointer has left.
  SetCapture(button);
  if (!(lib.tip_mode & BUTTON_TIP_OFF)) {
    // Moving along a row of buttons opens tips sooner. If the last button was left at tick 5000
    // and this one is entered at 5600, 600 is below 1000 and the wait is 200 ms. The unsigned
    // subtraction stays right when the tick count wraps.
    const bool quick = lib.left_once && lib.clock.now() - lib.left_tick < BUTTON_TIP_DELAY;
    lib.clock.start_timer(button, BUTTON_TIP_TIMER, quick ? BUTTON_TIP_QUICK_DELAY : BUTTON_TIP_DELAY);
  }
  notify(button, BBN_HOVER, 1, GetDlgCtrlID(button));
  if (s.style & BBS_SPLIT) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(button, &p);
    s.hover = over_split_zone(button, s, p) ? HOVER_SPLIT : 0;
  }
  repaint(button);
}

// Without the capture's release notice: the caller knows it ends.
void end_hot_tracking(HWND button, ButtonState& s) {
  ButtonLibrary& lib = button_library();
  KillTimer(button, BUTTON_TIP_TIMER);
  const bool was_hot = s.hot;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler acts only
  // on a hot button, so it does nothing here.
  s.hot = false;
  s.hover = 0;
  if (lib.hot_button == button) {
    lib.hot_button = nullptr;
    if (GetCapture() == button) ReleaseCapture();
  }
  // A button that was not hot is not repainted, so the message handlers can call this without
  // checking first.
  if (was_hot) repaint(button);
}

// Ends hovering when the pointer moves out, and tells the parent, which end_hot_tracking does not.
// A held push button is released without a command; a toggle button keeps BBS_PRESSED because
// there it is the checked state.
void pointer_left(HWND button, ButtonState& s) {
  ButtonLibrary& lib = button_library();
  end_hot_tracking(button, s);
  if (!(s.style & BBS_TOGGLE)) s.style &= ~BBS_PRESSED;
  hide_button_tip();
  notify(button, BBN_HOVER, 0, GetDlgCtrlID(button));
  // Starts the period in which the next button's tip opens after the quick delay.
  lib.left_tick = lib.clock.now();
  lib.left_once = true;
  repaint(button);
}

// The coordinates are signed 16-bit values. Under capture the pointer can be left of or above the
// button, and 0xFFFF must then read as -1, not 65535.
POINT point_of(LPARAM lparam) { return POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))}; }

bool inside_client(HWND button, POINT p) {
  RECT client;
  GetClientRect(button, &client);
  return PtInRect(&client, p) != FALSE;
}

// Empties one face, handle and picture both. A handle the caller owns is only forgotten, not
// deleted. Resetting the tried flag lets the picture be looked for again at the next paint.
void delete_face(ButtonState& s, bool disabled) {
  HBITMAP& handle = disabled ? s.disabled_bitmap : s.normal_bitmap;
  if (handle && !s.caller_owns_bitmaps) DeleteObject(handle);
  handle = nullptr;
  FIBITMAP*& picture = disabled ? s.disabled_picture : s.normal_picture;
  if (picture) {
    FreeImage_Unload(picture);
    picture = nullptr;
  }
  (disabled ? s.disabled_picture_tried : s.normal_picture_tried) = false;
}

// Takes the size from the normal face, loading it by id for the measurement when no handle is set.
// A dimension whose bit is missing keeps its present value; without a bitmap nothing changes and
// the answer is 0.
LRESULT size_to_bitmap(HWND button, ButtonState& s, WPARAM bits) {
  HBITMAP bitmap = s.normal_bitmap;
  bool loaded = false;
  if (!bitmap) {
    HDC dc = GetDC(button);
    bitmap = load_button_bitmap(s, s.bitmap_id, MISSING_HICOLOUR_NORMAL, dc);
    ReleaseDC(button, dc);
    loaded = bitmap != nullptr;
  }
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return 0;
  // The size has already been copied to info, so the temporary bitmap can go; a handle held in the
  // state is left alone.
  if (loaded) DeleteObject(bitmap);
  RECT window;
  GetWindowRect(button, &window);
  int width = window.right - window.left, height = window.bottom - window.top;
  // The split zone lies beside the face, so a 32-pixel bitmap on a split button gives a width of
  // 44.
  if (bits & 0x1) width = info.bmWidth + ((s.style & BBS_SPLIT) ? BUTTON_SPLIT_ZONE : 0);
  if (bits & 0x2) height = info.bmHeight;
  SetWindowPos(button, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}

// Deletion comes first so that it hits the old face and not the new one. Without BBSB_DELETE an
// old handle is replaced but not deleted. Painting prefers a handle to an id, so a new id shows
// only once the handle is gone, as when both bits are given.
LRESULT set_bitmap(HWND button, ButtonState& s, WPARAM bits, LPARAM value) {
  const bool disabled = (bits & BBSB_DISABLED) != 0;
  if (bits & BBSB_DELETE) delete_face(s, disabled);
  if (bits & BBSB_ID) {
    (disabled ? s.disabled_bitmap_id : s.bitmap_id) = static_cast<int32_t>(value);
  } else {
    (disabled ? s.disabled_bitmap : s.normal_bitmap) = reinterpret_cast<HBITMAP>(value);
  }
  // The new face may have high-colour variants where the old one had none; load_button_bitmap does
  // not look for a variant while its bit is set.
  s.missing &= ~(MISSING_HICOLOUR_NORMAL | MISSING_HICOLOUR_HOT | MISSING_HICOLOUR_DISABLED);
  repaint(button);
  return 1;
}

// Parses the stored window text again. WM_SETTEXT changes only the label and never reaches that
// text, so a label set later is replaced by the one from the specification.
LRESULT respec(HWND button, ButtonState& s) {
  hide_button_tip();
  char text[BUTTON_SPEC_MAX + 1];
  // The window text itself: WM_GETTEXT answers with the label.
  DefWindowProcA(button, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  apply_button_spec(s, text);
  repaint(button);
  return 1;
}

// Follows WM_GETTEXT: size counts the closing zero, the result does not. "Open" with size 3 gives
// "Op" and returns 2.
LRESULT copy_label(const ButtonState& s, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  const size_t length = std::strlen(s.label);
  if (!out || size == 0) return 0;
  const size_t n = length < size ? length : size - 1;
  std::memcpy(out, s.label, n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

// Needed only while this button is hot. The split highlight is repainted just when the pointer
// crosses the zone's edge, not at each move.
void mouse_move(HWND button, ButtonState& s, POINT p) {
  if (!s.hot || button_library().hot_button != button) return;
  if (!inside_client(button, p)) {
    pointer_left(button, s);
    return;
  }
  if (s.style & BBS_SPLIT) {
    const uint32_t hover = over_split_zone(button, s, p) ? HOVER_SPLIT : 0;
    if (hover != s.hover) {
      s.hover = hover;
      repaint(button);
    }
  }
}

// A toggle button acts on the press, a plain one on the release. An inert button still drops its
// tip and reports the press through BBN_HOVER, but changes no state.
void button_down(HWND button, ButtonState& s) {
  ButtonLibrary& lib = button_library();
  hide_button_tip();
  notify(button, BBN_HOVER, 0, GetDlgCtrlID(button));
  KillTimer(button, BUTTON_TIP_TIMER);
  // Keeps the button from turning hot again under a resting pointer after the release.
  lib.last_clicked = button;
  if (!(s.style & BBS_INERT)) {
    if (s.style & BBS_TOGGLE) {
      s.style ^= BBS_PRESSED;
      // Posted, not sent, so the parent's handler runs after this press has been dealt with and
      // the new state is in place.
      PostMessageA(GetParent(button), WM_COMMAND, command_wparam(button, false), reinterpret_cast<LPARAM>(button));
    } else {
      s.style |= BBS_PRESSED;
    }
  }
  repaint(button);
}

// Finishes a plain click. BBS_PRESSED is missing when the press began elsewhere or pointer_left
// cleared it, and then no command is sent. A release outside the client area also sends none.
void button_up(HWND button, ButtonState& s, POINT p) {
  if (s.style & (BBS_TOGGLE | BBS_INERT)) return;
  end_hot_tracking(button, s);
  if (!(s.style & BBS_PRESSED)) return;
  s.style &= ~BBS_PRESSED;
  repaint(button);
  if (!inside_client(button, p)) return;
  const bool split = (s.style & BBS_SPLIT) && over_split_zone(button, s, p);
  // The last step, because the parent's handler runs inside this call and may change the button; s
  // is not used after it.
  SendMessageA(GetParent(button), WM_COMMAND, command_wparam(button, split), reinterpret_cast<LPARAM>(button));
}

LRESULT button_message(HWND button, ButtonState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case BBM_HIDETIP: hide_button_tip(); return 0;
    case BBM_SETMODULE: s.module = reinterpret_cast<HINSTANCE>(lparam); return 1;
    case BBM_KEEPBITMAPS: s.caller_owns_bitmaps = lparam != 0; return 1;
    case BBM_SIZETOBITMAP: return size_to_bitmap(button, s, wparam);
    case BBM_SETCHECK:
      if (!(s.style & BBS_TOGGLE)) return 0;
      // Sets the state without WM_COMMAND, so a parent can call it from its own command handler
      // without starting a loop.
      s.style = wparam ? (s.style | BBS_PRESSED) : (s.style & ~BBS_PRESSED);
      repaint(button);
      return 1;
    case BBM_GETCHECK: return (s.style & BBS_TOGGLE) && (s.style & BBS_PRESSED) ? 1 : 0;
    case BBM_SETCOLOR:
      s.colour = static_cast<COLORREF>(lparam);
      repaint(button);
      return 1;
    case BBM_SETUSER1: s.user1 = lparam; return 1;
    case BBM_GETUSER1: return s.user1;
    case BBM_SETUSER2: s.user2 = lparam; return 1;
    case BBM_GETUSER2: return s.user2;
    case BBM_SETTIPID: {
      const int32_t previous = s.tip_id;
      s.tip_id = static_cast<int32_t>(lparam);
      return previous;
    }
    case BBM_SETBACKMODE:
      s.back_mode = static_cast<int32_t>(wparam);
      repaint(button);
      return 1;
    case BBM_SETPNGPATH:
      // The kept pictures come from the old path and have to go before the new one is stored.
      free_button_pictures(s);
      if (lparam) {
        s.picture_path = reinterpret_cast<const char*>(lparam);
        s.style |= BBS_PICTURES;
      } else {
        s.picture_path.clear();
      }
      repaint(button);
      return 1;
    case BBM_RESPEC: return respec(button, s);
    case BBM_SETBITMAP: return set_bitmap(button, s, wparam, lparam);
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lparam);
      const size_t n = text ? strnlen(text, sizeof s.label - 1) : 0;
      std::memcpy(s.label, text ? text : "", n);
      s.label[n] = 0;
      repaint(button);
      return TRUE;
    }
    case WM_GETTEXT: return copy_label(s, wparam, lparam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(std::strlen(s.label));
    // Asks a dialog to pass characters on, so that WM_CHAR below sees the space bar and the keys
    // reported by BBN_CHAR.
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_WANTCHARS;
    // Hovering begins here, since this message arrives whenever the pointer moves over the button
    // with no capture set. TRUE stops further processing, which could change the cursor again.
    case WM_SETCURSOR:
      if (hot_tracking_allowed(button, s)) begin_hot_tracking(button, s);
      else SetCursor(LoadCursor(nullptr, IDC_ARROW));
      return TRUE;
    case WM_MOUSEMOVE: mouse_move(button, s, point_of(lparam)); return 0;
    case WM_LBUTTONDOWN: button_down(button, s); return 0;
    case WM_LBUTTONUP: button_up(button, s, point_of(lparam)); return 0;
    case WM_RBUTTONDOWN:
      hide_button_tip();
      SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
      end_hot_tracking(button, s);
      notify(button, BBN_RCLICK, reinterpret_cast<WPARAM>(button), lparam);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      end_hot_tracking(button, s);
      // Keyboard use counts as a click here: the button does not light up again just because the
      // pointer rests on it.
      button_library().last_clicked = button;
      return DefWindowProcA(button, message, wparam, lparam);
    case WM_CHAR:
      end_hot_tracking(button, s);
      button_library().last_clicked = button;
      if (wparam == ' ')
        SendMessageA(GetParent(button), WM_COMMAND, command_wparam(button, false), reinterpret_cast<LPARAM>(button));
      else notify(button, BBN_CHAR, wparam, lparam);
      return 0;
    case WM_CANCELMODE: end_hot_tracking(button, s); return 0;
    case WM_CAPTURECHANGED:
      // Someone else took the pointer: no longer hot.
      if (s.hot && reinterpret_cast<HWND>(lparam) != button) {
        // The capture is already gone, so this clears the hover state by hand instead of calling
        // end_hot_tracking.
        if (button_library().hot_button == button) button_library().hot_button = nullptr;
        KillTimer(button, BUTTON_TIP_TIMER);
        s.hot = false;
        s.hover = 0;
        repaint(button);
      }
      return 0;
    case WM_TIMER:
      if (wparam != BUTTON_TIP_TIMER) break;
      // Windows timers repeat, so the timer is stopped to open the tip once per hover.
      KillTimer(button, BUTTON_TIP_TIMER);
      show_button_tip(button, s);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (s.style & BBS_INERT) return 0;
      s.style = message == WM_SETFOCUS ? (s.style | BBS_FOCUSED) : (s.style & ~BBS_FOCUSED);
      repaint(button);
      return 0;
    case WM_ENABLE: repaint(button); return 0;
    // Claims the erasing as done; the background is drawn as part of WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(button, &ps);
      paint_button(button, s, dc);
      EndPaint(button, &ps);
      return 0;
    }
  }
  return DefWindowProcA(button, message, wparam, lparam);
}

// Clears the shared references to this button as well as its own images. A hot_button left behind
// would keep every other button from turning hot.
void destroy_state(HWND button, ButtonState& s) {
  ButtonLibrary& lib = button_library();
  hide_button_tip();
  if (lib.hot_button == button) lib.hot_button = nullptr;
  if (lib.last_clicked == button) lib.last_clicked = nullptr;
  delete_face(s, false);
  delete_face(s, true);
  free_button_pictures(s);
}

LRESULT CALLBACK button_proc(HWND button, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("button_proc", LRESULT(0), [&] {
    // A button whose state could not be made still opens, answering 0.
    return with_window_state<ButtonState>(button, message, wparam, lparam, false, [&](ButtonState& s) -> LRESULT {
      if (message == WM_CREATE) {
        // Left there by create_button_window, which is still inside CreateWindowExA at this point.
        s.module = button_library().pending_module;
        apply_button_spec(s, reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpszName);
        // Has to follow the parsing, which overwrites the style. Without the picture library the
        // button falls back to its bitmaps.
        if (!freeimage_loaded()) s.style &= ~BBS_PICTURES;
        ShowWindow(button, SW_SHOW);
        return 0;
      }
      if (message == WM_DESTROY) {
        destroy_state(button, s);
        return 0;
      }
      return button_message(button, s, message, wparam, lparam);
    });
  });
}

// Creates the window and checks that its client area has the size asked for. A wrong size is
// destroyed and tried again, up to ten times with 2 ms between tries; a failed creation ends at
// once with NULL.
HWND create_button_window(DWORD ex_style, HWND parent, const RECT& r, int id, const char* spec, HINSTANCE module) {
  if (!register_button_classes(nullptr)) return nullptr;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  // An id of 0x4005 gives control 5 without a tab stop.
  if (id & BUTTON_NO_TABSTOP) {
    style &= ~WS_TABSTOP;
    id &= ~BUTTON_NO_TABSTOP;
  }
  const int width = r.right - r.left, height = r.bottom - r.top;
  for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
    if (attempt) Sleep(CREATE_PAUSE_MS);
    // Set anew for each try, because it is cleared once the window exists and WM_CREATE reads it
    // during the call.
    button_library().pending_module = module;
    HWND button =
        CreateWindowExA(ex_style, BUTTON_CLASS, spec ? spec : "", style, r.left, r.top, width, height, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), base_class_instance(BUTTON_CLASS), nullptr);
    button_library().pending_module = nullptr;
    if (!button) return nullptr;
    RECT client;
    GetClientRect(button, &client);
    if (client.right == width && client.bottom == height) return button;
    DestroyWindow(button);
  }
  return nullptr;
}

}  // namespace

// Built at the first call with the system clock and timer in place, so users of lib.clock need no
// null check.
ButtonLibrary& button_library() {
  static ButtonLibrary library = [] {
    ButtonLibrary fresh;
    fresh.clock = ButtonTipClock{tick_now, start_system_timer};
    return fresh;
  }();
  return library;
}

ButtonState* button_state(HWND button) { return window_state<ButtonState>(button); }

void apply_button_spec(ButtonState& s, const char* text) {
  ButtonSpec spec;
  parse_button_spec(text, &spec);
  // Replaces only the specification part, including style and label; handles, user values, colour
  // and hover state survive a new specification.
  static_cast<ButtonSpec&>(s) = spec;
  if (s.style & BBS_BACK_MODE1) s.back_mode = 1;
}

int register_button_classes(HINSTANCE module) {
  const WNDCLASSA wc = control_class(BUTTON_CLASS, button_proc, module);
  // Asked before registering, since afterwards the class has an instance either way. Only the
  // first registration makes a font, and only if set_button_font has not already supplied one.
  const bool first = !base_class_instance(BUTTON_CLASS);
  HINSTANCE registered = register_base_class(wc);
  if (!registered || !register_flyby_class(registered)) return 0;
  ButtonLibrary& lib = button_library();
  if (first && !lib.font) {
    lib.font = status_bar_font();
    lib.own_font = lib.font != nullptr;
  }
  return 1;
}

void unregister_button_class(HINSTANCE module) {
  hide_button_tip();
  unregister_base_class(BUTTON_CLASS);
  unregister_base_class(FLYBY_CLASS);
}

HWND create_button(HWND parent, const RECT* rect, int id, const char* spec, HINSTANCE module) {
  return rect ? create_button_window(0, parent, *rect, id, spec, module) : nullptr;
}

HWND create_button_from_placeholder(HWND placeholder, HWND dialog, int id, const char* spec, HINSTANCE module) {
  OverPlaceholder over;
  if (!over_placeholder(placeholder, dialog, LESS_FRAME_WITH_CAPTION, spec, PLACEHOLDER_TEXT, &over)) return nullptr;
  return create_button_window(WS_EX_TRANSPARENT, dialog, over.rect, id, over.text, module);
}

HWND create_button_from_item(HWND dialog, int item, int id) {
  return create_button_from_placeholder(dialog_item(dialog, item), dialog, id, nullptr, nullptr);
}

// The new font stays the caller's and must outlive its use, because each label painted without a
// font of its own selects it.
HFONT set_button_font(HFONT font) {
  ButtonLibrary& lib = button_library();
  HFONT previous = lib.font;
  lib.font = font;
  lib.own_font = false;  // the previous one now belongs to the caller
  return previous;
}

HFONT get_button_font() { return button_library().font; }

int set_button_tip_mode(int mode) {
  ButtonLibrary& lib = button_library();
  const int previous = lib.tip_mode;
  // Only the low 16 bits are kept. The mode is read when hovering begins, so a tip timer already
  // running is not stopped.
  lib.tip_mode = static_cast<uint16_t>(mode);
  return previous;
}

int set_button_image_folder(const char* folder) {
  ButtonLibrary& lib = button_library();
  if (!folder || !*folder) {
    lib.image_folder.clear();
    return 1;
  }
  // A rejected path leaves the folder set before in force.
  if (std::strlen(folder) > IMAGE_FOLDER_MAX || get_path_type(folder) != 2) return 0;
  lib.image_folder = folder;
  return 1;
}

int count_visible_buttons(HWND window, WPARAM wparam) {
  int count = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // One byte longer than the class name needs, so a longer name with the same beginning, such as
    // BMBNztX, is cut to something that still differs.
    char name[sizeof BUTTON_CLASS + 1];
    if (!IsWindowVisible(child) || !GetClassNameA(child, name, sizeof name) || std::strcmp(name, BUTTON_CLASS))
      continue;
    SendMessageA(child, BBM_COUNTVISIBLE, wparam, 0);
    ++count;
  }
  return count;
}

void set_button_bitmap_loader(ButtonBitmapLoader loader) { button_library().loader = loader; }

ButtonTipClock set_button_tip_clock(ButtonTipClock clock) {
  ButtonLibrary& lib = button_library();
  const ButtonTipClock previous = lib.clock;
  // A null member selects the system function, so an empty clock restores the defaults, and the
  // returned clock can be passed back to undo the change.
  lib.clock =
      ButtonTipClock{clock.now ? clock.now : tick_now, clock.start_timer ? clock.start_timer : start_system_timer};
  return previous;
}
