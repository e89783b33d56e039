// The font bar, the colour dialog, the table, link and paste dialogs and
// the editor's menus.
#include "editor/scrivel_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/bitmap_button.h"
#include "base/dialog_tools.h"
#include "base/file_tools.h"
#include "base/text_case_ansi.h"
#include "base/tools_settings.h"
#include "editor/font_faces.h"
#include "editor/scrivel_ids.h"
#include "editor/table_plan.h"
#include "platform/ter32/include/ter32_api.h"

namespace {

constexpr int kFontSizes[] = {6, 8, 9, 10, 11, 12, 14, 18, 24, 36, 72, 120};

// The colour dialog requires an array of exactly 16 entries and writes the user's custom colours
// back into it, so static storage carries them to the next opening.
COLORREF custom_colours[16];
POINT colour_dialog_place{20, 20};
// Kept between runs: table_dialog_proc fills its controls from here and stores them back, then
// create_table reads the result.
TableSettings table_settings;
// `text` is the link's wording, or the path of the picture file when `picture` is 1. The array
// sizes are the limits passed when the fields are read.
struct LinkSettings {
  char text[128] = "";
  char target[256] = "";
  int picture = 0;
} link_settings;
// Offset from IDC_PASTE_FIRST of the last confirmed button, so the ids of the paste buttons must
// stay consecutive.
int paste_choice = 0;

// Reads at most `size` characters. The buffer has one more for the terminator and starts zeroed,
// so a missing item gives an empty string.
std::string item_text(HWND dialog, int item, int size) {
  std::vector<char> text(size_t(size) + 1, '\0');
  GetDlgItemTextA(dialog, item, text.data(), size + 1);
  return text.data();
}

// ---- font bar

std::vector<std::string>& font_list() {
  static std::vector<std::string> list;
  return list;
}

// Gets the vector through the enumeration's LPARAM; returning 1 keeps the enumeration going, 0
// would end it after the first face.
int CALLBACK collect_face(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM faces) {
  reinterpret_cast<std::vector<FontFace>*>(faces)->push_back(
      {font->lfFaceName, int(font->lfWeight), font->lfItalic != 0});
  return 1;
}

// Runs once for the process. The flag is set before the work, so neither a later change of the
// pattern file nor newly installed fonts show up until a restart.
void build_font_list(HWND window) {
  static bool built = false;
  if (built) return;
  built = true;
  char path[MAX_PATH];
  program_dir_path(path, "SCRIVEL.FONT");
  std::vector<FontFace> faces;
  HDC dc = GetDC(window);
  // The zeroed structure leaves the face name empty, which asks Windows for all families that have
  // the ANSI character set.
  LOGFONTA wanted{};
  wanted.lfCharSet = ANSI_CHARSET;
  EnumFontFamiliesExA(dc, &wanted, collect_face, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(window, dc);
  font_list() = filter_font_faces(read_font_patterns(path), faces, char_upper_ansi);
}

// Lives on the stack of show_font_bar. The dialog is modal, so the pointer kept in DWLP_USER stays
// valid until it closes.
struct FontBar {
  HWND control;
  int mixed;  // bit 1 faces, bit 2 sizes
};

// Fills both boxes from the font at the caret, or shows them blank where the selection is mixed,
// and changes the control only on OK.
INT_PTR CALLBACK font_bar_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* bar = reinterpret_cast<FontBar*>(lparam);
    SetWindowLongPtrA(dialog, DWLP_USER, lparam);
    RECT control{}, own{};
    GetWindowRect(bar->control, &control);
    GetClientRect(dialog, &own);
    SetWindowPos(dialog, nullptr, control.left, control.top - 1, control.right - control.left, own.bottom - own.top,
                 SWP_NOZORDER);
    build_font_list(dialog);
    HWND faces = GetDlgItem(dialog, IDC_FONT_FACES), sizes = GetDlgItem(dialog, IDC_FONT_SIZES);
    // The blank entry is added before the others, so that selecting index 0 further down shows an
    // empty box instead of one of several faces or sizes.
    if (bar->mixed & 1) SendMessageA(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    if (bar->mixed & 2) SendMessageA(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    for (const std::string& face : font_list())
      SendMessageA(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    for (int size : kFontSizes)
      SendMessageA(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
    char face[64] = "";
    int points = 0;
    UINT style = 0;
    TerGetFontData(bar->control, TerGetCurrentFont(bar->control), face, sizeof face, &points, &style);
    if (bar->mixed & 1) SendMessageA(faces, CB_SETCURSEL, 0, 0);
    else SetWindowTextA(faces, face);
    if (bar->mixed & 2) SendMessageA(sizes, CB_SETCURSEL, 0, 0);
    else SetWindowTextA(sizes, std::to_string(points).c_str());
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id == IDOK) {
    auto* bar = reinterpret_cast<FontBar*>(GetWindowLongPtrA(dialog, DWLP_USER));
    std::string face = item_text(dialog, IDC_FONT_FACES, 63), size = item_text(dialog, IDC_FONT_SIZES, 20);
    // Face and size are applied independently: a face that isn't usable or a size that reads as 0
    // leaves that property of the text as it was.
    if (font_bar_face_usable(face)) TerSetFace(bar->control, face.c_str(), TRUE);
    if (int points = font_bar_size(size)) TerSetSize(bar->control, points, TRUE);
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

// Whether the selected characters hold more than one face (bit 1) or size
// (bit 2) than the first one: the caret walks them, the current font
// following it, and the selection is put back.
int mixed_fonts(HWND control) {
  // Works on the live control, so the selection is settled first and its bounds are copied into
  // `info` before the caret moves.
  TerSettleSelection(control);
  TerInfoBlock info{};
  TerGetInfo(control, &info);
  if (!info.selection_mark) return 0;
  auto font_before = [&](int line, int column, char* face, int size, int* points) {
    TerSetCaret(control, line, column, FALSE);
    UINT style = 0;
    TerGetFontData(control, TerGetCurrentFont(control), face, size, points, &style);
  };
  char first_face[64] = "", face[64] = "";
  int first_points = 0, points = 0, mixed = 0;
  // The caret goes behind a character to read its font, hence the + 1: for a selection starting at
  // column 4, the caret at column 5 gives the font of character 4.
  font_before(info.first_line, info.first_column + 1, first_face, sizeof first_face, &first_points);
  std::string text;
  for (int line = info.first_line; line <= info.last_line && mixed != 3; ++line) {
    if (!read_control_line(control, line, &text)) break;
    int from = line == info.first_line ? info.first_column : 0;
    int to = line == info.last_line ? std::min(info.last_column, int(text.size())) : int(text.size());
    for (int column = from; column < to && mixed != 3; ++column) {
      font_before(line, column + 1, face, sizeof face, &points);
      // Face names are compared without regard to case. Once both bits are set, mixed is 3 and
      // both loops stop, since nothing more can be learnt.
      if (lstrcmpiA(face, first_face) != 0) mixed |= 1;
      if (points != first_points) mixed |= 2;
    }
  }
  // Needed before the font bar opens: its OK applies face and size to the control, which must have
  // the user's selection again.
  TerSelect(control, info.first_line, info.first_column, info.last_line, info.last_column, FALSE);
  return mixed;
}

// ---- colour

UINT_PTR CALLBACK colour_hook_proc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetWindowPos(dialog, nullptr, colour_dialog_place.x, colour_dialog_place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  } else if (message == WM_DESTROY) {
    RECT r;
    GetWindowRect(dialog, &r);
    POINT at{r.left, r.top};
    if (HWND parent = GetParent(dialog)) ScreenToClient(parent, &at);
    colour_dialog_place = at;
  }
  // Zero leaves the message to the colour dialog's own procedure.
  return 0;
}

// ---- table

int CALLBACK table_dialog_proc(HWND dialog, int event, int control) {
  TableSettings& s = table_settings;
  // One row for each optional colour: its check box, the placeholder that becomes a button, the
  // button's id, the style bit and the stored colour. The three loops below all run over these
  // rows.
  struct Box {
    int check, place, button;
    uint32_t bit;
    uint32_t* colour;
  } boxes[] = {
      {IDC_TABLE_BORDERS, IDC_TABLE_BORDER_PLACE, IDC_TABLE_BORDER_COLOUR, TABLE_BORDERS, &s.border_colour},
      {IDC_TABLE_SHADE, IDC_TABLE_SHADE_PLACE, IDC_TABLE_SHADE_COLOUR, TABLE_SHADE_CELLS, &s.cell_colour},
      {IDC_TABLE_HEADER, IDC_TABLE_HEADER_PLACE, IDC_TABLE_HEADER_COLOUR, TABLE_HEADER_ROW, &s.header_colour},
      {IDC_TABLE_BANDING, IDC_TABLE_BANDING_PLACE, IDC_TABLE_BANDING_COLOUR, TABLE_BANDING, &s.banding_colour},
  };
  if (event == DIALOG_INIT) {
    SetDlgItemInt(dialog, IDC_TABLE_ROWS, UINT(s.rows), FALSE);
    SetDlgItemInt(dialog, IDC_TABLE_COLUMNS, UINT(s.columns), FALSE);
    SetDlgItemInt(dialog, IDC_TABLE_PERCENT, UINT(s.percent), FALSE);
    CheckRadioButton(dialog, IDC_TABLE_PRESET_FIRST, IDC_TABLE_PRESET_LAST, IDC_TABLE_PRESET_FIRST + s.preset);
    CheckDlgButton(dialog, IDC_TABLE_RIGHT, (s.style & TABLE_RIGHT_ALIGN) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_TABLE_PRESET, (s.style & TABLE_USE_PRESET) ? BST_CHECKED : BST_UNCHECKED);
    for (const Box& b : boxes) {
      CheckDlgButton(dialog, b.check, (s.style & b.bit) ? BST_CHECKED : BST_UNCHECKED);
      // The template holds only a placeholder; the real button takes its place under the id
      // b.button, which DIALOG_BUTTON later compares. If none was created, only the colouring is
      // skipped.
      HWND button = create_button_from_placeholder(GetDlgItem(dialog, b.place), dialog, b.button, ",32768",
                                                   tools_resource_module());
      if (button) SendMessageA(button, BBM_SETCOLOR, 0, LPARAM(*b.colour));
    }
    return 0;
  }
  if (event == DIALOG_OK) {
    read_table_numbers(item_text(dialog, IDC_TABLE_ROWS, 50), item_text(dialog, IDC_TABLE_COLUMNS, 50),
                       item_text(dialog, IDC_TABLE_PERCENT, 50), &s);
    // Built anew from the check boxes, so a box the user has cleared also loses its bit.
    s.style = 0;
    for (const Box& b : boxes)
      if (IsDlgButtonChecked(dialog, b.check)) s.style |= b.bit;
    if (IsDlgButtonChecked(dialog, IDC_TABLE_RIGHT)) s.style |= TABLE_RIGHT_ALIGN;
    if (IsDlgButtonChecked(dialog, IDC_TABLE_PRESET)) s.style |= TABLE_USE_PRESET;
    for (int id = IDC_TABLE_PRESET_FIRST; id <= IDC_TABLE_PRESET_LAST; ++id)
      if (IsDlgButtonChecked(dialog, id)) {
        // Stored as an offset from the first preset, the inverse of what DIALOG_INIT passes to
        // CheckRadioButton: the third button gives 2.
        s.preset = id - IDC_TABLE_PRESET_FIRST;
        break;
      }
    return 0;
  }
  if (event == DIALOG_BUTTON) {
    if (control >= IDC_TABLE_PRESET_FIRST && control <= IDC_TABLE_PRESET_LAST) {
      // Picking a preset also ticks the box that turns presets on, as choosing a colour does for
      // its own box.
      CheckDlgButton(dialog, IDC_TABLE_PRESET, BST_CHECKED);
      return DIALOG_KEEP_OPEN;
    }
    for (const Box& b : boxes)
      if (control == b.button) {
        // Works on a copy, so a cancelled colour dialog changes nothing. A chosen colour is stored
        // at once and remains even if the table dialog is then cancelled.
        COLORREF colour = *b.colour;
        if (choose_colour(&colour)) {
          *b.colour = uint32_t(colour);
          SendMessageA(GetDlgItem(dialog, b.button), BBM_SETCOLOR, 0, LPARAM(colour));
          // Takes the check box's id to be the button's id minus 2, so renumbering these controls
          // must keep that distance.
          CheckDlgButton(dialog, b.button - 2, BST_CHECKED);
        }
      }
    return DIALOG_KEEP_OPEN;
  }
  return 0;
}

// ---- link and paste

int CALLBACK link_dialog_proc(HWND dialog, int event, int control) {
  LinkSettings& s = link_settings;
  if (event == DIALOG_INIT) {
    CheckRadioButton(dialog, IDC_LINK_IS_TEXT, IDC_LINK_IS_PICTURE, s.picture ? IDC_LINK_IS_PICTURE : IDC_LINK_IS_TEXT);
    EnableWindow(GetDlgItem(dialog, IDC_LINK_BROWSE), s.picture != 0);
    // An empty setting leaves the field as the template made it.
    if (*s.text) SetDlgItemTextA(dialog, IDC_LINK_TEXT, s.text);
    if (*s.target) SetDlgItemTextA(dialog, IDC_LINK_TARGET, s.target);
    return 0;
  }
  if (event == DIALOG_OK) {
    // The limits include the terminator: 127 characters of text and 255 of target are kept, longer
    // input is cut.
    GetDlgItemTextA(dialog, IDC_LINK_TEXT, s.text, sizeof s.text);
    GetDlgItemTextA(dialog, IDC_LINK_TARGET, s.target, sizeof s.target);
    s.picture = IsDlgButtonChecked(dialog, IDC_LINK_IS_PICTURE) ? 1 : 0;
    return 0;
  }
  if (event == DIALOG_BUTTON) {
    if (control == IDC_LINK_BROWSE) {
      // As large as link_settings.text, so a path chosen here isn't cut when OK reads the field.
      // Without a choice the field stays as it is.
      char path[128] = "";
      GetDlgItemTextA(dialog, IDC_LINK_TEXT, path, sizeof path);
      if (choose_picture_file(path, sizeof path)) SetDlgItemTextA(dialog, IDC_LINK_TEXT, path);
    } else if (control == IDC_LINK_IS_TEXT || control == IDC_LINK_IS_PICTURE) {
      EnableWindow(GetDlgItem(dialog, IDC_LINK_BROWSE), !IsDlgButtonChecked(dialog, IDC_LINK_IS_TEXT));
    }
    return DIALOG_KEEP_OPEN;
  }
  return 0;
}

int CALLBACK paste_dialog_proc(HWND dialog, int event, int) {
  if (event == DIALOG_INIT) {
    CheckRadioButton(dialog, IDC_PASTE_FIRST, IDC_PASTE_LAST, IDC_PASTE_FIRST + paste_choice);
  } else if (event == DIALOG_OK) {
    // Starting from 0 covers the first button, which the loop therefore doesn't test.
    paste_choice = 0;
    for (int id = IDC_PASTE_FIRST + 1; id <= IDC_PASTE_LAST; ++id)
      if (IsDlgButtonChecked(dialog, id)) paste_choice = id - IDC_PASTE_FIRST;
  } else if (event == DIALOG_BUTTON) {
    return DIALOG_KEEP_OPEN;
  }
  return 0;
}

// `prepare` is a plain function pointer, so the lambdas passed here can't capture; what they need
// comes through `subject`. The result tells that the menu was shown, not that something was
// chosen.
int track_menu(HWND window, const char* name, POINT at, void (*prepare)(HMENU, HWND), HWND subject) {
  HMENU menu = LoadMenuA(tools_resource_module(), name);
  if (!menu) return 0;
  HMENU popup = GetSubMenu(menu, 0);
  if (prepare) prepare(popup, subject);
  // Without TPM_RETURNCMD the choice reaches `window` as a WM_COMMAND message. Destroying the
  // loaded menu afterwards also destroys its popup.
  TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
  DestroyMenu(menu);
  return 1;
}

// Screen coordinates, as TrackPopupMenu expects: the button's lower left corner, or the mouse
// position when there is no button.
POINT below(HWND button, HWND window) {
  POINT at{0, 0};
  RECT r{};
  if (button && GetWindowRect(button, &r)) return {r.left, r.bottom};
  GetCursorPos(&at);
  return at;
}

}  // namespace

// Returned by reference so that a caller can store a new colour as well as read it; it starts as
// 0, black.
COLORREF& remembered_text_colour() {
  static COLORREF colour = 0;
  return colour;
}

// `colour` is both the starting choice, through CC_RGBINIT, and the result. It is written only
// when the user confirms, so callers may pass a colour they want kept on cancel.
int choose_colour(COLORREF* colour) {
  CHOOSECOLORA chooser{};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = tools_owner_window();
  chooser.rgbResult = *colour;
  chooser.lpCustColors = custom_colours;
  chooser.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ENABLEHOOK;
  chooser.lpfnHook = colour_hook_proc;
  if (!ChooseColorA(&chooser)) return 0;
  *colour = chooser.rgbResult;
  return 1;
}

int show_font_bar(HWND window, ScrivelState* state) {
  // mixed_fonts moves the caret and restores the selection, so it has to finish before the dialog
  // reads the current font.
  FontBar bar{state->editor, mixed_fonts(state->editor)};
  return DialogBoxParamA(tools_resource_module(), "SELFONTX", state->editor, font_bar_proc,
                         reinterpret_cast<LPARAM>(&bar)) == IDOK;
}

// Plans twice: the first plan supplies the row and column counts for creating the table, the
// second divides the width that the new table turned out to have.
int create_table(HWND control) {
  if (run_dialog("TABLEX", table_dialog_proc) != IDOK) return 0;
  const TableSettings& s = table_settings;
  TableSettings made = s;
  TablePlan probe = plan_table(made, 0);
  if (!TerCreateTable(control, probe.rows, probe.columns)) return 0;
  int total = 0;
  for (int c = 0; c < probe.columns; ++c) {
    TerSelectCells(control, 0, c, 0, c);
    int width = TerGetCellWidth(control);
    // A column that answers -999999 adds nothing. With three columns answering 3000, -999999 and
    // 3000, the total is 6000.
    if (width != -999999) total += width;
  }
  TablePlan plan = plan_table(made, total);
  for (int c = 0; c < plan.columns; ++c) {
    // The width and alignment calls name no column; they act on the cell selected here, so the
    // selection must come first in each round.
    TerSelectCells(control, 0, c, 0, c);
    TerSetCellWidth(control, plan.widths[size_t(c)]);
    if (plan.right_align[size_t(c)]) {
      TerPrepareCell(control, 0);
      TerSetAlignment(control, TER_ALIGN_RIGHT, FALSE);
    }
  }
  if (s.style & TABLE_BORDERS) {
    TerSetBorders(control, TER_SCOPE_TABLE, 20, 20, 20, 20);
    TerSetBorderColours(control, TER_SCOPE_TABLE, s.border_colour, s.border_colour, s.border_colour, s.border_colour);
  }
  // The order matters: the colour for the whole table goes first, then the header row and the
  // bands, so the rows' own colours are applied last.
  if (s.style & TABLE_SHADE_CELLS) TerSetShading(control, TER_SCOPE_TABLE, s.cell_colour);
  if (s.style & TABLE_HEADER_ROW) {
    TerSelectCells(control, 0, 0, 0, plan.columns - 1);
    TerSetShading(control, TER_SCOPE_ROW, s.header_colour);
  }
  for (int row : plan.banded_rows) {
    TerSelectCells(control, row, 0, row, plan.columns - 1);
    TerSetShading(control, TER_SCOPE_ROW, s.banding_colour);
  }
  // The block is read in full before it is written back, so that only the modified flag changes
  // and the control's other values return as they were.
  TerInfoBlock info{};
  TerGetInfo(control, &info);
  info.modified = 0;
  TerSetInfo(control, &info);
  // Leaves the first cell selected instead of the last row that was shaded.
  TerSelectCells(control, 0, 0, 0, 0);
  InvalidateRect(control, nullptr, TRUE);
  TerRelayout(control);
  return 1;
}

int show_table_menu(HWND window, HWND button) {
  HWND control = GetDlgItem(window, SCRIVEL_CONTROL_ID);
  return track_menu(
      window, "TABLEMENU", below(button, window),
      [](HMENU menu, HWND control) {
        // Inside a table the menu stays as loaded; elsewhere the listed commands are greyed.
        if (TerInTable(control)) return;
        for (int id : {922, 923, 924, 925, 926, 927, 929}) EnableMenuItem(menu, UINT(id), MF_BYCOMMAND | MF_GRAYED);
      },
      control);
}

int show_picture_menu(HWND window, HWND button) {
  return track_menu(window, "PICTUREMENU", below(button, window), nullptr, nullptr);
}

int show_text_menu(HWND window, const ScrivelState* state, POINT at) {
  return track_menu(
      window, "TECM", at,
      [](HMENU menu, HWND window) {
        // The state is looked up from the window again because this lambda can't capture the one
        // passed in. Only a read-only editor has commands greyed.
        ScrivelState* state = scrivel_state(window);
        if (!state || !(state->options & TWO_READ_ONLY)) return;
        for (int id : {132, 134, 131, 130}) EnableMenuItem(menu, UINT(id), MF_BYCOMMAND | MF_GRAYED);
      },
      window);
}

void insert_link(HWND window, ScrivelState* state) {
  if (run_dialog("LINK", link_dialog_proc) != IDOK) return;
  // The dialog ran its own message loop, during which the window may have gone, so the state is
  // fetched again instead of trusting the old pointer.
  if (!(state = live_state(window))) return;
  const LinkSettings& s = link_settings;
  if (s.picture) {
    // In picture mode s.text is a file path. If loading gives no positive id, neither a link nor a
    // change notification follows.
    int picture = TerLoadPicture(state->editor, s.text, 0, 0, FALSE);
    if (picture <= 0) return;
    TerInsertLink(state->editor, "", s.target, picture, TRUE);
    scrivel_notify(state, TWN_CHANGED, 2, 0);
  } else {
    TerInsertLink(state->editor, s.text, s.target, 0, TRUE);
    scrivel_notify(state, TWN_CHANGED, 0, 0);
  }
}

// Cancelling needs -1 because 0 is itself a choice; paste_choice keeps its last confirmed value.
int choose_paste() { return run_dialog("PASTE", paste_dialog_proc) == IDOK ? paste_choice : -1; }

bool choose_picture_file(char* path, int size) {
  char title[128] = "";
  LoadStringA(tools_resource_module(), IDS_PICTURE_TITLE, title, sizeof title);
  // Only an answer of exactly 1 counts as a chosen file.
  return choose_save_file(path, size, title) == 1;
}
