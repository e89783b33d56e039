// The tw_* exports: each finds the editor's state (0 for any other window)
// and drives the control.
#include <windows.h>

#include <cstring>
#include <string>

#include "base/window_rects.h"
#include "boundary/guard.h"
#include "editor/reflow_paste.h"
#include "editor/scrivel_dialogs.h"
#include "editor/scrivel_state.h"
#include "editor/ter_text_control.h"
#include "platform/ter32/include/ter32_api.h"

// Takes marks off the end only, in whatever order they stand: "ab", 0x15, CR, LF becomes "ab",
// while a mark inside the text stays.
void strip_marks(std::string* text) {
  while (!text->empty() && (text->back() == '\r' || text->back() == '\n' || text->back() == 0x15)) text->pop_back();
}

// Asks for the length with a null buffer, then reads into one with room for the terminator and
// cuts the string to what was written. On false, `text` is unchanged if the length query failed
// and empty if the read did.
bool read_control_line(HWND control, int line, std::string* text) {
  int length = TerReadLine(control, line, nullptr, 0);
  if (length < 0) return false;
  text->assign(size_t(length) + 1, '\0');
  int written = TerReadLine(control, line, text->data(), length + 1);
  text->resize(written < 0 ? 0 : size_t(written));
  return written >= 0;
}

extern "C" HWND WINAPI scrivel_by_template(HWND dialog, int item, int id, DWORD options, const char* folder) {
  return boundary::Guard("scrivel_by_template", HWND(nullptr), [&]() -> HWND {
    if (!register_scrivel_class() || !dialog) return nullptr;
    RECT rect{};
    // The new editor takes over the rectangle of the dialog's item `item`; scrivel_by_rect does
    // the actual creation.
    get_child_rect(GetDlgItem(dialog, item), &rect);
    return scrivel_by_rect(dialog, &rect, id, options, folder);
  });
}

extern "C" int WINAPI tw_set_handler(HWND editor, ScrivelHandler handler) {
  return boundary::Guard("tw_set_handler", 0, [&] {
    ScrivelState* state = scrivel_state(editor);
    if (!state) return 0;
    // One handler for each editor: a second call replaces the first.
    state->handler = handler;
    return 1;
  });
}

extern "C" int WINAPI tw_set_cursor(HWND editor, int line, int column, int repaint) {
  return with_editor("tw_set_cursor", editor, 0, [&](ScrivelState*, HWND control) {
    TerSetCaret(control, line, column, repaint);
    return 1;
  });
}

extern "C" int WINAPI tw_get_cursor(HWND editor, int* line, int* column) {
  // Cleared ahead of the lookup, so a caller that ignores the result still reads 0, 0 for a window
  // that isn't an editor.
  if (line) *line = 0;
  if (column) *column = 0;
  return with_editor("tw_get_cursor", editor, 0, [&](ScrivelState*, HWND control) {
    int l = 0, c = 0;
    if (!TerGetCaret(control, &l, &c)) return 0;
    if (line) *line = l;
    if (column) *column = c;
    return 1;
  });
}

extern "C" int WINAPI tw_insert_text(HWND editor, int, const char* text, int repaint) {
  return with_editor("tw_insert_text", editor, 0, [&](ScrivelState* state, HWND control) {
    // The ids stored in the state give the text the editor's own font and paragraph; the other
    // insertions pass -1 for both. Null text goes in as an empty string.
    TerInsertText(control, text ? text : "", state->font_id, state->paragraph_id, repaint);
    return 1;
  });
}

extern "C" int WINAPI tw_insert_text_u(HWND editor, int, const wchar_t* text, int repaint) {
  return with_editor("tw_insert_text_u", editor, 0, [&](ScrivelState*, HWND control) {
    TerInsertTextW(control, text ? text : L"", -1, -1, repaint);
    return 1;
  });
}

extern "C" int WINAPI tw_insert_line(HWND editor, int, const char* text, int repaint) {
  return with_editor("tw_insert_line", editor, 0, [&](ScrivelState*, HWND control) {
    TerInsertLine(control, text ? text : "", -1, -1, repaint);
    return 1;
  });
}

extern "C" int WINAPI tw_append_text(HWND editor, int, const char* text, int repaint) {
  return with_editor("tw_append_text", editor, 0, [&](ScrivelState*, HWND control) {
    TerAppendText(control, text ? text : "", -1, -1, repaint);
    return 1;
  });
}

extern "C" int WINAPI tw_delete_selection(HWND editor, int repaint) {
  return with_editor("tw_delete_selection", editor, 0, [&](ScrivelState*, HWND control) {
    TerDeleteSelection(control, repaint);
    return 1;
  });
}

