/*
 * Runs gwconfig's modal dialogs and moves values between their controls and the caller's records.
 * An entry function at the end parks its target in a file-level variable, runs the template with
 * its event handler and takes IDOK as consent; the handler fills the controls on DIALOG_INIT and
 * collects them on DIALOG_OK. The target pointers are put back after the run, so a nested run
 * returns the outer dialog its own target. In the main dialog the list box and main_gateways are
 * two copies of one list and have to be changed together.
 */
#include "setup/gwconfig/gwconfig_dialogs.h"

#include <commctrl.h>

#include <cstring>

#include "base/ascii_case.h"
#include "base/dialog_tools.h"
#include "base/tools_settings.h"
#include "boundary/guard.h"
#include "setup/gwconfig/gateway_forms.h"
#include "setup/gwconfig/gwconfig_ids.h"
#include "setup/kitset32/shell_links.h"

namespace {

constexpr int config_dir_chars = 254;
constexpr int parm_chars = 127;

// GetDlgItemTextA counts the closing zero in its size, hence the one extra character. The string
// is then cut to the count copied, so an empty edit gives an empty string and a longer text is cut
// to `chars`.
std::string item_text(HWND dialog, int id, int chars) {
  std::string text(static_cast<std::size_t>(chars) + 1, '\0');
  int n = GetDlgItemTextA(dialog, id, text.data(), chars + 1);
  text.resize(n > 0 ? n : 0);
  return text;
}

// EM_LIMITTEXT holds back typing, pasting and EM_REPLACESEL, but not SetDlgItemTextA. A text set
// by code can be longer, so the readers pass the same size to item_text again.
void limit(HWND dialog, int id, int chars) { SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, chars, 0); }

std::string load_string(int id) {
  // Starts empty, so a string that is not in the resources comes back as "".
  char text[512] = "";
  LoadStringA(tools_resource_module(), id, text, sizeof text);
  return text;
}

std::optional<std::string> browse_folder(HWND owner) {
  return pick_folder(owner, load_string(IDS_PICK_FOLDER).c_str());
}

// --- DIR ---------------------------------------------------------------

std::string dir_initial, dir_chosen;

int CALLBACK dir_events(HWND dialog, int event, int control) {
  switch (event) {
    case DIALOG_INIT:
      limit(dialog, IDC_CONFIG_DIR, config_dir_chars);
      SetDlgItemTextA(dialog, IDC_CONFIG_DIR, dir_initial.c_str());
      break;
    case DIALOG_BUTTON:
      if (control == IDC_DIR_BROWSE)
        if (std::optional<std::string> folder = browse_folder(dialog))
          SetDlgItemTextA(dialog, IDC_CONFIG_DIR, folder->c_str());
      break;
    case DIALOG_OK:
      // Cuts at 254 characters as well, because a browsed folder is put into the edit past its
      // limit.
      dir_chosen = item_text(dialog, IDC_CONFIG_DIR, config_dir_chars);
      if (dir_chosen.empty()) dir_chosen.assign(1, '.');  // the current directory
      break;
  }
  return 0;
}

// --- SUB, VPARM, LPARM ---------------------------------------------------

std::string parm_text;

// Serves both VPARM and LPARM, which share the edit's id. parm_text keeps its old value after
// Cancel, so it may be read only when the run returned IDOK.
int CALLBACK parm_events(HWND dialog, int event, int) {
  if (event == DIALOG_INIT) limit(dialog, IDC_PARM, parm_chars);
  if (event == DIALOG_OK) parm_text = item_text(dialog, IDC_PARM, parm_chars);
  return 0;
}

// The edit that receives the substitution. It belongs to the dialog below SUB and is set only
// while pick_substitution runs.
HWND sub_target = nullptr;

