/*
 * Runs the LDAP look-up form: it fills the controls, turns the user's choices into a search, shows
 * the results and passes selected rows on to the frame or a drop target. Messages enter through
 * FormProc and reach handle, which deals with some itself and gives the rest to the shared look-up
 * code. All of this works on one module-wide state, so only one form can be open at a time.
 * ldap_form_create resets that state, init_form loads the preferences into it, a query replaces
 * its result list, and destroy_form saves and frees it.
 */
#include "forms/lodex32/ldap_form.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/form_api.h"
#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/ctlkit/listselect.h"
#include "forms/lodex32/ldap_filter_build.h"
#include "forms/lodex32/ldap_record.h"
#include "forms/lodex32/ldap_search.h"
#include "forms/lodex32/lodex32_ids.h"
#include "forms/lookup/address_text.h"
#include "forms/lookup/drop_target.h"
#include "forms/lookup/form_layout.h"
#include "forms/lookup/lookup_form.h"
#include "forms/lookup/pref_location.h"
#include "forms/lookup/protect_dpapi.h"
#include "forms/lookup/result_list.h"

namespace {

LdapForm state;

constexpr DWORD kHelpForm = 1;
constexpr int kTextMax = 256;  // search texts: at most 255 characters

// clang-format off
FormAnchor anchors[] = {
    {IDC_LDAP_GROUP, false, false, true, false, {}},    {IDC_LDAP_TEXT, false, false, true, false, {}},
    {IDC_LDAP_TEXT2, false, false, true, false, {}},    {IDC_LDAP_SERVER, false, false, true, false, {}},
    {IDC_LDAP_QUERY, true, false, false, false, {}},    {IDC_LDAP_SETUP, true, false, false, false, {}},
    {IDC_LDAP_INSERT, true, false, false, false, {}},   {IDC_LDAP_HELP, true, false, false, false, {}},
    {IDC_RESULT_PLACEHOLDER, false, false, true, true, {}}, {IDC_LDAP_DETAILS, false, true, true, false, {}},
};
// clang-format on
FormLayout form_layout{anchors, sizeof anchors / sizeof anchors[0], {}};

const ldap_result* result_at(dlist_node* node) { return node ? static_cast<const ldap_result*>(node->data) : nullptr; }

// A null node, meaning no row, clears the box instead of leaving the previous entry's text there.
void show_details(HWND form, dlist_node* node) {
  const ldap_result* result = result_at(node);
  SetDlgItemTextA(form, IDC_LDAP_DETAILS, result ? ldap_details_text(*result).c_str() : "");
}

// read_filter passes the index of the chosen entry on as attribute or mode. The strings must
// therefore be numbered in the order of kAttributes and of the modes in build_criterion, and the
// combos must not sort: attribute entry 2 has to be the text for "mail".
void fill_criteria(HWND form) {
  const int combos[][2] = {{IDC_LDAP_ATTRIBUTE, IDS_ATTRIBUTE_FIRST},
                           {IDC_LDAP_ATTRIBUTE2, IDS_ATTRIBUTE_FIRST},
                           {IDC_LDAP_MODE, IDS_MODE_FIRST},
                           {IDC_LDAP_MODE2, IDS_MODE_FIRST}};
  for (const auto& combo : combos) {
    const int count = combo[1] == IDS_ATTRIBUTE_FIRST ? kFilterAttributes : kFilterModes;
    SendDlgItemMessageA(form, combo[0], CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i) {
      // Cleared for each entry, so a string that fails to load still adds an empty entry and the
      // later ones keep their index.
      char text[64] = {};
      LoadStringA(state.instance, combo[1] + i, text, sizeof text);
      SendDlgItemMessageA(form, combo[0], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessageA(form, combo[0], CB_SETCURSEL, 0, 0);
  }
}

void enable_second_criterion(HWND form) {
  const bool on = IsDlgButtonChecked(form, IDC_LDAP_AND) == BST_CHECKED;
  for (int id : {IDC_LDAP_ATTRIBUTE2, IDC_LDAP_MODE2, IDC_LDAP_TEXT2}) EnableWindow(GetDlgItem(form, id), on);
}

void load_preferences() {
  std::string text;
  if (!read_pref_file(state.frame, kLdapPrefsFile, text)) return;
  ldap_prefs_read(text, &state.servers, state.history, state.prefs, dpapi_seal());
  wipe_secret(text);  // an older file holds passwords in clear text
}

void save_preferences() {
  int top = 0, left = 0;
  frame_position(state.frame, top, left);
  std::string text = ldap_prefs_write(&state.servers, top, left, state.history, dpapi_seal());
  write_pref_file(state.frame, kLdapPrefsFile, text);  // a file that cannot be written is skipped
}

void init_form(HWND form) {
  // When this check fails, initialised stays false, so destroy_form does not write empty
  // preferences over the stored ones.
  if (!host_has_tcpip(form, state.frame, kLdapCaption)) return;
  load_preferences();
  state.initialised = true;  // from now on the preferences are the form's to write
  state.previous_header_font = headctrl_set_font(state.font);
  build_result_list(form);
  fill_server_combo(GetDlgItem(form, IDC_LDAP_SERVER), &state.servers, ldap_server_title);
  fill_history_combo(GetDlgItem(form, IDC_LDAP_TEXT), state.history);
  fill_criteria(form);
  enable_second_criterion(form);
  const int tabs[2] = {64, 128};
  SendDlgItemMessageA(form, IDC_LDAP_DETAILS, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
  SendDlgItemMessageA(form, IDC_LDAP_TEXT, CB_LIMITTEXT, kTextMax - 1, 0);
  SendDlgItemMessageA(form, IDC_LDAP_TEXT2, EM_LIMITTEXT, kTextMax - 1, 0);
  state.help_file = help_file_beside(state.instance, kLdapHelpFile);
}

const int kSearchControls[] = {IDC_LDAP_QUERY,      IDC_LDAP_INSERT,    IDC_LDAP_SETUP, IDC_LDAP_TEXT,
                               IDC_LDAP_SERVER,     IDC_LDAP_ATTRIBUTE, IDC_LDAP_MODE,  IDC_LDAP_AND,
                               IDC_LDAP_ATTRIBUTE2, IDC_LDAP_MODE2,     IDC_LDAP_TEXT2};

void enable_search(HWND form, bool on) {
  for (int id : kSearchControls) EnableWindow(GetDlgItem(form, id), on);
  // The loop has also enabled the second criterion's controls; this disables them again unless the
  // AND box is ticked.
  if (on) enable_second_criterion(form);
}

// No selection (CB_ERR) counts as the first entry, since build_criterion would refuse -1.
int combo_index(HWND form, int id) {
  const LRESULT index = SendDlgItemMessageA(form, id, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? 0 : static_cast<int>(index);
}

// The filter from the criteria; false (after a beep) when it cannot be one.
bool read_filter(HWND form, std::string& text, std::string& filter) {
  // Room for 255 characters and the NUL, matching the limits init_form sets on both inputs.
  char typed[kTextMax] = {}, typed2[kTextMax] = {};
  GetDlgItemTextA(form, IDC_LDAP_TEXT, typed, sizeof typed);
  GetDlgItemTextA(form, IDC_LDAP_TEXT2, typed2, sizeof typed2);
  text = without_line_breaks(typed);
  const std::string second = without_line_breaks(typed2);
  const std::string& first = text;
  // The criteria only view text and second, so both strings must stay alive and unchanged until
  // the filter is built.
  const FilterCriterion one{first, combo_index(form, IDC_LDAP_MODE), combo_index(form, IDC_LDAP_ATTRIBUTE)};
  const FilterCriterion two{second, combo_index(form, IDC_LDAP_MODE2), combo_index(form, IDC_LDAP_ATTRIBUTE2)};
  const bool both = IsDlgButtonChecked(form, IDC_LDAP_AND) == BST_CHECKED;
  return build_search_filter(one, both ? &two : nullptr, filter);
}

// Searches the selected server and replaces the old results. With no server, no host or a refused
// filter it returns early, before the old results are freed or the text enters the history.
void run_query(HWND form) {
  // Position 0 stands for no selection and skips the list lookup.
  const int position = selected_server_position(GetDlgItem(form, IDC_LDAP_SERVER));
  auto* server = static_cast<ldap_server*>(position ? dlist_find_data(&state.servers, position) : nullptr);
  if (!server) return;
  SetDlgItemTextA(form, IDC_LDAP_DETAILS, "");
  if (!server->host || !*server->host) {
    kit_beep();
    return;
  }
  std::string text, filter;
  if (!read_filter(form, text, filter)) {
    kit_beep();
    return;
  }
  // Keeps the user from starting another query or opening the server dialogs from these controls
  // while the request below points into the server list.
  enable_search(form, false);
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));

  dlist_free_all(&state.results);
  select_first_result(form, &state.results);
  // The request borrows its strings from the server node and from filter, so both must outlive the
  // search. An anonymous server passes a null bind name.
  const SearchRequest request{server->host,     server->port, server->anonymous ? nullptr : server->bind_name,
                              server->password, server->root, filter.c_str()};
  const int outcome = run_ldap_search(state.instance, state.frame, form, request, &state.results);
  // A failed search may have delivered entries before it broke off, and these are shown like a
  // complete result. An empty list or another outcome ends in a beep.
  if ((outcome == kSearchDone || outcome == kSearchFailed) && state.results.count > 0) {
    sort_results(form, &state.results);
    select_first_result(form, &state.results);
    show_details(form, state.results.first);
  } else {
    select_first_result(form, &state.results);
    kit_beep();
  }

  SetCursor(cursor);
  enable_search(form, true);
  // The first text is remembered whether or not anything was found; the second criterion's text is
  // not kept.
  state.history.use(text);
  fill_history_combo(GetDlgItem(form, IDC_LDAP_TEXT), state.history);
}

void insert_selected() {
  for (dlist_node* node : selected_results(&state.results)) {
    const ldap_result* result = result_at(node);
    // Rows without an address are skipped. SendMessage returns only after the frame has handled
    // the message, so passing a pointer into the result record is enough.
    if (result && result->mail[0])
      SendMessageA(state.frame, WM_F_INSERTADDRESS, 1, reinterpret_cast<LPARAM>(result->mail));
  }
}

// Offers the selected rows as address, as text and as address book record. drop_rows receives one
// function for each form rather than finished data.
void drop_selected(HWND window) {
  DropMakers makers;
  makers.address = [](dlist_node* node) { return std::string(result_at(node)->mail); };
  makers.text = [](dlist_node* node) { return ldap_multiline_drop_text(*result_at(node)); };
  makers.record = [](dlist_node* node) { return ldap_abook_entry(*result_at(node)); };
  drop_rows(window, selected_results(&state.results), makers);
}

// The dialogs may have changed the list, and run_query finds a server by its position in the
// combo, so the two must be brought back into step.
void open_server_list(HWND form) {
  ldap_run_server_list(form);
  fill_server_combo(GetDlgItem(form, IDC_LDAP_SERVER), &state.servers, ldap_server_title);
}

void show_help(HWND form) {
  kit_help(form, state.help_file.c_str(), HELP_CONTEXT, kHelpForm);
  state.help_shown = true;
}

// The order matters: the preferences are written from the server list and the history, so they are
// saved before anything is released. The instance survives the reset because ldap_form_create
// prefers it to its own argument.
void destroy_form() {
  if (state.initialised) save_preferences();
  release_lookup_state(state);
  ldap_servers_free(&state.servers);
  const HINSTANCE instance = state.instance;
  state = LdapForm{};
  state.instance = instance;
}

LRESULT command(HWND form, WPARAM wparam, LPARAM lparam, bool& handled) {
  const int id = LOWORD(wparam), code = HIWORD(wparam);
  // BN_CLICKED is 0, which menu commands and the IDOK sent for the Enter key carry too, so those
  // pass. Other notifications, such as a changed combo selection, are left to the shared handler.
  if (code != BN_CLICKED) {
    handled = false;
    return 0;
  }
  switch (id) {
    case IDOK:
    case IDC_LDAP_QUERY: run_query(form); return 0;
    case IDC_LDAP_INSERT: insert_selected(); return 0;
    case IDC_LDAP_SETUP: open_server_list(form); return 0;
    case IDC_LDAP_HELP: show_help(form); return 0;
    case IDC_LDAP_AND: enable_second_criterion(form); return 0;
  }
  handled = false;
  return 0;
}

LRESULT handle(HWND form, UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_FM_INIT: init_form(form); return 0;
    case WM_FM_SIZE:
      // There is no useful area to lay out while minimised, so the controls keep their last
      // places.
      if (wparam == SIZE_MINIMIZED || IsIconic(state.frame)) return 0;
      apply_form_layout(form, form_layout, LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_FM_SHOW: SetFocus(GetDlgItem(form, IDC_LDAP_TEXT)); return 0;
    case WM_FM_COMMAND:
      if (wparam == FMC_HELP) {
        show_help(form);
        return 0;
      }
      break;
    case WM_COMMAND: {
      // command clears handled for an id it does not know, and the message then goes on to the
      // shared handler below.
      const LRESULT result = command(form, wparam, lparam, handled);
      if (handled) return result;
      break;
    }
    case LDUN_DBLCLK:
      if (const ldap_result* result = result_at(reinterpret_cast<dlist_node*>(lparam)))
        new_message_to(state.frame, result->mail);
      return 0;
    case LDUN_DROP: drop_selected(reinterpret_cast<HWND>(wparam)); return 0;
    // Breaks instead of returning, so the shared handler sees the message too, by then with a
    // reset state.
    case WM_DESTROY: destroy_form(); break;
  }
  LRESULT result = 0;
  handled = handle_lookup_message(state, form, message, wparam, lparam, result);
  return result;
}

}  // namespace

LdapForm& ldap_form() { return state; }

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return run_form_procedure("FormProc", handle, window, message, wparam, lparam);
}

bool ldap_form_register(HINSTANCE instance) { return register_form_class(instance, kLdapFormClass, FormProc); }

HWND ldap_form_create(HINSTANCE instance, HWND frame) {
  // Set before the dialog exists: its first EN_SETFOCUS comes during creation.
  const HINSTANCE keep = state.instance ? state.instance : instance;
  // Drops whatever an earlier form left behind; the instance alone is carried over.
  state = LdapForm{};
  state.instance = keep;
  state.frame = frame;
  state.show_details = show_details;
  kit_enum_children_proc = enum_children;
  // The shared code gets the record sizes and the offsets of name, mail and telephone, so it needs
  // no knowledge of the ldap_result type.
  HWND form =
      create_lookup_form(state, "LDAP", sizeof(ldap_server), sizeof(ldap_result),
                         {offsetof(ldap_result, name), offsetof(ldap_result, mail), offsetof(ldap_result, telephone)});
  if (!form) return nullptr;
  // Comes first because enable_second_criterion reads this box.
  CheckDlgButton(form, IDC_LDAP_AND, BST_UNCHECKED);
  enable_second_criterion(form);
  fit_lookup_form(form, frame, form_layout);
  return form;
}
