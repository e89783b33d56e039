// The exports that place things in the document (rules, child windows,
// pictures, files), export the selection, switch the HTML mode and copy an
// editor.
#include <windows.h>

#include <cstdio>
#include <algorithm>
#include <string>

#include "base/temp_names.h"
#include "base/window_rects.h"
#include "boundary/guard.h"
#include "editor/scrivel_state.h"
#include "platform/ter32/include/ter32_api.h"

namespace {

// The selected lines written to a text file: the first from its first
// column, the last up to its last column.
void write_selection(HWND control, const TerInfoBlock& info, const char* path) {
  FILE* file = fopen(path, "wt");
  if (!file) return;
  std::string line;
  for (int i = info.first_line; i <= info.last_line && read_control_line(control, i, &line); ++i) {
    if (i == info.last_line && info.last_column < int(line.size())) line.resize(size_t(info.last_column));
    if (i == info.first_line) line.erase(0, std::min(line.size(), size_t(info.first_column)));
    strip_marks(&line);
    fputs((line + "\n").c_str(), file);
  }
  fclose(file);
}

}  // namespace

extern "C" int WINAPI tw_insert_rule(HWND editor, int a, int b, int c, int d) {
  return with_editor("tw_insert_rule", editor, 0, [&](ScrivelState*, HWND control) -> int {
    if (a || b || c || d) return TerInsertCustomRule(control, a, b, c, d);
    int result = TerInsertRule(control, 0, -100, 6, 0, 0, 1, TRUE);
    InvalidateRect(control, nullptr, TRUE);
    TerCommand(control, TER_CMD_RIGHT);
    return result;
  });
}

extern "C" int WINAPI tw_insert_control(HWND editor, int id, const char* caption) {
  return with_editor("tw_insert_control", editor, 0, [&](ScrivelState*, HWND control) {
    HWND child = TerInsertChildWindow(control, "BUTTON", WS_CHILD | WS_VISIBLE, id, 1200, 400);
    if (!child) return 0;
    SetWindowTextA(child, caption ? caption : "");
    return 1;
  });
}

extern "C" int WINAPI tw_add_picture(HWND editor, int, const char* file) {
  return with_editor("tw_add_picture", editor, 0, [&](ScrivelState*, HWND control) {
    if (file) TerLoadPicture(control, file, 0, 0, TRUE);
    return 1;
  });
}

extern "C" int WINAPI tw_insert_file(HWND editor, const char* path, int format, int flag) {
  return with_editor("tw_insert_file", editor, 0, [&](ScrivelState*, HWND control) {
    if (format != TER_FORMAT_NATIVE || !path) return -1;
    TerInsertFile(control, path, flag ? -2 : -1);
    return 1;
  });
}

extern "C" int WINAPI tw_get_selection(HWND editor, int, int* bounds, const char* path) {
  return with_editor("tw_get_selection", editor, 0, [&](ScrivelState*, HWND control) {
    TerInfoBlock info{};
    TerGetInfo(control, &info);
    if (!info.selection_mark || (info.first_line == info.last_line && info.first_column == info.last_column)) return 0;
    TerSettleSelection(control);
    TerGetInfo(control, &info);
    if (bounds) {
      bounds[0] = info.first_line;
      bounds[1] = info.first_column;
      bounds[2] = info.last_line;
      bounds[3] = info.last_column;
    }
    if (path) write_selection(control, info, path);
    return 1;
  });
}

extern "C" int WINAPI tw_enable_pictures(HWND editor, int flag) {
  return boundary::Guard("tw_enable_pictures", 0, [&] {
    ScrivelState* state = scrivel_state(editor);
    if (!state) return 0;
    state->options &= ~TWO_PICTURES;
    if (flag) state->options |= TWO_PICTURES;
    return 1;
  });
}

extern "C" int WINAPI tw_set_export_data(int, const char* first, const char* second) {
  return boundary::Guard("tw_set_export_data", 1, [&] {
    if (first) HtsSetExportDir(first);
    if (second) HtsSetExportName(second);
    return 1;
  });
}

extern "C" int WINAPI tw_set_html_mode(HWND editor, int flag) {
  return boundary::Guard("tw_set_html_mode", 0, [&] {
    ScrivelState* state = scrivel_state(editor);
    if (!state) return 0;
    uint8_t mode = flag ? 1 : 0;
    if (state->html_mode == mode) return 1;
    bool first = state->html_mode == 255;
    state->html_mode = mode;
    state->options = flag ? state->options | TWO_HTML : state->options & ~TWO_HTML;
    if (!first) {
      // A new, empty control in the other mode (TWM_CREATE replaces the old one).
      SendMessageA(editor, TWM_CREATE, state->options, 0);
    }
    return 1;
  });
}

extern "C" HWND WINAPI tw_duplicate_editor(HWND editor, HWND parent, int id, int flags) {
  return boundary::Guard("tw_duplicate_editor", HWND(nullptr), [&]() -> HWND {
    ScrivelState* state = scrivel_state(editor);
    if (!state) return nullptr;
    RECT rect{};
    get_child_rect(editor, &rect);
    HWND copy =
        scrivel_by_rect(parent ? parent : state->parent, &rect, id, state->options | TWO_HIDDEN, state->toolbar_folder);
    if (!copy || (flags & 1)) return copy;
    char name[MAX_PATH];
    if (!make_temp_file_name(name, sizeof name)) return copy;
    if (tw_save(editor, name, TER_FORMAT_NATIVE) == 1) {
      tw_load(copy, name, TER_FORMAT_NATIVE);
      DeleteFileA(name);
    }
    return copy;
  });
}