int CALLBACK sub_events(HWND dialog, int event, int control) {
  // The range is that of the cases in substitution_text; other buttons and events fall back to the
  // runner's default handling.
  if (event != DIALOG_BUTTON || control < 101 || control > 111) return 0;
  std::string asked;
  if (control == 109 || control == 110) {
    // Cancel there leaves the target alone and this dialog open.
    if (run_dialog_ex(control == 109 ? "VPARM" : "LPARM", parm_events, dialog) != IDOK) return 0;
    asked = parm_text;
  }
  const std::string text = substitution_text(control, asked);
  // TRUE makes the replacement undoable. With nothing selected the text goes in at the caret.
  SendMessageA(sub_target, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  return DIALOG_KEEP_OPEN;  // ends SUB
}

// --- GW -------------------------------------------------------------------

gateway_def* gw_editing = nullptr;

// Ties an edit to a character array of one gateway_def. `text` points into that definition, so an
// entry must not outlive it.
struct field {
  int id;
  char* text;
  int chars;
};

// One table serves both fill_gateway and read_gateway, so an edit added here is shown and stored
// alike. The incoming field is left out because two edits share it, one for each mode.
std::vector<field> gw_fields(gateway_def& d) {
  return {{IDC_GW_NAME, d.name, gw_name_chars},
          {IDC_QUEUE, d.queue_dir, gw_path_chars},
          {IDC_OUT_PROGRAM, d.out_program, gw_path_chars},
          {IDC_FILE_FORMAT, d.file_name_format, gw_file_name_format_chars},
          {IDC_ADDRESS_CHECK, d.address_check, gw_path_chars},
          {IDC_REPLY_FORMAT, d.reply_format, gw_path_chars},
          {IDC_FILTER, d.file_filter, gw_filter_chars}};
}

struct flag_box {
  int id;
  uint32_t flag;
};
// Flags with a check box of their own. GWF_RUN_PROGRAM comes from the radio buttons and the header
// format from the combo box; a flag with none of these controls is gone after OK, as read_gateway
// starts from zero.
constexpr flag_box gw_flag_boxes[] = {{IDC_INTERNET, GWF_INTERNET},         {IDC_ENCODE, GWF_ENCODE_ATTACHMENTS},
                                      {IDC_ONE_ADDRESS, GWF_ONE_ADDRESS},   {IDC_STRIP_NAME, GWF_STRIP_NAME},
                                      {IDC_ALL_MESSAGES, GWF_ALL_MESSAGES}, {IDC_BCC, GWF_BCC}};

// Walks two runs of consecutive ids, so the controls of each group must keep their numbers
// together between the named ends. An id without a control is skipped.
void show_mode(HWND dialog, bool program) {
  for (int id = IDC_DIR_GROUP; id <= IDC_IN_DIR_SUBST; ++id)
    if (HWND item = GetDlgItem(dialog, id)) ShowWindow(item, program ? SW_HIDE : SW_SHOW);
  for (int id = IDC_PROGRAM_GROUP; id <= IDC_IN_PROGRAM; ++id)
    if (HWND item = GetDlgItem(dialog, id)) ShowWindow(item, program ? SW_SHOW : SW_HIDE);
}

void fill_gateway(HWND dialog, gateway_def& def) {
  for (const field& f : gw_fields(def)) {
    limit(dialog, f.id, f.chars);
    // strnlen stops at the field's width, so a text that fills its field without a closing zero is
    // not read beyond it.
    SetDlgItemTextA(dialog, f.id, std::string(f.text, strnlen(f.text, f.chars)).c_str());
  }
  const bool program = def.flags & GWF_RUN_PROGRAM;
  limit(dialog, IDC_IN_DIR, gw_path_chars);
  limit(dialog, IDC_IN_PROGRAM, gw_path_chars);
  const std::string incoming(def.incoming, strnlen(def.incoming, gw_path_chars));
  // Only the edit of the current mode gets the text. The other one stays empty, so switching the
  // mode does not carry a directory over as a program.
  SetDlgItemTextA(dialog, program ? IDC_IN_PROGRAM : IDC_IN_DIR, incoming.c_str());
  CheckRadioButton(dialog, IDC_READ_DIR, IDC_RUN_PROGRAM, program ? IDC_RUN_PROGRAM : IDC_READ_DIR);
  show_mode(dialog, program);
  for (const flag_box& box : gw_flag_boxes) CheckDlgButton(dialog, box.id, (def.flags & box.flag) ? BST_CHECKED : 0);
  HWND combo = GetDlgItem(dialog, IDC_HEADER_FORMAT);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // The combo's entries are taken from three consecutive controls of the template, which keeps
  // their wording in the resources. They must stand in the order of header_format_index: none,
  // simple, glue.
  for (int id = IDC_FORMAT_TEXT0; id <= IDC_FORMAT_TEXT0 + 2; ++id)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item_text(dialog, id, 64).c_str()));
  // With both header flags set the index is 1, so OK stores the simple format alone.
  SendMessageA(combo, CB_SETCURSEL, header_format_index(def.flags), 0);
}

