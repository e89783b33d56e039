/*
 * Drives the look-up form from host message to result list: FormProc passes each message to
 * handle, which acts on it or leaves it to the shared look-up handler. The file-scope state
 * carries everything between messages, from ph_form_create, which fills it before the window
 * exists, to destroy_form, which frees and resets it. A query writes the server's reply to a
 * temporary file and lists the records parsed from it. Each record keeps an offset into that file,
 * so state.results and state.reply_file have to change together.
 */
#include "forms/nomen32/ph_form.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/form_api.h"
#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/ctlkit/listselect.h"
#include "forms/lookup/address_text.h"
#include "forms/lookup/drop_target.h"
#include "forms/lookup/form_layout.h"
#include "forms/lookup/lookup_form.h"
#include "forms/lookup/pref_location.h"
#include "forms/lookup/result_list.h"
#include "forms/nomen32/nomen32_ids.h"
#include "forms/nomen32/ph_reply.h"

namespace {

// One object serves the whole module, so there is one form at a time; creating a form overwrites
// whatever is here.
PhForm state;

constexpr DWORD kHelpForm = 2;
// Buffer size including the terminating null; the text field is therefore limited to 255
// characters.
constexpr int kTextMax = 256;
constexpr char kTcpCaption[] = " PH Client";

// clang-format off
FormAnchor anchors[] = {
    {IDC_PH_GROUP, false, false, true, false, {}},   {IDC_PH_TEXT, false, false, true, false, {}},
    {IDC_PH_SERVER, false, false, true, false, {}},  {IDC_PH_QUERY, true, false, false, false, {}},
    {IDC_PH_SETUP, true, false, false, false, {}},   {IDC_PH_INSERT, true, false, false, false, {}},
    {IDC_PH_HELP, true, false, false, false, {}},    {IDC_RESULT_PLACEHOLDER, false, false, true, true, {}},
    {IDC_PH_FRAME, false, true, true, false, {}},    {IDC_PH_DETAILS, false, true, true, false, {}},
};
// clang-format on
FormLayout form_layout{anchors, sizeof anchors / sizeof anchors[0], {}};

// The record belongs to the node, so the pointer is good only until the list is freed, as the next
// successful query does.
const ph_result* result_at(dlist_node* node) { return node ? static_cast<const ph_result*>(node->data) : nullptr; }

// Reads the file again on each call; a caller that needs several records should keep the text, as
// drop_selected does.
std::string reply_text() {
  std::string text;
  read_small_file(state.reply_file, text);
  return text;
}

// A null node, or one without a record, empties the details field.
void show_details(HWND form, dlist_node* node) {
  const ph_result* result = result_at(node);
  const std::string text = result ? ph_details(reply_text(), static_cast<size_t>(result->offset)) : "";
  SetDlgItemTextA(form, IDC_PH_DETAILS, text.c_str());
}

void load_preferences() {
  std::string text;
  if (read_pref_file(state.frame, kPhPrefsFile, text)) ph_prefs_read(text, &state.servers, state.history, state.prefs);
}

void save_preferences() {
  int top = 0, left = 0;
  frame_position(state.frame, top, left);
  write_pref_file(state.frame, kPhPrefsFile, ph_prefs_write(&state.servers, top, left, state.history));
}

void init_form(HWND form) {
  // Leaving here keeps initialised false, so destroy_form does not write preferences that were
  // never loaded over the saved ones.
  if (!host_has_tcpip(form, state.frame, kTcpCaption)) return;
  load_preferences();
  state.initialised = true;
  state.previous_header_font = headctrl_set_font(state.font);
  build_result_list(form);
  fill_server_combo(GetDlgItem(form, IDC_PH_SERVER), &state.servers, ph_server_title);
  fill_history_combo(GetDlgItem(form, IDC_PH_TEXT), state.history);
  // Tab stops are in dialog units, a quarter of the average character width each, so these lie at
  // about 16 and 32 characters.
  const int tabs[2] = {64, 128};
  SendDlgItemMessageA(form, IDC_PH_DETAILS, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
  SendDlgItemMessageA(form, IDC_PH_TEXT, CB_LIMITTEXT, kTextMax - 1, 0);
  state.help_file = help_file_beside(state.instance, kPhHelpFile);
}

// Asks the host for a file name, with the buffer size in wparam. An empty string means the host
// gave none, and run_query then sends no query.
std::string new_reply_file() {
  char name[128] = {};
  if (SendMessageA(state.frame, WM_F_GETTEMPFILE, sizeof name, reinterpret_cast<LPARAM>(name)) == 0) return "";
  name[sizeof name - 1] = 0;
  return name;
}

// Expects state.reply_file to name the new reply already, since reply_text reads from there. The
// old rows are freed first, so a second query replaces them instead of adding to them.
void list_results(HWND form) {
  dlist_free_all(&state.results);
  for (const ph_result& record : parse_ph_reply(reply_text())) dlist_append(&state.results, &record);
}

void run_query(HWND form) {
  HWND text_combo = GetDlgItem(form, IDC_PH_TEXT), server_combo = GetDlgItem(form, IDC_PH_SERVER);
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  EnableWindow(text_combo, FALSE);
  EnableWindow(server_combo, FALSE);
  char title[kTextMax] = {}, typed[kTextMax] = {};
  GetWindowTextA(server_combo, title, sizeof title);
  GetWindowTextA(text_combo, typed, sizeof typed);
  const std::string search = without_line_breaks(typed);
  // The server is found by the title shown in the combo box. Without a match no file is requested,
  // nothing is sent and the history stays as it was.
  const ph_server* server = ph_server_titled(&state.servers, title);
  const std::string reply_file = server ? new_reply_file() : "";
  HWND details = GetDlgItem(form, IDC_PH_DETAILS);
  // Stands for both early failures, no matching server and no reply file, as the transaction is
  // then skipped.
  PhTransaction outcome = PhTransaction::no_file;
  if (server && !reply_file.empty()) {
    SetWindowTextA(details, "");
    edit_printf(details, "Querying %s, port %d for %s\r\n", server->host, static_cast<int>(server->port),
                search.c_str());
    outcome = run_ph_transaction(state.frame, form, details, *server, search, reply_file);
  }
  if (outcome == PhTransaction::done) {
    // The old reply goes only now: a failed query leaves the old results
    // with the file their details and address-book entries come from.
    if (!state.reply_file.empty() && state.reply_file != reply_file) DeleteFileA(state.reply_file.c_str());
    state.reply_file = reply_file;
    edit_printf(details, "Processing results...\r\n");
    list_results(form);
  } else if (!reply_file.empty()) {
    // A failed query removes only its own file; state.reply_file still belongs to the rows on
    // display.
    DeleteFileA(reply_file.c_str());
  }

  EnableWindow(text_combo, TRUE);
  EnableWindow(server_combo, TRUE);
  // A failed query also enters the history, provided a server was found, so the text can be picked
  // again for another try.
  if (server) {
    state.history.use(search);
    fill_history_combo(text_combo, state.history);
  }
  SetCursor(cursor);
  if (outcome != PhTransaction::done) return;
  if (state.results.count > 0) {
    sort_results(form, &state.results);
    select_first_result(form, &state.results);
    show_details(form, state.results.first);
  } else {
    select_first_result(form, &state.results);
    edit_printf(details, "No matches.");
  }
}

void insert_selected_text(HWND form) {
  HWND details = GetDlgItem(form, IDC_PH_DETAILS);
  const int length = GetWindowTextLengthA(details);
  if (length <= 0) return;
  // One character more than the text, for the null that GetWindowTextA writes; the resize below
  // takes it off again.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(details, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  DWORD start = 0, end = 0;
  SendMessageA(details, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (end > text.size()) end = static_cast<DWORD>(text.size());
  // A caret without a selection has start equal to end and sends nothing. In "Phone: 123", a
  // selection from 7 to 10 sends "123".
  if (start >= end) return;
  const std::string selected = text.substr(start, end - start);
  SendMessageA(state.frame, WM_F_INSERTADDRESS, 1, reinterpret_cast<LPARAM>(selected.c_str()));
}

void double_click(dlist_node* node) {
  const ph_result* result = result_at(node);
  if (!result) return;
  // An answer of 0 means the host did not take the address, so a new message to it is opened
  // instead.
  if (SendMessageA(state.frame, WM_F_INSERTADDRESS, 0, reinterpret_cast<LPARAM>(result->email)) == 0)
    new_message_to(state.frame, result->email);
}

// Name and phone lines appear only when filled, the e-mail line always: a record without a phone
// gives two lines.
std::string multiline_text(const ph_result& r) {
  std::string text;
  if (r.name[0]) text.append("Name:\t").append(r.name).append("\r\n");
  if (r.phone[0]) text.append("Phone:\t").append(r.phone).append("\r\n");
  return text.append("E-mail:\t").append(r.email).append("\r\n");
}

void drop_selected(HWND window) {
  const std::string reply = reply_text();  // read once for all the rows
  DropMakers makers;
  makers.address = [](dlist_node* node) { return std::string(result_at(node)->email); };
  makers.text = [](dlist_node* node) { return multiline_text(*result_at(node)); };
  // Holds reply by reference, so this maker must not be used after drop_selected returns.
  makers.record = [&reply](dlist_node* node) {
    return ph_abook_entry(reply, static_cast<size_t>(result_at(node)->offset));
  };
  drop_rows(window, selected_results(&state.results), makers);
}

void show_help(HWND form) {
  kit_help(form, state.help_file.c_str(), HELP_CONTEXT, kHelpForm);
  state.help_shown = true;
}

// The order matters: preferences are written from the server list and the frame, so they go first,
// before the list is freed and the state cleared. The instance survives the reset because
// ph_form_create prefers it to its argument.
void destroy_form() {
  if (state.initialised) save_preferences();
  release_lookup_state(state);
  if (!state.reply_file.empty()) DeleteFileA(state.reply_file.c_str());
  ph_servers_free(&state.servers);
  if (state.details_font) DeleteObject(state.details_font);
  const HINSTANCE instance = state.instance;
  state = PhForm{};
  state.instance = instance;
}

LRESULT command(HWND form, WPARAM wparam, LPARAM lparam, bool& handled) {
  const int id = LOWORD(wparam), code = HIWORD(wparam);
  // Other notifications, such as focus changes in the fields, are left unhandled here so that
  // handle passes them on to the shared handler.
  if (code != BN_CLICKED) {
    handled = false;
    return 0;
  }
  switch (id) {
    case IDOK:
    case IDC_PH_QUERY: run_query(form); return 0;
    case IDC_PH_INSERT: insert_selected_text(form); return 0;
    case IDC_PH_SETUP:
      ph_run_server_list();
      // The server list may have changed in the dialog, so the combo box is filled again from it.
      fill_server_combo(GetDlgItem(form, IDC_PH_SERVER), &state.servers, ph_server_title);
      return 0;
    case IDC_PH_HELP: show_help(form); return 0;
    // Posted, not sent, so this handler returns before the frame starts to close and destroys the
    // form.
    case IDCANCEL: PostMessageA(state.frame, WM_CLOSE, 0, 0); return 0;
  }
  handled = false;
  return 0;
}

// Cases that return count as handled. Those that break reach the shared look-up handler, which
// then decides the value of handled.
LRESULT handle(HWND form, UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_FM_INIT: init_form(form); return 0;
    case WM_FM_SIZE:
      // A minimized window reports no useful size, and laying out for it would squeeze the
      // controls together.
      if (wparam == SIZE_MINIMIZED) return 0;
      apply_form_layout(form, form_layout, LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_FM_GETMINMAXINFO:
      if (auto* limits = reinterpret_cast<MINMAXINFO*>(lparam)) limits->ptMinTrackSize = {400, 300};
      return 0;
    case WM_FM_SHOW: SetFocus(GetDlgItem(form, IDC_PH_TEXT)); return 0;
    case WM_COMMAND: {
      const LRESULT result = command(form, wparam, lparam, handled);
      if (handled) return result;
      break;
    }
    case LDUN_DBLCLK: double_click(reinterpret_cast<dlist_node*>(lparam)); return 0;
    case LDUN_DROP: drop_selected(reinterpret_cast<HWND>(wparam)); return 0;
    // Breaks instead of returning, so the shared handler also sees the message, by then with the
    // state already reset.
    case WM_DESTROY: destroy_form(); break;
  }
  LRESULT result = 0;
  handled = handle_lookup_message(state, form, message, wparam, lparam, result);
  return result;
}

}  // namespace

PhForm& ph_form() { return state; }

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return run_form_procedure("FormProc", handle, window, message, wparam, lparam);
}

bool ph_form_register(HINSTANCE instance) { return register_form_class(instance, kPhFormClass, FormProc); }

HWND ph_form_create(HINSTANCE instance, HWND frame, const char* search_text) {
  // Set before the dialog exists: its first EN_SETFOCUS comes during creation.
  const HINSTANCE keep = state.instance ? state.instance : instance;
  state = PhForm{};
  state.instance = keep;
  state.frame = frame;
  state.show_details = show_details;
  state.sort_on_click_from = 2;
  // The offsets tell the shared code where the texts for name, e-mail and phone lie inside a
  // ph_result, in that order.
  HWND form = create_lookup_form(state, "PH", sizeof(ph_server), sizeof(ph_result),
                                 {offsetof(ph_result, name), offsetof(ph_result, email), offsetof(ph_result, phone)});
  if (!form) return nullptr;
  // Owned by the state and deleted in destroy_form. The fixed pitch keeps text that is aligned
  // with spaces in line.
  state.details_font = CreateFontA(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  SendDlgItemMessageA(form, IDC_PH_DETAILS, WM_SETFONT, reinterpret_cast<WPARAM>(state.details_font), TRUE);
  // Only fills in the field; the query waits for the button or the Enter key.
  if (search_text && *search_text) SetDlgItemTextA(form, IDC_PH_TEXT, search_text);
  fit_lookup_form(form, frame, form_layout);
  return form;
}
