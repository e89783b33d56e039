/*
 * Holds what the kit's controls and forms share: placing windows over others, fonts, form classes,
 * message dispatch and painting. Module-wide state carries the instance handle, the dialog font
 * and three hooks for beep, help and clock, with the system's own service used while a hook is
 * null. A form module calls kit_form_attach, which records whether registration worked, and
 * kit_form_init later reports a failure once. Form messages run through run_form_procedure, and
 * paint messages through kit_paint_message.
 */
#include "forms/ctlkit/kit_window.h"

#include <cstdarg>
#include <cstdio>

#include "boundary/guard.h"

HINSTANCE kit_instance = nullptr;
HFONT kit_dialog_font = nullptr;
WNDENUMPROC kit_enum_children_proc = kit_enum_children;

namespace {
kit_beep_hook beep_hook = nullptr;
kit_clock_fn clock_fn = nullptr;
kit_help_hook help_hook = nullptr;
}  // namespace

// The offsets count from the parent's outer window corner and not from its client area. Without a
// parent the zeroed rectangle leaves screen coordinates.
int get_rect_in_parent(HWND window, RECT* rect) {
  RECT own, parent{};
  GetWindowRect(window, &own);
  if (HWND up = GetParent(window)) GetWindowRect(up, &parent);
  rect->left = own.left - parent.left;
  rect->top = own.top - parent.top;
  rect->right = own.right - parent.left;
  rect->bottom = own.bottom - parent.top;
  return rect->right;
}

void rect_over_control(HWND control, HWND dialog, RECT* rect) {
  RECT own, outer;
  GetWindowRect(control, &own);
  GetWindowRect(dialog, &outer);
  *rect = {own.left - outer.left, own.top - outer.top, own.right - outer.left, own.bottom - outer.top};
  // Child positions count from the client area, so for a dialog that is not a child itself the
  // frame and caption are taken off. With a control 13 right of and 50 below the dialog's corner,
  // a frame of 3 and a caption of 20, the result is 10 and 27.
  if (!(GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD)) {
    const int dx = GetSystemMetrics(SM_CXDLGFRAME),
              dy = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYDLGFRAME);
    OffsetRect(rect, -dx, -dy);
  }
}

void center_on_desktop(HWND window) {
  RECT area, own;
  GetClientRect(GetDesktopWindow(), &area);
  GetWindowRect(window, &own);
  const int width = own.right - own.left, height = own.bottom - own.top;
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  // A window larger than the desktop would start off the screen: 900 wide on 800 gives -50, which
  // becomes 5, so the top left corner stays reachable.
  if (x < area.left + 5) x = area.left + 5;
  if (y < area.top + 5) y = area.top + 5;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Formats into 256 bytes, so output beyond 255 characters is cut. The text replaces the edit's
// selection, or goes in at the caret when nothing is selected, and cannot be undone by the user.
void edit_printf(HWND edit, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}

// The text and background colours stay set in the device context for the row's text, so a caller
// that needs the old ones must save them first.
void fill_row_background(HDC dc, const RECT* rect, BOOL selected) {
  FillRect(dc, rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
}

BOOL alt_key_down() { return (GetKeyState(VK_MENU) & 0x8000) ? 1 : 0; }

// The caller owns the returned font, and it must outlive the controls using it because WM_SETFONT
// does not pass ownership.
HFONT kit_create_dialog_font() {
  return CreateFontA(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
}

BOOL CALLBACK kit_enum_children(HWND child, LPARAM font) {
  return boundary::Guard("font to children", FALSE, [&] {
    // A redraw is requested when there is a font to show; with a null font the child goes back to
    // the system font without one. Returning TRUE continues with the next child.
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), font != 0);
    return TRUE;
  });
}

void set_children_font(HWND window, HFONT font) {
  EnumChildWindows(window, kit_enum_children_proc, reinterpret_cast<LPARAM>(font));
}

void apply_dialog_font(HWND dialog, int flags) {
  // Bit 0 of flags opts a dialog out, and without a kit font the children keep theirs.
  if (kit_dialog_font && !(flags & 1)) set_children_font(dialog, kit_dialog_font);
}

bool register_form_class(HINSTANCE instance, const char* name, WNDPROC procedure, int background) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = procedure;
  // DefDlgProcA, which run_form_procedure falls back on, keeps its own data in these extra bytes.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // background is a system colour index, and a class brush takes that index plus one. Passing -1
  // gives a null brush and so no background.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

namespace {
bool entry_failed = false;
}  // namespace

void kit_form_attach(HINSTANCE instance, bool classes_registered) {
  kit_instance = instance;
  DisableThreadLibraryCalls(instance);
  entry_failed = !classes_registered;
}

void kit_form_init() {
  if (!entry_failed) return;
  // Cleared before the beep, so one failed registration is signalled once.
  entry_failed = false;
  kit_beep();
}

LRESULT run_form_procedure(const char* where, form_message_handler handle, HWND window, UINT message, WPARAM wparam,
                           LPARAM lparam) {
  return boundary::Guard(where, LRESULT(0), [&] {
    bool handled = false;
    const LRESULT result = handle(window, message, wparam, lparam, handled);
    // The handled flag decides and not the result, because 0 can be a genuine answer. A handler
    // that forgets to set it has its result discarded and the default dialog procedure runs as
    // well.
    return handled ? result : DefDlgProcA(window, message, wparam, lparam);
  });
}

bool kit_paint_message(HWND window, UINT message, WPARAM wparam, void (*paint)(HWND, HDC)) {
  // Here the sender supplies the device context, so there is no BeginPaint. For WM_PAINT the
  // BeginPaint call is needed to validate the update region, without which Windows would keep
  // sending the message.
  if (message == WM_PRINTCLIENT) {
    paint(window, reinterpret_cast<HDC>(wparam));
    return true;
  }
  if (message != WM_PAINT) return false;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  paint(window, dc);
  EndPaint(window, &ps);
  return true;
}

void kit_beep() {
  if (beep_hook) beep_hook();
  else MessageBeep(MB_OK);
}

BOOL kit_help(HWND window, const char* file, UINT command, ULONG_PTR data) {
  return help_hook ? help_hook(window, file, command, data) : WinHelpA(window, file, command, data);
}

void kit_set_help_hook(kit_help_hook hook) { help_hook = hook; }
void kit_set_beep_hook(kit_beep_hook hook) { beep_hook = hook; }
void kit_set_clock(kit_clock_fn clock) { clock_fn = clock; }
// GetTickCount wraps to 0 after about 49.7 days, so times should be compared by unsigned
// subtraction.
DWORD kit_now() { return clock_fn ? clock_fn() : GetTickCount(); }