gateway_def read_gateway(HWND dialog) {
  // Builds the definition from zeros instead of changing the old one, so whatever has no control
  // here ends up as zero. The zeros also close each text copied below, since item_text returns at
  // most the field less one character.
  gateway_def def{};
  for (const field& f : gw_fields(def)) {
    std::string text = item_text(dialog, f.id, f.chars);
    std::memcpy(f.text, text.data(), text.size());
  }
  const bool program = IsDlgButtonChecked(dialog, IDC_RUN_PROGRAM) == BST_CHECKED;
  if (program) def.flags |= GWF_RUN_PROGRAM;
  set_field(def.incoming, item_text(dialog, program ? IDC_IN_PROGRAM : IDC_IN_DIR, gw_path_chars), gw_path_chars);
  // The filter was read with the other edits above. It is cleared here so that one left over from
  // reading a directory is not stored with a program.
  if (program) std::memset(def.file_filter, 0, sizeof def.file_filter);
  // With no entry selected CB_GETCURSEL gives -1, which header_format_flag turns into no flag.
  def.flags |= header_format_flag(static_cast<int>(SendDlgItemMessageA(dialog, IDC_HEADER_FORMAT, CB_GETCURSEL, 0, 0)));
  for (const flag_box& box : gw_flag_boxes)
    if (IsDlgButtonChecked(dialog, box.id) == BST_CHECKED) def.flags |= box.flag;
  return def;
}

// pick_substitution returns after SUB has closed, with the edit already changed. The focus then
// goes from the button back to that edit; WM_NEXTDLGCTL does this through the dialog manager,
// which also keeps the default button right.
void substitute_into(HWND dialog, int edit_id) {
  HWND edit = GetDlgItem(dialog, edit_id);
  pick_substitution(dialog, edit);
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
}

int CALLBACK gw_events(HWND dialog, int event, int control) {
  switch (event) {
    case DIALOG_INIT: fill_gateway(dialog, *gw_editing); break;
    case DIALOG_BUTTON:
      // A click changes only what is visible. The mode itself is read from the radio buttons on
      // OK.
      if (control == IDC_READ_DIR || control == IDC_RUN_PROGRAM) show_mode(dialog, control == IDC_RUN_PROGRAM);
      else if (control == IDC_IN_DIR_SUBST) substitute_into(dialog, IDC_IN_DIR);
      else if (control == IDC_FILE_FORMAT_SUBST) substitute_into(dialog, IDC_FILE_FORMAT);
      else if (control == IDC_REPLY_FORMAT_SUBST) substitute_into(dialog, IDC_REPLY_FORMAT);
      break;
    // The one place where the caller's definition is written, so Cancel leaves it as it was.
    case DIALOG_OK: *gw_editing = read_gateway(dialog); break;
  }
  return 0;
}

// --- HGW ------------------------------------------------------------------

gateway_def* hgw_result = nullptr;

// The help line follows the focused edit.
LRESULT CALLBACK hgw_edit_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  return boundary::Guard("hgw_edit_proc", LRESULT(0), [&] {
    // The edit's control id is also the id of its help string, so each subclassed edit needs a
    // string under its own number.
    if (message == WM_SETFOCUS) SetDlgItemTextA(GetParent(edit), IDC_HGW_HELP, load_string(GetDlgCtrlID(edit)).c_str());
    else if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, hgw_edit_proc, 1);
    return DefSubclassProc(edit, message, wparam, lparam);
  });
}

