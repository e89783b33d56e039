// Dialog preparation: placeholder statics become the library's controls,
// combo boxes get their lists from statics, and the dialog font is set.
#include <cstdint>
#include <string>

#include "base/bitmap_button.h"
#include "base/controls_internal.h"
#include "base/dialog_internal.h"
#include "base/dialog_tools.h"
#include "base/frame3.h"
#include "base/header_control.h"
#include "base/list_control.h"
#include "base/placeholder_spec.h"
#include "base/tab_control.h"
#include "base/tools_settings.h"
#include "base/window_classes.h"
#include "base/window_rects.h"
#include "boundary/guard.h"

namespace {

constexpr DWORD FRAME_STYLE_F8 = 0x8000;
constexpr DWORD FRAME_STYLE_FX = 0x3;
constexpr WPARAM TAB_LEFT_OFFSET = 5;
constexpr int HEADER_HEIGHT = 18;
constexpr int LIST_FRAME_INSET = 2;

void add_header_columns(HWND header, std::string_view spec, bool dash_empty) {
  if (!header) return;
  WPARAM index = 0;
  for (const HeaderColumnSpec& column : parse_header_columns(spec, dash_empty)) {
    if (!SendMessageA(header, HCM_ADDCOLUMN, static_cast<WPARAM>(column.width),
                      reinterpret_cast<LPARAM>(column.name.c_str())))
      break;
    if (column.flags) SendMessageA(header, HCM_SETCOLUMNFLAGS, index, column.flags);
    ++index;
  }
}

void add_tabs(HWND tabs, std::string_view spec) {
  if (!tabs) return;
  SendMessageA(tabs, TAB_ADD, TAB_LEFT_OFFSET, 0);
  for (std::string_view item : placeholder_items(spec)) {
    const std::string text(item);
    SendMessageA(tabs, TAB_ADD, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void upgrade_placeholder(HWND placeholder, HINSTANCE module) {
  if (GetWindowTextLengthA(placeholder) > PLACEHOLDER_TEXT_MAX) return;
  const std::string text = window_text(placeholder);
  Placeholder p;
  if (!parse_placeholder(text, &p)) return;
  HWND dialog = GetParent(placeholder);
  const std::string code = p.code, spec(p.spec);
  if (code == "BB") {
    create_button_from_placeholder(placeholder, dialog, p.id, spec.c_str(), module);
  } else if (code == "HC") {
    add_header_columns(create_header_from_placeholder(placeholder, dialog, p.id, ""), spec, false);
  } else if (code == "F3") {
    create_frame3_from_placeholder(placeholder, dialog, p.id, 0);
  } else if (code == "F8") {
    create_frame3_from_placeholder(placeholder, dialog, p.id, FRAME_STYLE_F8);
  } else if (code == "FX") {
    if (HWND frame = create_frame3_from_placeholder(placeholder, dialog, p.id, FRAME_STYLE_FX)) {
      EnableWindow(frame, FALSE);
      SendMessageA(frame, FRM_SETNOERASE, 0, 1);
    }
  } else if (code == "TC" || code == "TF") {
    add_tabs(create_tab_from_placeholder(placeholder, dialog, p.id, "", code == "TF" ? TAB_STYLE_TF : 0), spec);
  }
}

void fill_combo(HWND combo, int id) {
  HWND parent = GetParent(combo);
  int added = 0;
  for (int64_t item = int64_t{id} * 100; item <= INT32_MAX; ++item) {
    HWND source = GetDlgItem(parent, static_cast<int>(item));
    if (!source || !window_class_is(source, "Static")) break;
    const std::string text = window_text(source);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ++added;
  }
  if (added) SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

}  // namespace

BOOL CALLBACK upgrade_control_proc(HWND child, LPARAM module) {
  return boundary::Guard("upgrade_control_proc", TRUE, [&] {
    const int id = GetDlgCtrlID(child);
    if ((id & 0xFFFF) == PLACEHOLDER_CONTROL_ID) upgrade_placeholder(child, reinterpret_cast<HINSTANCE>(module));
    else if (id > 0 && window_class_is(child, "ComboBox")) fill_combo(child, id);
    return TRUE;
  });
}

BOOL CALLBACK set_control_font_proc(HWND child, LPARAM lparam) {
  return boundary::Guard("set_control_font_proc", TRUE, [&] {
    const auto font = reinterpret_cast<HFONT>(lparam);
    const int id = GetDlgCtrlID(child);
    HFONT bold = tools_bold_dialog_font();
    if (id >= DIALOG_BOLD_FIRST && id <= DIALOG_BOLD_LAST && font && font == tools_dialog_font() && bold)
      SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(bold), TRUE);
    else SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), font != nullptr);
    return TRUE;
  });
}

void upgrade_dialog_controls(HWND dialog, HFONT font) {
  if (!dialog) return;
  EnumChildWindows(dialog, upgrade_control_proc, reinterpret_cast<LPARAM>(tools_resource_module()));
  if (font) EnumChildWindows(dialog, set_control_font_proc, reinterpret_cast<LPARAM>(font));
}

void prepare_dialog(HWND dialog) { upgrade_dialog_controls(dialog, tools_dialog_font()); }

void prepare_dialog_with_font(HWND dialog) {
  if (tools_dialog_font()) prepare_dialog(dialog);
}

HWND create_list_with_header(HWND dialog, int item, int list_id, int header_id, int frame_id, int keep_background) {
  return boundary::Guard("create_list_with_header", HWND(nullptr), [&]() -> HWND {
    HWND area = dialog_item(dialog, item);
    if (!area || !register_header_class(nullptr) || !register_ldu_classes(nullptr)) return nullptr;
    RECT rect;
    placeholder_rect(area, dialog, &rect, LESS_FRAME_UNLESS_CHILD);
    HWND frame = create_frame3(&rect, dialog, frame_id, FRAME_STYLE_F8);
    if (!frame) return nullptr;
    SendMessageA(frame, FRM_SETNOERASE, 0, 1);
    InflateRect(&rect, -LIST_FRAME_INSET, -LIST_FRAME_INSET);
    HWND header = CreateWindowExA(0, HEADER_CONTROL_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top,
                                  rect.right - rect.left, HEADER_HEIGHT, dialog,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(header_id)),
                                  base_class_instance(HEADER_CONTROL_CLASS), nullptr);
    const RECT below{rect.left, rect.top + HEADER_HEIGHT, rect.right, rect.bottom};
    HWND list = create_ldu_window(dialog, &below, list_id, keep_background);
    if (!header || !list) return list;
    SendMessageA(header, HCM_SETLINKEDWINDOW, reinterpret_cast<WPARAM>(list), 0);
    add_header_columns(header, window_text(area).substr(0, PLACEHOLDER_TEXT_MAX), true);
    return list;
  });
}
