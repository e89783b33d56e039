// The editor window: its class, its state, the body TWM_CREATE builds and
// the messages the window itself answers.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <new>

#include "base/toolbar.h"
#include "boundary/guard.h"
#include "editor/scrivel_state.h"
#include "platform/ter32/include/ter32_api.h"

namespace {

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
static_assert(sizeof(EditorDefaults) == offsetof(ScrivelState, quote_prefix) + sizeof(ScrivelState::quote_prefix) -
                                            offsetof(ScrivelState, create_options));

constexpr EditorDefaults proportional_defaults = {0, 0, "", "Arial", 10, 0, 4, 78, 72, 0x800000, 0, 0x80, 30, "> "};
constexpr EditorDefaults fixed_defaults = {0, 0, "", "Courier New", 10, 0, 4, 78, 72, 0x800000, 0, 0x80, 30, "> "};

// The options scrivel_by_rect hands to WM_CREATE.
DWORD staged_options;
HACCEL accelerators, plain_accelerators;

int inset(const ScrivelState* state) { return state->options & TWO_NO_BORDER ? 0 : 2; }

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
  if (state->options & TWO_TOOLBAR) r.top += toolbar_height(window) + 5;
  return r;
}

HWND create_editor_control(HWND window, ScrivelState* state, const RECT& rect) {
  DWORD options = state->options;
  TerCreateRecord record{};
  record.rect = rect;
  record.parent = window;
  record.module = scrivel_module();
  record.id = SCRIVEL_CONTROL_ID;
  record.style = WS_VISIBLE | WS_TABSTOP;
  std::strncpy(record.font_face, state->font_face, sizeof record.font_face - 1);
  record.point_size = state->point_size;
  record.border = (options & 0x4) != 0;
  record.scroll_bars = (options & 0x8) != 0;
  if (!(options & 0x800)) {
    record.fit_window = (options & 0x80) != 0;
    record.plain_text = (options & TWO_PLAIN) != 0;
  }
  HWND control = TerCreate(&record);
  if (!control) return nullptr;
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

LRESULT on_create(HWND window) {
  auto* state = static_cast<ScrivelState*>(calloc(1, sizeof(ScrivelState)));
  if (!state) return -1;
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
  SetWindowLongPtrA(window, 0, 0);
  free(state);
}

void on_size(HWND window, ScrivelState* state) {
  if (!state->editor || !IsWindow(state->editor)) return;
  RECT r = control_rect(window, state);
  MoveWindow(state->editor, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  TerRelayout(state->editor);
  SendMessageA(window, TWM_SET_TEXT_WIDTH, state->text_width, 0);
}

LRESULT window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) return on_create(window);
  if (message == WM_DESTROY) {
    on_destroy(window);
    return 0;
  }
  ScrivelState* state = scrivel_state(window);
  if (!state) return DefWindowProcA(window, message, wparam, lparam);
  if (message == TWM_CREATE)
    return scrivel_create_body(window, state, DWORD(wparam), reinterpret_cast<const char*>(lparam));
  switch (message) {
    case WM_SIZE: on_size(window, state); return 0;
    case WM_SETFOCUS:
      if (state->editor) SetFocus(state->editor);
      return 0;
    case WM_ERASEBKGND: {
      if (!(state->options & TWO_TOOLBAR)) return 1;
      RECT r;
      GetClientRect(window, &r);
      InflateRect(&r, -inset(state), -inset(state));
      FillRect(reinterpret_cast<HDC>(wparam), &r, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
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
  char text[64] = "";
  return window && GetClassNameA(window, text, sizeof text) > 0 && lstrcmpiA(text, name) == 0;
}

ScrivelState* scrivel_state(HWND window) {
  if (!has_class(window, SCRIVEL_CLASS)) return nullptr;
  return reinterpret_cast<ScrivelState*>(GetWindowLongPtrA(window, 0));
}

bool register_scrivel_class() {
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
  if (folder) lstrcpynA(state->toolbar_folder, folder, sizeof state->toolbar_folder);
  state->options = state->create_options = options;
  // A repeated TWM_CREATE replaces the toolbar and the control.
  if (HWND old = GetDlgItem(window, SCRIVEL_TOOLBAR_ID)) DestroyWindow(old);
  if (state->editor) {
    HWND old = state->editor;
    state->editor = nullptr;
    DestroyWindow(old);
  }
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
    staged_options = options;
    HWND window = CreateWindowExA(0, SCRIVEL_CLASS, "", WS_CHILD | WS_TABSTOP, rect->left, rect->top,
                                  rect->right - rect->left, rect->bottom - rect->top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), scrivel_module(), nullptr);
    if (!window) return nullptr;
    SendMessageA(window, TWM_CREATE, options, reinterpret_cast<LPARAM>(folder));
    if (!(options & TWO_HIDDEN)) ShowWindow(window, SW_SHOW);
    return window;
  });
}