int CALLBACK hgw_events(HWND dialog, int event, int control) {
  switch (event) {
    case DIALOG_INIT:
      limit(dialog, IDC_HGW_NAME, halvard_name_chars);
      limit(dialog, IDC_HGW_QUEUE, halvard_queue_chars);
      SetDlgItemTextA(dialog, IDC_HGW_NAME, "HALVARD");
      // Shows the name's help from the start, without waiting for the focus to move.
      SetDlgItemTextA(dialog, IDC_HGW_HELP, load_string(IDS_HGW_NAME).c_str());
      for (int id : {IDC_HGW_NAME, IDC_HGW_QUEUE, IDC_HGW_DOMAIN})
        SetWindowSubclass(GetDlgItem(dialog, id), hgw_edit_proc, 1, 0);
      break;
    case DIALOG_BUTTON:
      if (control == IDC_HGW_BROWSE)
        if (std::optional<std::string> folder = browse_folder(dialog))
          SetDlgItemTextA(dialog, IDC_HGW_QUEUE, folder->c_str());
      break;
    case DIALOG_OK: {
      // The domain is read with up to 255 characters, far more than fit, so that one that is too
      // long arrives whole and is refused instead of being cut unnoticed. Name and queue are
      // simply cut to their widths.
      std::optional<gateway_def> def = halvard_gateway(item_text(dialog, IDC_HGW_NAME, halvard_name_chars),
                                                       item_text(dialog, IDC_HGW_QUEUE, halvard_queue_chars),
                                                       item_text(dialog, IDC_HGW_DOMAIN, 255));
      if (!def) {
        // A cut reply format would be a broken address: the user shortens it.
        gwconfig_message(dialog, load_string(IDS_DOMAIN_TOO_LONG));
        // Puts the user back into the edit to be shortened; hgw_result is still untouched.
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_HGW_DOMAIN)), TRUE);
        return DIALOG_KEEP_OPEN;
      }
      *hgw_result = *def;
      break;
    }
  }
  return 0;
}

// --- MAIN -------------------------------------------------------------------

mail_cfg* main_cfg = nullptr;
// The caller's list, changed directly while MAIN is open.
std::vector<gateway_def>* main_gateways = nullptr;

// Bounded by the array, so a name that fills it without a closing zero is still read correctly.
std::string name_of(const gateway_def& def) { return std::string(def.name, strnlen(def.name, sizeof def.name)); }

void fill_list(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_GATEWAYS);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const gateway_def& def : *main_gateways)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name_of(def).c_str()));
}

// The selected row's gateway, found by its name without regard to case.
int selected_gateway(HWND dialog) {
  // Going by name means the lookup does not rely on the list box and main_gateways having the same
  // order. The result is an index into main_gateways, not a row, and is -1 when nothing is
  // selected or found.
  HWND list = GetDlgItem(dialog, IDC_GATEWAYS);
  LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return -1;
  char name[64] = "";
  // LB_GETTEXT takes no buffer size, so the length is checked first; a row of 63 characters still
  // fits with its zero.
  if (SendMessageA(list, LB_GETTEXTLEN, row, 0) >= static_cast<LRESULT>(sizeof name)) return -1;
  SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(name));
  for (std::size_t i = 0; i < main_gateways->size(); ++i)
    if (ascii_equal_nocase(name_of((*main_gateways)[i]), name)) return static_cast<int>(i);
  return -1;
}

void edit_selected(HWND dialog) {
  int index = selected_gateway(dialog);
  if (index < 0) {
    MessageBeep(MB_OK);
    return;
  }
  // The reference holds only while the vector is neither grown nor shrunk. GW changes this
  // definition in place and leaves the vector alone.
  gateway_def& def = (*main_gateways)[index];
  if (!edit_gateway(dialog, def)) return;
  HWND list = GetDlgItem(dialog, IDC_GATEWAYS);
  LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // A list box has no message to change a row's text, so the row is deleted and put back at the
  // same place. LB_INSERTSTRING does not sort, and since deleting drops the selection it is set
  // again at the end.
  SendMessageA(list, LB_DELETESTRING, row, 0);
  SendMessageA(list, LB_INSERTSTRING, row, reinterpret_cast<LPARAM>(name_of(def).c_str()));
  SendMessageA(list, LB_SETCURSEL, row, 0);
}

// Adds to both copies of the list; the new gateway comes last in the vector.
void append(HWND dialog, const gateway_def& def) {
  main_gateways->push_back(def);
  SendDlgItemMessageA(dialog, IDC_GATEWAYS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name_of(def).c_str()));
}

