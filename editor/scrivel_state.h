// The record every editor window keeps in window long 0, and the helpers
// that find it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "boundary/guard.h"
#include "editor/scrivel_api.h"

struct ScrivelState {
  uint32_t options;
  // EditorDefaults: create_options to quote_prefix.
  uint32_t create_options;
  uint32_t library_flags;
  char toolbar_folder[128];
  char font_face[32];
  int16_t point_size;
  int16_t font_style;  // 1 bold, 2 italic, 4 fixed pitch, 8 OEM, 16 underline
  int32_t wrap_width;
  int32_t text_width;
  int32_t wrap_column;
  COLORREF link_colour;
  COLORREF background_colour;
  COLORREF quote_colour;
  int32_t link_limit;
  char quote_prefix[16];
  // The rest.
  HWND parent;
  HWND editor;
  uint8_t reapply_font;
  uint8_t html_mode;  // 255 = not yet set
  int32_t paragraph_id;
  int32_t font_id;
  ScrivelHandler handler;
};

constexpr const char* SCRIVEL_CLASS = "ZT_SCRIVEL";
constexpr int SCRIVEL_CONTROL_ID = 101;
constexpr int SCRIVEL_TOOLBAR_ID = 350;
constexpr uint32_t SCRIVEL_LIBRARY_FLAGS = 0x17;

HINSTANCE scrivel_module();
// Registers ZT_SCRIVEL once per process; false when that failed.
bool register_scrivel_class();
// The state of a ZT_SCRIVEL window, NULL for any other window.
ScrivelState* scrivel_state(HWND window);
// Whether the window's class is the given one (compared without case).
bool has_class(HWND window, const char* name);
// Builds (or rebuilds) the toolbar and control of TWM_CREATE.
LRESULT scrivel_create_body(HWND window, ScrivelState* state, DWORD options, const char* folder);

// Runs an export's body with the editor's state and control, guarded;
// `failure` for a window without them.
template <class R, class F>
R with_editor(const char* where, HWND window, R failure, F&& body) {
  return boundary::Guard(where, failure, [&]() -> R {
    ScrivelState* state = scrivel_state(window);
    if (!state || !state->editor) return failure;
    return body(state, state->editor);
  });
}

// The second half of the window procedure: every message above 1024 and
// every WM_COMMAND.
LRESULT scrivel_handle_message(HWND window, ScrivelState* state, UINT message, WPARAM wparam, LPARAM lparam);
// The window's state while the window and its control still exist; NULL
// once a notification's handler destroyed either. Checked after every
// notification that is sent.
ScrivelState* live_state(HWND window);
// Notifications: through the handler, else sent (or posted) to the parent.
LRESULT scrivel_notify(ScrivelState* state, UINT message, WPARAM wparam, LPARAM lparam);
void scrivel_post_notify(ScrivelState* state, UINT message, WPARAM wparam, LPARAM lparam);
// The control's modified mark.
void set_control_modified(HWND control, bool on);
// The editor's own context menu at a screen point; 0 when it cannot be loaded.
int show_text_menu(HWND window, const ScrivelState* state, POINT at);

// Removes trailing CR, LF and 0x15 (the control's paragraph marks).
void strip_marks(std::string* text);
// A whole line of the control, without its end mark; false past the end.
bool read_control_line(HWND control, int line, std::string* text);
// Deletes the caret's line.
void delete_caret_line(HWND control);
// Plain text files (format 256).
int load_plain_text(ScrivelState* state, const char* path);
int save_plain_text(HWND control, const char* path);