extern "C" int WINAPI tw_count_lines(HWND editor) {
  return with_editor("tw_count_lines", editor, 0, [&](ScrivelState*, HWND control) {
    // Zeroed first, so the count is 0 if the control fills nothing in.
    TerInfoBlock info{};
    TerGetInfo(control, &info);
    return int(info.line_count);
  });
}

// The caller's length bounds every read: the control never writes past it.
extern "C" int WINAPI tw_get_line(HWND editor, int line, char* buffer, int length) {
  // Failure is -1 here, also for a window that isn't an editor, unlike the other exports' 0.
  return with_editor("tw_get_line", editor, -1, [&](ScrivelState*, HWND control) -> int {
    if (!buffer || length <= 0) return -1;
    // -1 stands for the last line: with 12 lines it becomes 11, as lines count from 0.
    if (line == -1) {
      TerInfoBlock info{};
      TerGetInfo(control, &info);
      line = info.line_count - 1;
    }
    int answer = TerReadLine(control, line, buffer, length);
    if (answer < 0) return -1;
    // What success returns depends on the buffer: a length of 1000 gives TerReadLine's answer, a
    // length of 256 just 1.
    return length > 999 ? answer : 1;
  });
}

extern "C" int WINAPI tw_reset_editor(HWND editor) {
  return with_editor("tw_reset_editor", editor, 0, [&](ScrivelState*, HWND control) {
    // The new content is a single zero byte. The block belongs to this function, which frees it
    // once the control has been given the content.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
    if (!block) return 0;
    TerSetContent(control, block, 1, 0, 1);
    GlobalFree(block);
    return 1;
  });
}

extern "C" HWND WINAPI tw_get_editor(HWND window) {
  return boundary::Guard("tw_get_editor", HWND(nullptr), [&]() -> HWND {
    // The control's own window passes straight through; any other needs an editor state.
    if (has_class(window, "Ter18Class")) return window;
    ScrivelState* state = scrivel_state(window);
    return state ? state->editor : nullptr;
  });
}

extern "C" int WINAPI tw_load(HWND editor, const char* path, int format) {
  return with_editor("tw_load", editor, 0, [&](ScrivelState* state, HWND control) -> int {
    if (!path) return 0;
    // Plain text has its own reader, so it leaves before any of the control's format settings are
    // touched.
    if (format == TW_FORMAT_PLAIN) return load_plain_text(state, path);
    if (format == TER_FORMAT_HTML) TerSetHtmlOption(control, TRUE);
    TerSetOutputFormat(control, format);
    // The result is held in `ok` so that the format, and for HTML the option, are put back after a
    // failed load too. Later loads and saves rely on the default format.
    int ok = TerLoadFile(control, path) ? 1 : 0;
    TerSetOutputFormat(control, TER_FORMAT_DEFAULT);
    if (format == TER_FORMAT_HTML) TerSetHtmlOption(control, FALSE);
    return ok;
  });
}

extern "C" int WINAPI tw_save(HWND editor, const char* path, int format) {
  return boundary::Guard("tw_save", 0, [&]() -> int {
    // Goes through tw_get_editor instead of with_editor, which lets callers save from the bare
    // control; saving needs no state, only the control.
    HWND control = tw_get_editor(editor);
    if (!control || !path) return 0;
    if (format == TW_FORMAT_PLAIN) return save_plain_text(control, path);
    TerSetOutputFormat(control, format);
    int ok = TerSaveFile(control, path) ? 1 : 0;
    TerSetOutputFormat(control, TER_FORMAT_DEFAULT);
    return ok;
  });
}

extern "C" int WINAPI tw_reformat_paragraph(HWND editor) {
  return with_editor("tw_reformat_paragraph", editor, 0, [&](ScrivelState* state, HWND control) {
    TerTextControl text(control);
    // Wraps at the editor's own column, with the quotation prefix taken from its text defaults.
    reflow_paragraph(text, state->wrap_column, text_defaults(state));
    return 1;
  });
}

extern "C" int WINAPI tw_search_or_replace(HWND editor, int, int flag) {
  return with_editor("tw_search_or_replace", editor, 0, [&](ScrivelState*, HWND control) {
    // The dialog and search run to their end before this returns; 1 means that the editor was
    // found, not the text.
    find_or_replace(control, flag);
    return 1;
  });
}

extern "C" int WINAPI tw_search_or_replace_again(HWND editor) {
  return with_editor("tw_search_or_replace_again", editor, 0, [&](ScrivelState*, HWND control) {
    find_again(control);
    return 1;
  });
}
