// The editor's private messages, its commands and the control's
// notifications. A handler of any notification may destroy the editor:
// after each sent one the window is looked up again.
#include <windows.h>

#include <cstring>
#include <string>

#include "base/bitmap_button.h"
#include "base/file_tools.h"
#include "base/toolbar.h"
#include "base/tools_settings.h"
#include "editor/scrivel_autoreplace.h"
#include "editor/editor_rules.h"
#include "editor/link_marking.h"
#include "editor/reflow_paste.h"
#include "editor/scrivel_dialogs.h"
#include "editor/scrivel_state.h"
#include "editor/ter_text_control.h"
#include "platform/ter32/include/ter32_api.h"

namespace {

constexpr int kFontSizes[] = {6, 8, 9, 10, 11, 12, 14, 18, 24, 36, 72, 120};
constexpr int kMaxText = 999;
constexpr int kMaxPicturePath = 255;

// The toolbar's button for a command, NULL without one.
HWND toolbar_button(HWND window, int command) {
  HWND toolbar = GetDlgItem(window, SCRIVEL_TOOLBAR_ID);
  return toolbar ? reinterpret_cast<HWND>(SendMessageA(toolbar, NTBM_GETBUTTON, WPARAM(command), 0)) : nullptr;
}

bool key_down(int key) { return (GetKeyState(key) & 0x8000) != 0; }
bool read_only(const ScrivelState* state) { return (state->options & TWO_READ_ONLY) != 0; }
int control_id(HWND window) { return GetDlgCtrlID(window); }

void changed(ScrivelState* state, WPARAM what) { scrivel_notify(state, TWN_CHANGED, what, 0); }

std::string bounded(const char* text, size_t limit) { return text ? std::string(text, strnlen(text, limit)) : ""; }

// The current font's face, size and style bits.
struct FontNow {
  char face[64] = "";
  int points = 0;
  UINT style = 0;
};
FontNow current_font(HWND control) {
  FontNow f;
  TerGetFontData(control, TerGetCurrentFont(control), f.face, sizeof f.face, &f.points, &f.style);
  return f;
}

void toggle_style(ScrivelState* state, UINT bit) {
  TerSetStyle(state->editor, bit, (current_font(state->editor).style & bit) == 0, TRUE);
  changed(state, 0);
}

void step_size(ScrivelState* state, bool bigger) {
  const int now = current_font(state->editor).points;
  int size = 0;
  if (bigger) {
    for (int s : kFontSizes)
      if (s > now) {
        size = s;
        break;
      }
  } else {
    for (int i = int(std::size(kFontSizes)) - 1; i >= 0; --i)
      if (kFontSizes[i] < now) {
        size = kFontSizes[i];
        break;
      }
  }
  if (!size) {
    MessageBeep(0);
    return;
  }
  TerSetSize(state->editor, size, TRUE);
  changed(state, 0);
}

void toggle_bullet(ScrivelState* state) {
  TerCommand(state->editor, TER_CMD_BULLET);
  changed(state, 0);
}

void insert_default_rule(HWND control) {
  int line = 0, column = 0;
  TerGetCaret(control, &line, &column);
  if (column >= 1) {
    TerCommand(control, TER_CMD_END_OF_LINE);
    TerInsertText(control, "\r\n", -1, -1, TRUE);
  }
  TerInsertRule(control, 0, -100, 6, 0, 0, 1, TRUE);
  TerSetRepaint(control, TRUE);
}

void select_all(HWND control) {
  TerInfoBlock info{};
  TerGetInfo(control, &info);
  if (info.line_count <= 0) return;
  std::string last;
  read_control_line(control, info.line_count - 1, &last);
  TerSelect(control, 0, 0, info.line_count - 1, int(last.size()), TRUE);
}

// Sub-command 4: a formatted paste tells the parent when content came.
void paste(HWND window, ScrivelState* state) {
  HWND control = state->editor;
  if (state->options & (TWO_PLAIN | TWO_PLAIN_PASTE)) {
    TerCommand(control, TER_CMD_PLAIN_PASTE);
    return;
  }
  TerInfoBlock before{}, after{};
  TerGetInfo(control, &before);
  int probe_before = TerProbe(control, 128);
  TerCommand(control, TER_CMD_PASTE);
  if (!(state = live_state(window))) return;
  TerGetInfo(state->editor, &after);
  if (after.content_count > before.content_count) {
    changed(state, 0);
    if (!(state = live_state(window))) return;
  }
  if (probe_before == 0 && TerProbe(state->editor, 128) != 0) changed(state, 0);
}

std::string clipboard_text(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
      text.assign(bytes, strnlen(bytes, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void paste_special(HWND window, ScrivelState* state) {
  int choice = choose_paste();
  if (choice < 0 || !(state = live_state(window))) return;
  HWND control = state->editor;
  TerTextControl text(control);
  switch (choice) {
    case 0: paste(window, state); break;
    case 1: TerCommand(control, TER_CMD_PLAIN_PASTE); break;
    case 2:
      TerDeleteSelection(control, FALSE);
      paste_lines(text, clipboard_text(control));
      break;
    case 3:
      TerDeleteSelection(control, FALSE);
      paste_as_quotation(text, clipboard_text(control), state->wrap_column, text_defaults(state));
      break;
    default: break;
  }
}

LRESULT sub_command(HWND window, ScrivelState* state, WPARAM sub, LPARAM argument) {
  HWND control = state->editor;
  switch (sub) {
    case 0: TerCommand(control, TER_CMD_UNDO); break;
    case 1: TerCommand(control, TER_CMD_REDO); break;
    case 2: TerCommand(control, TER_CMD_CUT); break;
    case 3: TerCommand(control, TER_CMD_COPY); break;
    case 4: paste(window, state); break;
    case 5: delete_caret_line(control); break;
    case 6: TerCommand(control, TER_CMD_PAGE_DOWN); break;
    case 8: TerCommand(control, TER_CMD_DELETE); break;
    case 9: {
      TerTextControl text(control);
      mark_links(text, text_defaults(state));
      break;
    }
    case 10:
      TerCommand(control, TER_CMD_LEFT);
      TerCommand(control, TER_CMD_DELETE);
      break;
    case 11: select_all(control); break;
    case 12: TerCommand(control, TER_CMD_TOP); break;
    case 13: TerCommand(control, TER_CMD_END); break;
    case 14: TerCommand(control, TER_CMD_PAGE_UP); break;
    case 15: paste_special(window, state); break;
    case 16: {
      const char* text = reinterpret_cast<const char*>(argument);
      if (!text) break;
      TerInsertBuffer(control, text, long(std::strlen(text)), 0, 0, TRUE);
      if ((state = live_state(window))) TerSetCaret(state->editor, 0, 0, TRUE);
      break;
    }
    case 17:
      insert_default_rule(control);
      changed(state, 2);
      break;
    case 18: TerCommand(control, TER_CMD_END_OF_LINE); break;
    case 19: TerCommand(control, TER_CMD_618); break;
    default: break;  // 7 and 20 up: nothing
  }
  return 0;
}

// A GDI font from the editor's defaults at the screen's resolution.
HFONT font_from_defaults(const ScrivelState* state) {
  HWND owner = tools_owner_window();
  HDC dc = GetDC(owner);
  int height = -MulDiv(state->point_size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(owner, dc);
  const int style = state->font_style;
  return CreateFontA(height, 0, 0, 0, style & 1 ? FW_BOLD : FW_NORMAL, (style & 2) != 0, (style & 16) != 0, 0,
                     style & 8 ? OEM_CHARSET : DEFAULT_CHARSET, 0, 0, 0, style & 4 ? FIXED_PITCH : DEFAULT_PITCH,
                     state->font_face);
}

int desktop_dpi_x() {
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

LRESULT set_wrap_width(ScrivelState* state, WPARAM width, LPARAM flags) {
  if (!width) return 0;
  state->wrap_width = int(width);
  int twips = 0;
  if (state->options & TWO_PLAIN) {
    HFONT font = font_from_defaults(state);
    if (!font) return 0;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    BOOL ok = GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    if (!ok) return 0;
    twips = int(width) * plain_twips_per_character(metrics.tmAveCharWidth, desktop_dpi_x());
  } else {
    twips = millimetres_to_twips(int(width));
  }
  TerSetWrapWidth(state->editor, twips, (flags & 1) != 0);
  return 1;
}

LRESULT set_text_width(ScrivelState* state, LPARAM width) {
  if (state->options & TWO_PLAIN) {
    state->text_width = int(width);
    TerSetTextWidth(state->editor, int(width), TRUE);
    return 1;
  }
  if (!width) return 0;
  state->text_width = int(width);
  int page = 0, left = 0;
  TerGetPageGeometry(state->editor, &page, &left);
  RECT r{};
  GetClientRect(state->editor, &r);
  int window_twips = MulDiv(r.right - r.left, 1440, desktop_dpi_x());
  int margin = centred_margin(page, left, millimetres_to_twips(int(width)), window_twips);
  TerSetMargins(state->editor, margin, margin, TRUE);
  return 1;
}

void apply_default_font(ScrivelState* state, WPARAM keep_paragraph) {
  HWND control = state->editor;
  int line = 0, column = 0;
  TerGetCaret(control, &line, &column);
  if (keep_paragraph == 0) TerApplyPara(control, state->paragraph_id, FALSE);
  TerClearParaAttribute(control, QUOTE_ATTRIBUTE, FALSE);
  std::string text;
  read_control_line(control, line, &text);
  TerSelect(control, line, 0, line, int(text.size()), FALSE);
  TerSetFace(control, state->font_face, FALSE);
  TerSetSize(control, state->point_size, FALSE);
  TerSetColour(control, 0, FALSE);
  TerSetStyle(control, 7, FALSE, FALSE);
  TerSetCurrentFont(control, TerMakeFont(control, -1, 1, state->font_face, state->point_size, 0, 0, 0xFFFFFF, 0, 0));
  set_control_modified(control, true);
  TerSetCaret(control, line, column, TRUE);
}

// ---- keys

void handle_enter_key(HWND window, ScrivelState* state) {
  if (read_only(state)) {
    if (state->options & TWO_ENTER_DEFAULT) scrivel_notify(state, WM_COMMAND, 1, 0);
    return;
  }
  int value = 0, tag = 0;
  TerGetParaData(state->editor, -1, &value, &tag);
  if (tag == QUOTE_TAG) state->reapply_font = 1;
  if (value != 0 || tag == 9029) {
    TerApplyPara(state->editor, state->paragraph_id, FALSE);
    TerRelayout(state->editor);
  }
}

void delete_leading(HWND control, int line, int count) {
  TerSelect(control, line, 0, line, count, FALSE);
  TerDeleteSelection(control, TRUE);
}

void handle_tab_key(ScrivelState* state) {
  HWND control = state->editor;
  int line = 0, column = 0;
  TerGetCaret(control, &line, &column);
  const bool in_table = TerInTable(control) != 0;
  if (column == 1) {
    if (in_table) return;
    delete_leading(control, line, 1);
    TerCommand(control, TER_CMD_INDENT);
  } else if (column == 2) {
    std::string text;
    read_control_line(control, line, &text);
    if (!text.empty() && text[0] == '*') {
      delete_leading(control, line, 2);
      toggle_bullet(state);
    } else {
      TerCommand(control, TER_CMD_INSERT_TAB);
    }
  } else if (column == 0 || column == 3 || column == 4) {
    if (!in_table) TerCommand(control, TER_CMD_INSERT_TAB);
  }
}

void typing_rule(ScrivelState* state, HWND window) {
  if (read_only(state)) return;
  HWND control = state->editor;
  if (state->reapply_font) {
    PostMessageA(window, TWM_APPLY_DEFAULT_FONT, 0, 0);
    return;
  }
  int line = 0, column = 0;
  TerGetCaret(control, &line, &column);
  if (column >= 4) return;
  int value = 0, tag = 0;
  TerGetParaData(control, -1, &value, &tag);
  int font_tag = TerGetFontTag(control, TerGetCurrentFont(control));
  if (value & QUOTE_ATTRIBUTE) TerClearParaAttribute(control, QUOTE_ATTRIBUTE, FALSE);
  if (tag == QUOTE_TAG || font_tag == QUOTE_TAG) PostMessageA(window, TWM_APPLY_DEFAULT_FONT, WPARAM(value), 0);
}

void delete_line_key(HWND window, ScrivelState* state) {
  state->reapply_font = 0;
  delete_caret_line(state->editor);
}

LRESULT key_command(HWND window, ScrivelState* state, WPARAM kind, LPARAM code) {
  const bool ctrl = key_down(VK_CONTROL), shift = key_down(VK_SHIFT);
  if (kind == 1) {
    switch (code) {
      case TER_CMD_ITALIC:
      case TER_CMD_BOLD:
      case TER_CMD_UNDERLINE: scrivel_post_notify(state, TWN_CHANGED, 0, 0); break;
      case 3001:
        if (ctrl) delete_line_key(window, state);
        break;
      case 3002:
      case 86:
      case 45:
        if ((code == 45 && shift) || (code != 45 && ctrl)) PostMessageA(window, TWM_COMMAND, 4, 0);
        break;
      case TER_CMD_TAB:
      case TER_CMD_BACK_TAB:
        if (!read_only(state)) handle_tab_key(state);
        if ((state = live_state(window))) scrivel_notify(state, TWN_KEY, 1, 9);
        break;
      case TER_CMD_ENTER: handle_enter_key(window, state); break;
      case TER_CMD_DELETE: scrivel_notify(state, TWN_KEY, 1, 46); break;
      default: break;
    }
    return 0;
  }
  if (kind != 4) return 0;
  if (code == 13) {
    handle_enter_key(window, state);
  } else if (code == 27) {
    scrivel_notify(state, WM_COMMAND, 2, reinterpret_cast<LPARAM>(window));
  } else if (code == 89 && ctrl) {
    delete_line_key(window, state);
  } else if ((code == 86 && ctrl) || (code == 45 && shift)) {
    PostMessageA(window, TWM_COMMAND, 4, 0);
  } else if (code == 32 && read_only(state)) {
    TerCommand(state->editor, ctrl ? TER_CMD_PAGE_UP : TER_CMD_PAGE_DOWN);
    scrivel_notify(state, TWN_KEY, 4, 32);
  } else if (code == 46) {
    scrivel_notify(state, TWN_KEY, 4, 46);
  } else if (code >= 32 && code <= 254) {
    typing_rule(state, window);
    scrivel_notify(state, TWN_KEY, 4, WPARAM(code));
    if ((state = live_state(window))) state->reapply_font = 0;
  } else {
    state->reapply_font = 0;
  }
  return 0;
}

// ---- control notifications

LRESULT link_clicked(HWND window, ScrivelState* state, const std::string& text, const std::string& target) {
  const int id = control_id(window);
  scrivel_notify(state, TWN_LINK_CLICKED, id, reinterpret_cast<LPARAM>(text.c_str()));
  if (!(state = live_state(window))) return 1;
  scrivel_notify(state, TWN_LINK_FOLLOW, id, reinterpret_cast<LPARAM>(target.c_str()));
  return 1;
}

LRESULT get_picture(HWND window, ScrivelState* state, char* name) {
  const bool allowed = (state->options & TWO_PICTURES) != 0;
  HtsSetOptions(state->editor, !allowed, HTS_NO_PICTURES);
  // The parent writes into a buffer of ours; the control's gets at most
  // 255 characters back.
  char path[MAX_PATH];
  lstrcpynA(path, name ? name : "", kMaxPicturePath + 1);
  LRESULT supplied = scrivel_notify(state, TWN_GET_PICTURE, control_id(window), reinterpret_cast<LPARAM>(path));
  path[MAX_PATH - 1] = 0;
  if (!(state = live_state(window)) || !name) return 0;
  if (supplied) {
    lstrcpynA(name, path, kMaxPicturePath + 1);
    return picture_type_for(path);
  }
  if (allowed) return 0;
  char placeholder[MAX_PATH];
  program_dir_path(placeholder, "DEFAULT.BMP");
  if (GetFileAttributesA(placeholder) == INVALID_FILE_ATTRIBUTES) return 7;
  lstrcpynA(name, placeholder, kMaxPicturePath + 1);
  return 1;
}

LRESULT file_link(ScrivelState* state, char* path) {
  if (!path) return 0;
  bool was_file = false;
  std::string stripped = strip_file_scheme(bounded(path, 254), &was_file);
  if (!was_file) {
    scrivel_notify(state, TWN_FILE_LINK, 256, reinterpret_cast<LPARAM>(path));
    return 0;
  }
  char copy[MAX_PATH];
  lstrcpynA(copy, stripped.c_str(), sizeof copy);
  HWND window = GetParent(state->editor);
  scrivel_notify(state, TWN_FILE_LINK, 256, reinterpret_cast<LPARAM>(copy));
  copy[MAX_PATH - 1] = 0;
  if (live_state(window) && stripped != copy) lstrcpynA(path, copy, 255);
  return 0;
}

void position_changed(HWND window, ScrivelState* state) {
  if (!(state->options & TWO_TOOLBAR) || !GetDlgItem(window, SCRIVEL_TOOLBAR_ID)) return;
  const UINT style = current_font(state->editor).style;
  const struct {
    int command;
    UINT bit;
  } buttons[] = {{901, TER_STYLE_BOLD}, {902, TER_STYLE_ITALIC}, {903, TER_STYLE_UNDERLINE}};
  for (const auto& b : buttons) {
    HWND button = toolbar_button(window, b.command);
    if (!button) continue;
    BOOL on = (style & b.bit) != 0;
    if ((SendMessageA(button, BBM_GETCHECK, 0, 0) != 0) != (on != 0)) SendMessageA(button, BBM_SETCHECK, on, 0);
  }
}

struct LinkMenuRecord {
  HWND editor;
  int x, y;
  const char* text;
  const char* target;
};

void right_click(HWND window, ScrivelState* state, LPARAM where) {
  POINT client{short(LOWORD(where)), short(HIWORD(where))};
  POINT screen = client;
  ClientToScreen(state->editor, &screen);
  int line = 0, column = 0;
  TerHitTest(state->editor, client.x, client.y, &line, &column);
  if (state->options & TWO_OWN_MENU) {
    show_text_menu(window, state, screen);
    return;
  }
  char text[kMaxText + 1] = "", target[kMaxText + 1] = "";
  TerInfoBlock info{};
  TerGetInfo(state->editor, &info);
  const bool selection =
      info.selection_mark && (info.first_line != info.last_line || info.first_column != info.last_column);
  if (selection || !TerGetLinkAt(state->editor, line, column, text, sizeof text, target, sizeof target)) {
    scrivel_post_notify(state, TWN_CONTEXT_MENU, control_id(window), MAKELPARAM(screen.x, screen.y));
    return;
  }
  LinkMenuRecord record{window, int(screen.x), int(screen.y), text, target};
  scrivel_notify(state, TWN_LINK_MENU, control_id(window), reinterpret_cast<LPARAM>(&record));
}

bool autoreplace_trigger(int c) { return c == ' ' || (c && std::strchr(";,.:\")]!?", c)); }

LRESULT control_event(HWND window, ScrivelState* state, WPARAM kind, LPARAM value) {
  switch (kind) {
    case 6: right_click(window, state, value); break;
    case 12: scrivel_post_notify(state, TWN_CONTROL_EVENT, 0, reinterpret_cast<LPARAM>(state->editor)); break;
    case 4:
      if (autoreplace_trigger(int(value)) && !read_only(state)) autoreplace_in(state->editor);
      else if (value == 13 && key_down(VK_SHIFT)) TerShiftEnter(state->editor);
      break;
    default: break;
  }
  return 0;
}

// ---- commands

void picture_command(ScrivelState* state, int command) {
  char path[1000] = "";
  if (!choose_picture_file(path, sizeof path)) return;
  HWND control = state->editor;
  if (command == 917) {
    int picture = TerLoadPicture(control, path, 0, 0, FALSE);
    if (picture <= 0) return;
    TerPlacePicture(control, picture, 2, TRUE);
  } else if (command == 918) {
    int picture = TerLoadPicture(control, path, 0, 0, TRUE);
    if (picture <= 0) return;
    TerPictureOption(control, picture, 1, 1);
  } else if (TerLoadPicture(control, path, 0, 0, TRUE) <= 0) {
    return;
  }
  changed(state, 2);
}

LRESULT command(HWND window, ScrivelState* state, WPARAM wparam, LPARAM lparam) {
  if (HIWORD(wparam) != 0) return 0;
  const int id = LOWORD(wparam);
  if (id > 2000) {
    scrivel_notify(state, WM_COMMAND, wparam, lparam);
    return 0;
  }
  HWND control = state->editor;
  const bool ctrl = key_down(VK_CONTROL);
  switch (id) {
    case 130: PostMessageA(window, TWM_COMMAND, 1, 0); break;
    case 131: PostMessageA(window, TWM_COMMAND, 0, 0); break;
    case 132: PostMessageA(window, TWM_COMMAND, 2, 0); break;
    case 133: PostMessageA(window, TWM_COMMAND, 3, 0); break;
    case 134: PostMessageA(window, TWM_COMMAND, 4, 0); break;
    case 136: PostMessageA(window, TWM_COMMAND, 11, 0); break;
    case 900:
      if (toolbar_button(window, 900)) show_font_bar(window, state);
      break;
    case 901: toggle_style(state, TER_STYLE_BOLD); break;
    case 902: toggle_style(state, TER_STYLE_ITALIC); break;
    case 903: toggle_style(state, TER_STYLE_UNDERLINE); break;
    case 904: step_size(state, true); break;
    case 905: step_size(state, false); break;
    case 906: TerSetAlignment(control, TER_ALIGN_LEFT, TRUE); break;
    case 907: TerSetAlignment(control, TER_ALIGN_CENTRE, TRUE); break;
    case 908: TerSetAlignment(control, TER_ALIGN_RIGHT, TRUE); break;
    case 909:
      if (choose_colour(&remembered_text_colour()) && (state = live_state(window))) {
        TerSetColour(state->editor, remembered_text_colour(), TRUE);
        changed(state, 1);
      }
      break;
    case 910: scrivel_notify(state, TWN_BEFORE_SPELL, 0, 0); break;  // our own check does nothing
    case 911: show_table_menu(window, reinterpret_cast<HWND>(lparam)); break;
    case 912: TerIndentStep(control, !ctrl, TRUE); break;
    case 913: TerIndentStep(control, FALSE, TRUE); break;
    case 914: TerHangingStep(control, !ctrl, TRUE); break;
    case 915: show_picture_menu(window, toolbar_button(window, 915)); break;
    case 916: toggle_bullet(state); break;
    case 917:
    case 918:
    case 919: picture_command(state, id); break;
    case 920:
      insert_default_rule(control);
      TerCommand(control, TER_CMD_RIGHT);
      changed(state, 2);
      break;
    case 921:
      if (create_table(control) && (state = live_state(window))) changed(state, 1);
      break;
    case 922: TerInsertRow(control, TRUE); break;
    case 923: TerInsertRow(control, FALSE); break;
    case 924: TerDeleteCells(control, TER_DELETE_ROW); break;
    case 925: TerInsertColumn(control, TRUE); break;
    case 926: TerInsertColumn(control, FALSE); break;
    case 927: TerDeleteCells(control, TER_DELETE_COLUMN); break;
    case 928: insert_link(window, state); break;
    case 929: {
      COLORREF colour = 0;
      if (choose_colour(&colour) && (state = live_state(window))) TerSetShading(state->editor, TER_SCOPE_CELL, colour);
      break;
    }
    case 930:
      TerSetAlignment(control, TER_ALIGN_JUSTIFY, TRUE);
      changed(state, 0);
      break;
    default: break;  // 135, 931-999 and the rest up to 2000: nothing
  }
  return 0;
}

}  // namespace

void set_control_modified(HWND control, bool on) {
  TerInfoBlock info{};
  if (!TerGetInfo(control, &info)) return;
  info.modified = on ? 1 : 0;
  TerSetInfo(control, &info);
}

void delete_caret_line(HWND control) {
  int line = 0, column = 0;
  TerGetCaret(control, &line, &column);
  TerInfoBlock info{};
  TerGetInfo(control, &info);
  if (line < info.line_count - 1) {
    TerCommand(control, TER_CMD_DELETE_LINE);
    return;
  }
  std::string text;
  read_control_line(control, line, &text);
  TerSelect(control, line, 0, line, int(text.size()), FALSE);
  TerDeleteSelection(control, TRUE);
  TerSetCaret(control, line, 0, TRUE);
}

ScrivelState* live_state(HWND window) {
  if (!IsWindow(window)) return nullptr;
  ScrivelState* state = scrivel_state(window);
  return state && state->editor && IsWindow(state->editor) ? state : nullptr;
}

LRESULT scrivel_notify(ScrivelState* state, UINT message, WPARAM wparam, LPARAM lparam) {
  if (state->handler) return state->handler(state->parent, message, wparam, lparam);
  return SendMessageA(state->parent, message, wparam, lparam);
}

void scrivel_post_notify(ScrivelState* state, UINT message, WPARAM wparam, LPARAM lparam) {
  if (state->handler) state->handler(state->parent, message, wparam, lparam);
  else PostMessageA(state->parent, message, wparam, lparam);
}

LRESULT scrivel_handle_message(HWND window, ScrivelState* state, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == TWM_CREATE)
    return scrivel_create_body(window, state, DWORD(wparam), reinterpret_cast<const char*>(lparam));
  if (!state->editor || !IsWindow(state->editor)) return 0;
  HWND control = state->editor;
  switch (message) {
    case WM_COMMAND: return command(window, state, wparam, lparam);
    case TWM_APPLY_DEFAULT_FONT: apply_default_font(state, wparam); return 0;
    case TWM_CONTROL_QUERY: return TerControlQuery(control) != 0;
    case TWM_PASS_TEXT: TerPassText(control, reinterpret_cast<const char*>(lparam), int(wparam), 0, 0, TRUE); return 0;
    case TWM_COMMAND: return sub_command(window, state, wparam, lparam);
    case TWM_SET_TEXT_COLOUR: TerSetColour(control, COLORREF(lparam), (wparam & 1) != 0); return 0;
    case TWM_SET_WRAP_WIDTH: return set_wrap_width(state, wparam, lparam);
    case TWM_SET_TEXT_WIDTH: return set_text_width(state, lparam);
    case TWM_PRINT:
      TerCommand(control, TER_CMD_BEFORE_PRINT);
      if (live_state(window)) TerPrint(control, 1);
      return 0;
    case TWM_SET_REPAINT: TerSetRepaint(control, wparam != 0); return 0;
    case TWM_SET_READ_ONLY: TerSetReadOnly(control, wparam != 0); return 0;
    case TWM_SET_CONTROL_FLAG: TerSetControlFlag(control, wparam != 0); return 0;
    case TWM_FOCUS_QUERY: {
      HWND which = lparam ? reinterpret_cast<HWND>(lparam) : GetFocus();
      return which == control;
    }
    case TWM_RELAY: return scrivel_notify(state, TWN_RELAY, wparam, lparam);
    case TERN_LINK: {
      const auto* record = reinterpret_cast<const TerLinkRecord*>(lparam);
      if (!record) return 1;
      return link_clicked(window, state, bounded(record->text, kMaxText), bounded(record->target, kMaxText));
    }
    case TERN_LINK_TEXT: {
      std::string target = bounded(reinterpret_cast<const char*>(lparam), kMaxText);
      if (!lparam || link_target_is_local(target)) return 0;
      return link_clicked(window, state, target, target);
    }
    case TERN_GET_PICTURE: return get_picture(window, state, reinterpret_cast<char*>(lparam));
    case TERN_FILE_LINK: return file_link(state, reinterpret_cast<char*>(lparam));
    case TERN_LINK_QUERY:
      if (reinterpret_cast<HWND>(wparam) == control) scrivel_notify(state, TWN_LINK_QUERY, control_id(window), lparam);
      return 0;
    case TERN_POSITION: position_changed(window, state); return 0;
    case TERN_KEY_COMMAND: return key_command(window, state, wparam, lparam);
    case TERN_EVENT: return control_event(window, state, wparam, lparam);
    default: return 0;
  }
}