int CALLBACK main_events(HWND dialog, int event, int control) {
  switch (event) {
    case DIALOG_INIT:
      limit(dialog, IDC_BASE_DIR, static_cast<int>(mail_cfg_max_entered));
      SetDlgItemTextA(dialog, IDC_BASE_DIR,
                      std::string(main_cfg->base_dir, strnlen(main_cfg->base_dir, sizeof main_cfg->base_dir)).c_str());
      fill_list(dialog);
      break;
    case DIALOG_LIST_DBLCLK:
      if (control == IDC_GATEWAYS) edit_selected(dialog);
      break;
    case DIALOG_BUTTON:
      if (control == IDC_NEW_GATEWAY) {
        // GW starts on an empty definition, and Cancel there adds nothing to either list.
        gateway_def def{};
        if (edit_gateway(dialog, def)) append(dialog, def);
      } else if (control == IDC_EDIT_GATEWAY) {
        edit_selected(dialog);
      } else if (control == IDC_DELETE_GATEWAY) {
        int index = selected_gateway(dialog);
        if (index < 0) {
          MessageBeep(MB_OK);
        } else {
          // Uses the index for the vector but the selected row for the list box, as the two
          // numbers need not agree. The row is still selected here because erasing from the vector
          // does not touch the window.
          main_gateways->erase(main_gateways->begin() + index);
          HWND list = GetDlgItem(dialog, IDC_GATEWAYS);
          SendMessageA(list, LB_DELETESTRING, SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
        }
      } else if (control == IDC_HALVARD) {
        gateway_def def{};
        if (make_halvard_gateway(dialog, def)) append(dialog, def);
      } else if (control == IDC_BASE_SUBST) {
        HWND edit = GetDlgItem(dialog, IDC_BASE_DIR);
        pick_substitution(dialog, edit);
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
      }
      break;
    case DIALOG_OK: {
      const std::string base = item_text(dialog, IDC_BASE_DIR, static_cast<int>(mail_cfg_max_entered));
      // Both copies get the same text, and set_field fills the rest of each with zeros so that
      // nothing of a longer old path remains. Before OK the record is not changed.
      set_field(main_cfg->base_dir, base, static_cast<int>(mail_cfg_max_entered));
      set_field(main_cfg->base_dir_copy, base, static_cast<int>(mail_cfg_max_entered));
      break;
    }
  }
  return 0;
}

}  // namespace

std::optional<std::string> ask_config_dir(HWND owner, const std::string& initial) {
  dir_initial = initial;
  // Cleared so that no directory from an earlier run remains; dir_events fills it on OK.
  dir_chosen.clear();
  if (run_dialog_ex("DIR", dir_events, owner) != IDOK) return std::nullopt;
  return dir_chosen;
}

bool edit_configuration(HWND owner, mail_cfg& cfg, std::vector<gateway_def>& gateways) {
  mail_cfg* outer_cfg = main_cfg;
  std::vector<gateway_def>* outer_list = main_gateways;
  main_cfg = &cfg;
  main_gateways = &gateways;
  // The base directory reaches cfg only on OK, but gateways are added, edited and deleted in the
  // caller's vector at once. After false the caller must therefore drop the vector and not save
  // it.
  const bool save = run_dialog_ex("MAIN", main_events, owner) == IDOK;
  main_cfg = outer_cfg;
  main_gateways = outer_list;
  return save;
}

bool edit_gateway(HWND owner, gateway_def& def) {
  // Kept and put back so that a GW opened while another one is running would not leave the outer
  // one without its target.
  gateway_def* outer = gw_editing;
  gw_editing = &def;
  const bool ok = run_dialog_ex("GW", gw_events, owner) == IDOK;
  gw_editing = outer;
  return ok;
}

bool make_halvard_gateway(HWND owner, gateway_def& def) {
  gateway_def* outer = hgw_result;
  hgw_result = &def;
  // def is filled only when hgw_events accepted the domain; after false it is as the caller passed
  // it.
  const bool ok = run_dialog_ex("HGW", hgw_events, owner) == IDOK;
  hgw_result = outer;
  return ok;
}

void pick_substitution(HWND owner, HWND target) {
  HWND outer = sub_target;
  sub_target = target;
  // The result is not needed: sub_events has already changed the target by the time SUB ends, and
  // Cancel changes nothing.
  run_dialog_ex("SUB", sub_events, owner);
  sub_target = outer;
}

void gwconfig_message(HWND owner, const std::string& text) {
  MessageBoxA(owner, text.c_str(), "Velmora Mail Konfiguration", MB_OK | MB_ICONEXCLAMATION);
}
