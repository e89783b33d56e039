// The editor window: its class, its state, the body TWM_CREATE builds and
// the messages the window itself answers.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>

#include "base/file_tools.h"
#include "base/toolbar.h"
#include "boundary/guard.h"
#include "editor/scrivel_state.h"
#include "platform/ter32/include/ter32_api.h"

namespace {

// Mirrors the run of ScrivelState from create_options to quote_prefix, field for field, so that
// on_create can fill it with one memcpy. A field added, moved or resized in one struct has to
// change in the other too.
struct EditorDefaults {
  uint32_t create_options;
  uint32_t library_flags;
  char toolbar_folder[128];
  char font_face[32];
  int16_t point_size;
  int16_t font_style;
  int32_t wrap_width, text_width, wrap_column;
  COLORREF link_colour, background_colour, quote_colour;
  int32_t link_limit;
  char quote_prefix[16];
};
// This compares total sizes only; two fields of equal size swapped in one struct would still pass,
// so the order has to be kept by hand.
static_assert(sizeof(EditorDefaults) == offsetof(ScrivelState, quote_prefix) + sizeof(ScrivelState::quote_prefix) -
                                            offsetof(ScrivelState, create_options));

// The two tables differ only in the face. The two leading zeros do not last: on_create sets
// library_flags and scrivel_create_body sets create_options.
constexpr EditorDefaults proportional_defaults = {0, 0, "", "Arial", 10, 0, 4, 78, 72, 0x800000, 0, 0x80, 30, "> "};
constexpr EditorDefaults fixed_defaults = {0, 0, "", "Courier New", 10, 0, 4, 78, 72, 0x800000, 0, 0x80, 30, "> "};

// The options scrivel_by_rect hands to WM_CREATE.
DWORD staged_options;
// Loaded once by register_scrivel_class and shared by the editor windows.
HACCEL accelerators, plain_accelerators;

// Pixels kept free on each side for the frame. The control, the toolbar strip and the background
// fill share this value, so they stay off the border together.
int inset(const ScrivelState* state) { return state->options & TWO_NO_BORDER ? 0 : 2; }

// Measured from the live child window, so it stays right after a rebuild; 0 without a toolbar.
int toolbar_height(HWND window) {
  HWND toolbar = GetDlgItem(window, SCRIVEL_TOOLBAR_ID);
  if (!toolbar) return 0;
  RECT r;
  GetWindowRect(toolbar, &r);
  return r.bottom - r.top;
}

// The client rectangle the control covers.
RECT control_rect(HWND window, const ScrivelState* state) {
  RECT r;
  GetClientRect(window, &r);
  InflateRect(&r, -inset(state), -inset(state));
  // With a border and a toolbar 28 high the top becomes 2 + 28 + 5 = 35. The gap of 5 holds the
  // separator, which on_paint draws at 2 + 28 + 3 = 33.
  if (state->options & TWO_TOOLBAR) r.top += toolbar_height(window) + 5;
  return r;
}

// Reads options, font face and size from the state, so the caller stores them first. The flag
// calls need an existing window and therefore follow TerCreate.
HWND create_editor_control(HWND window, ScrivelState* state, const RECT& rect) {
  DWORD options = state->options;
  TerCreateRecord record{};
  record.rect = rect;
  record.parent = window;
  record.module = scrivel_module();
  record.id = SCRIVEL_CONTROL_ID;
  record.style = WS_VISIBLE | WS_TABSTOP;
  lstrcpynA(record.font_face, state->font_face, sizeof record.font_face);
  record.point_size = state->point_size;
  record.border = (options & 0x4) != 0;
  record.scroll_bars = (options & 0x8) != 0;
  // With option 0x800 both fields keep the zero from the braces above, whatever 0x80 and TWO_PLAIN
  // say.
  if (!(options & 0x800)) {
    record.fit_window = (options & 0x80) != 0;
    record.plain_text = (options & TWO_PLAIN) != 0;
  }
  HWND control = TerCreate(&record);
  if (!control) return nullptr;
  // The two masks differ in bit 0x200000 alone; TWO_OTHER_WORDS leaves it out and sets a bit of
  // the sixth group instead.
  if (options & TWO_OTHER_WORDS) {
    TerSetFlags(control, TRUE, 0x1042A00);
    TerSetFlags6(control, TRUE, 0x100000);
  } else {
    TerSetFlags(control, TRUE, 0x1242A00);
  }
  TerSetFlags2(control, TRUE, 0x4420000);
  TerSetFlags3(control, TRUE, 0x8200);
  TerSetFlags4(control, TRUE, 0x20040);
  if (options & 0x10000) TerSetFlags5(control, TRUE, 0x800);
  HACCEL table = options & TWO_PLAIN ? plain_accelerators : accelerators;
  if (table) TerSetAccelerators(control, table);
  // The block is read, changed in one field and written back, so that its other settings are kept.
  if ((options & TWO_INFO_SETUP) && !(options & TWO_HTML)) {
    TerInfoBlock info{};
    TerGetInfo(control, &info);
    info.setup = options & 0x8000 ? 0 : 1;
    TerSetInfo(control, &info);
  }
  if (options & TWO_READ_ONLY) {
    TerSetReadOnly(control, TRUE);
    TerSetFlags6(control, TRUE, 0x80);
  }
  return control;
}

// The toolbar's definition lines from the string table.
std::string load_toolbar_definitions(bool plain) {
  std::string text;
  char line[256];
  // Ids are read in sequence up to the first missing or empty string, so a gap in the string table
  // ends the toolbar there.
  for (int id = plain ? 1000 : 2000;; ++id) {
    int n = LoadStringA(scrivel_module(), UINT(id), line, 255);
    if (n <= 0) break;
    // The 2 counts the CR LF still to be added. A line that would pass the limit is dropped whole,
    // with all that follow it.
    if (text.size() + size_t(n) + 2 > 4090) break;
    text.append(line, size_t(n)).append("\r\n");
  }
  return text;
}

void create_toolbar_strip(HWND window, ScrivelState* state) {
  char path[MAX_PATH] = "";
  const char* folder = state->toolbar_folder;
  // A folder with a backslash, slash or colon, such as "C:\bars", is used as it stands; a bare
  // "bars" goes through program_dir_path.
  if (!*folder) path[0] = 0;
  else if (std::strpbrk(folder, "\\/:")) lstrcpynA(path, folder, sizeof path);
  else program_dir_path(path, folder);
  RECT r;
  GetClientRect(window, &r);
  InflateRect(&r, -inset(state), -inset(state));
  std::string definitions = load_toolbar_definitions(state->options & TWO_PLAIN);
  create_toolbar_ex(0x24490, window, &r, SCRIVEL_TOOLBAR_ID, definitions.c_str(), path, 0, scrivel_module());
}

LRESULT on_create(HWND window) {
  auto* state = static_cast<ScrivelState*>(calloc(1, sizeof(ScrivelState)));
  // Returning -1 from WM_CREATE makes CreateWindowExA fail, and scrivel_by_rect then returns NULL.
  if (!state) return -1;
  // Only the font choice is taken from the staged options; state->options stays 0 until TWM_CREATE
  // stores the real ones.
  const EditorDefaults& defaults = staged_options & TWO_FIXED_FONT ? fixed_defaults : proportional_defaults;
  std::memcpy(&state->create_options, &defaults, sizeof defaults);
  state->library_flags = SCRIVEL_LIBRARY_FLAGS;
  state->html_mode = 255;
  state->parent = GetParent(window);
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
  return 0;
}

void on_destroy(HWND window) {
  auto* state = reinterpret_cast<ScrivelState*>(GetWindowLongPtrA(window, 0));
  // The slot is cleared before the free because messages still arrive after WM_DESTROY, while the
  // children go; they must find NULL and not a dangling pointer.
  SetWindowLongPtrA(window, 0, 0);
  free(state);
}

void on_size(HWND window, ScrivelState* state) {
  // There is no control before TWM_CREATE has built one, nor in the middle of a rebuild.
  if (!state->editor || !IsWindow(state->editor)) return;
  RECT r = control_rect(window, state);
  MoveWindow(state->editor, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  TerRelayout(state->editor);
  SendMessageA(window, TWM_SET_TEXT_WIDTH, state->text_width, 0);
}

void draw_sunken_border(HDC dc, RECT r) {
  struct Line {
    int colour;
    int x1, y1, x2, y2;
  } lines[] = {
      {COLOR_BTNHIGHLIGHT, r.right - 1, r.top, r.right - 1, r.bottom},
      {COLOR_BTNHIGHLIGHT, r.left, r.bottom - 1, r.right, r.bottom - 1},
      {COLOR_BTNSHADOW, r.left, r.top, r.right - 1, r.top},
      {COLOR_BTNSHADOW, r.left, r.top, r.left, r.bottom - 1},
      {COLOR_3DDKSHADOW, r.left + 1, r.top + 1, r.right - 2, r.top + 1},
      {COLOR_3DDKSHADOW, r.left + 1, r.top + 1, r.left + 1, r.bottom - 2},
      {COLOR_BTNFACE, r.right - 2, r.top + 1, r.right - 2, r.bottom - 1},
      {COLOR_BTNFACE, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2},
  };
  for (const Line& l : lines) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(l.colour));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, l.x1, l.y1, nullptr);
    // LineTo leaves out its end point, so the coordinate that varies gets 1 more. In a rectangle
    // 100 wide the top shadow runs to LineTo(100, 0) and covers pixels 0 to 99. Being drawn later,
    // it also takes the top right corner from the highlight.
    LineTo(dc, l.x2 + (l.x1 == l.x2 ? 0 : 1), l.y2 + (l.y1 == l.y2 ? 0 : 1));
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

void on_paint(HWND window, const ScrivelState* state) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even when there is nothing to draw: they validate the window, and
  // without them WM_PAINT would keep coming.
  HDC dc = BeginPaint(window, &paint);
  RECT r;
  GetClientRect(window, &r);
  if (!(state->options & TWO_NO_BORDER)) {
    if (state->options & TWO_FLAT_BORDER) FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    else draw_sunken_border(dc, r);
  }
  if (state->options & TWO_TOOLBAR) {
    int y = r.top + inset(state) + toolbar_height(window) + 3;
    RECT line{r.left + inset(state), y, r.right - inset(state), y + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
  }
  EndPaint(window, &paint);
}

void on_context_menu(HWND window, ScrivelState* state) {
  if (!state->editor) return;
  // The menu opens at a fixed point inside the control; the position in the message is not used.
  POINT at{45, 45};
  ClientToScreen(state->editor, &at);
  // The parent gets the screen point as two 16-bit halves, to be read back as signed numbers,
  // since a monitor left of the primary one has negative coordinates.
  if (state->options & TWO_OWN_MENU) show_text_menu(window, state, at);
  else scrivel_post_notify(state, TWN_CONTEXT_MENU, GetDlgCtrlID(window), MAKELPARAM(at.x, at.y));
}

LRESULT window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Creation makes the state and destruction frees it, so both are handled before the lookup.
  if (message == WM_CREATE) return on_create(window);
  if (message == WM_DESTROY) {
    on_destroy(window);
    return 0;
  }
  ScrivelState* state = scrivel_state(window);
  // Messages such as WM_NCCREATE and WM_NCDESTROY come while there is no state. System messages
  // still need the default handling; private ones answer 0.
  if (!state) return message > WM_USER ? 0 : DefWindowProcA(window, message, wparam, lparam);
  if (message > WM_USER || message == WM_COMMAND) return scrivel_handle_message(window, state, message, wparam, lparam);
  switch (message) {
    case WM_PAINT: on_paint(window, state); return 0;
    // The class registers no cursor, so the arrow is set here.
    case WM_SETCURSOR: SetCursor(LoadCursor(nullptr, IDC_ARROW)); break;
    case WM_CONTEXTMENU: on_context_menu(window, state); return 0;
    case WM_SIZE: on_size(window, state); return 0;
    case WM_SETFOCUS:
      if (state->editor) SetFocus(state->editor);
      return 0;
    case WM_ERASEBKGND: {
      // Without a toolbar the control covers all but the border, so nothing needs erasing; 1 tells
      // Windows that the background is done.
      if (!(state->options & TWO_TOOLBAR)) return 1;
      RECT r;
      GetClientRect(window, &r);
      InflateRect(&r, -inset(state), -inset(state));
      FillRect(reinterpret_cast<HDC>(wparam), &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    // The comma drops the command's result, so the answer is 0 with or without a control.
    case WM_COPY: return state->editor ? (TerCommand(state->editor, TER_CMD_COPY), 0) : 0;
    case WM_PASTE: return state->editor ? (TerCommand(state->editor, TER_CMD_PLAIN_PASTE), 0) : 0;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK scrivel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("scrivel_window_proc", LRESULT(0),
                         [&] { return window_proc(window, message, wparam, lparam); });
}

}  // namespace

bool has_class(HWND window, const char* name) {
  // GetClassNameA cuts at 63 characters, so a longer name never matches.
  char text[64] = "";
  return window && GetClassNameA(window, text, sizeof text) > 0 && lstrcmpiA(text, name) == 0;
}

ScrivelState* scrivel_state(HWND window) {
  // The class is checked first because window long 0 of a foreign window is no state pointer.
  if (!has_class(window, SCRIVEL_CLASS)) return nullptr;
  return reinterpret_cast<ScrivelState*>(GetWindowLongPtrA(window, 0));
}

bool register_scrivel_class() {
  // The initialiser of a static local runs once, so a failure is remembered too and not tried
  // again.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    accelerators = LoadAcceleratorsA(scrivel_module(), "TERTABLE");
    plain_accelerators = LoadAcceleratorsA(scrivel_module(), "PTERTABLE");
    HtsSetOptions(nullptr, TRUE, 0x4001);
    HtsSetOptions2(nullptr, TRUE, 0x80);
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = scrivel_window_proc;
    wc.cbWndExtra = 4;
    wc.hInstance = scrivel_module();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = SCRIVEL_CLASS;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

LRESULT scrivel_create_body(HWND window, ScrivelState* state, DWORD options, const char* folder) {
  // NULL keeps the folder stored earlier.
  if (folder) lstrcpynA(state->toolbar_folder, folder, sizeof state->toolbar_folder);
  state->options = state->create_options = options;
  // A repeated TWM_CREATE replaces the toolbar and the control.
  if (HWND old = GetDlgItem(window, SCRIVEL_TOOLBAR_ID)) DestroyWindow(old);
  // The field is cleared before DestroyWindow, so messages sent during the destruction see no
  // control instead of one half gone.
  if (state->editor) {
    HWND old = state->editor;
    state->editor = nullptr;
    DestroyWindow(old);
  }
  // The toolbar has to come first, since control_rect measures it to place the control below.
  if (options & TWO_TOOLBAR) create_toolbar_strip(window, state);
  state->editor = create_editor_control(window, state, control_rect(window, state));
  if (!state->editor) return 0;
  state->font_id = TerMakeFont(state->editor, -1, 1, state->font_face, state->point_size, 0, 0, 0xFFFFFF, 0, 0);
  if (options & TWO_READ_ONLY) TerCommand(state->editor, TER_CMD_READ_ONLY_SETUP);
  else state->paragraph_id = TerMakePara(state->editor, -1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  return 0;
}

extern "C" HWND WINAPI scrivel_by_rect(HWND parent, const RECT* rect, int id, DWORD options, const char* folder) {
  return boundary::Guard("scrivel_by_rect", HWND(nullptr), [&]() -> HWND {
    if (!register_scrivel_class() || !rect) return nullptr;
    // Has to be set before CreateWindowExA, because on_create runs inside that call.
    staged_options = options;
    // Created without WS_VISIBLE, so the toolbar and control are built before the window is first
    // shown.
    HWND window = CreateWindowExA(0, SCRIVEL_CLASS, "", WS_CHILD | WS_TABSTOP, rect->left, rect->top,
                                  rect->right - rect->left, rect->bottom - rect->top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), scrivel_module(), nullptr);
    if (!window) return nullptr;
    SendMessageA(window, TWM_CREATE, options, reinterpret_cast<LPARAM>(folder));
    if (!(options & TWO_HIDDEN)) ShowWindow(window, SW_SHOW);
    return window;
  });
}
