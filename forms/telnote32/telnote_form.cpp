/*
 * Runs a dialog that collects a telephone note and hands it to the host window as a message.
 * telnote_form_create records the frame, builds the dialog and fills it; after that handle answers
 * the window's messages, and ask_host carries the requests to the recorded frame. Sending reads
 * the controls into a TelnoteNote, makes the body from it, writes that to a temporary file, reads
 * it back and passes the text on. The shared state must hold the frame before the first request,
 * and is emptied when the window is destroyed.
 */
#include "forms/telnote32/telnote_form.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/unique_with.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/telnote32/telnote32_ids.h"
#include "forms/telnote32/telnote_text.h"
#include "interfaces/form_api.h"

namespace {

// One open form per module.
struct TelnoteState {
  HWND frame = nullptr;
  HWND form = nullptr;
  HWND last_focus = nullptr;
} state;

// Addressee text beyond 255 bytes is cut before it goes to the host; the copy list is passed
// whole.
constexpr size_t kToMax = 255;
// Counts the terminating zero, so the longest name that fits has 79 characters.
constexpr WPARAM kTempNameSize = 80;

// A missing control and an empty one both give "". The buffer has one byte more than the reported
// length for the terminator, and the final resize uses the count really copied, which may be
// smaller than the length asked for.
std::string item_text(HWND form, int id) {
  HWND item = GetDlgItem(form, id);
  const int length = item ? GetWindowTextLengthA(item) : 0;
  if (length <= 0) return "";
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(item, text.data(), length + 1)));
  return text;
}

LRESULT ask_host(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendMessageA(state.frame, message, wparam, lparam);
}

// Relies on consecutive ids and returns the first checked one. With nothing checked in 107 to 109,
// for example, the caller gets its own default, 107, so item_text still has a label to read.
int checked_of(HWND form, int first, int last, int otherwise) {
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(form, id) == BST_CHECKED) return id;
  return otherwise;
}

// The fields come straight from the controls, except the memo, which the host delivers as a text
// that must be given back. Without a memo the host answers 0, and has_memo stays false.
TelnoteNote read_note(HWND form) {
  TelnoteNote note;
  note.date = item_text(form, IDC_TM_DATE);
  note.caller = item_text(form, IDC_TM_CALLER);
  note.organisation = item_text(form, IDC_TM_ORGANISATION);
  note.action_label = item_text(form, checked_of(form, IDC_TM_CALLED, IDC_TM_CALLED_BACK, IDC_TM_CALLED));
  note.number_type = item_text(form, IDC_TM_NUMBER_TYPE);
  note.area_code = item_text(form, IDC_TM_AREA_CODE);
  note.number = item_text(form, IDC_TM_NUMBER);
  note.extension = item_text(form, IDC_TM_EXTENSION);
  switch (checked_of(form, IDC_TM_CALLS_BACK, IDC_TM_NOTHING_NEEDED, IDC_TM_CALL_BACK_PLEASE)) {
    case IDC_TM_CALLS_BACK: note.response = TelnoteResponse::calls_back; break;
    case IDC_TM_NOTHING_NEEDED: note.response = TelnoteResponse::nothing_needed; break;
    default: note.response = TelnoteResponse::call_back_please; break;
  }
  // The host's copy of the memo; every copy goes back to the host.
  if (const LRESULT memo = ask_host(WM_F_GETDLGITEMTEXT, IDC_TM_MEMO)) {
    note.has_memo = true;
    note.memo = reinterpret_cast<const char*>(memo);
    ask_host(WM_F_FREETEXT, 0, memo);
  }
  return note;
}

// The file's text as a text-mode read gives it, CR LF as LF, but read to
// its end: a Ctrl-Z in the memo must not cut the body short.
std::string read_back(const char* path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this line from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;
  text.reserve(bytes.size());
  // Only a CR directly before an LF is dropped, so a lone CR stays. The length test comes first,
  // as a CR may be the last byte.
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return text;
}

// Returns early while there is nothing to clean up: without an addressee no request is made at
// all, and without a file none follows WM_F_GETTEMPFILE. The form closes only if the host reports
// the message as sent; otherwise it stays open with its contents for another try.
void send_note(HWND form) {
  const std::string to = item_text(form, IDC_TM_TO).substr(0, kToMax);
  if (to.empty()) return;
  // A host that cannot begin a message gets nothing more of this one.
  if (!ask_host(WM_F_NEWMESSAGE)) return;
  ask_host(WM_F_SETMIME, 1);
  char temp[kTempNameSize] = {};
  ask_host(WM_F_GETTEMPFILE, sizeof temp, reinterpret_cast<LPARAM>(temp));
  // Ends the name even if the host filled the whole buffer; an empty name then counts as no file.
  temp[sizeof temp - 1] = 0;
  unique_with<FILE, std::fclose> file(temp[0] ? std::fopen(temp, "w") : nullptr);
  if (!file) return;

  ask_host(WM_F_SETTO, 0, reinterpret_cast<LPARAM>(to.c_str()));
  const std::string cc = item_text(form, IDC_TM_CC);
  if (!cc.empty()) ask_host(WM_F_SETCC, 0, reinterpret_cast<LPARAM>(cc.c_str()));
  if (IsDlgButtonChecked(form, IDC_TM_URGENT) == BST_CHECKED) ask_host(WM_F_SETURGENT, 1);
  if (IsDlgButtonChecked(form, IDC_TM_COPY_SELF) == BST_CHECKED) ask_host(WM_F_SETCOPYSELF, 1);
  const std::string subject = telnote_subject(item_text(form, IDC_TM_CALLER));
  ask_host(WM_F_SETSUBJECT, 0, reinterpret_cast<LPARAM>(subject.c_str()));
  const TelnoteNote note = read_note(form);

  const std::string body = telnote_body(note);
  const bool written = std::fwrite(body.data(), 1, body.size(), file.get()) == body.size();
  // Buffered bytes may reach the disk only now, so the result of closing counts as much as that of
  // writing. release() hands the pointer over, which keeps the holder from closing it a second
  // time.
  const bool closed = std::fclose(file.release()) == 0;
  LRESULT sent = 0;
  if (written && closed) {
    const std::string text = read_back(temp);
    ask_host(WM_F_SETBODYTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    sent = ask_host(WM_F_SENDMESSAGE);
  }
  // Runs after a failed write or send as well, and after the close, since Windows does not delete
  // a file that is still open this way.
  DeleteFileA(temp);
  // Posted, not sent, so that this handler returns before the frame and the form with it go away.
  if (sent) PostMessageA(state.frame, WM_CLOSE, 0, 0);
}

// The remembered control counts only while it still exists and belongs to this form; otherwise the
// To edit takes the focus.
HWND focus_window(HWND form) {
  if (state.last_focus && IsWindow(state.last_focus) && IsChild(form, state.last_focus)) return state.last_focus;
  return GetDlgItem(form, IDC_TM_TO);
}

// Cases that return leave handled true. WM_DESTROY and unknown messages run on to the end, where
// it turns false.
LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_FM_SIZE: MoveWindow(window, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE); return 0;
    case WM_FM_SHOW: SetFocus(GetDlgItem(window, IDC_TM_TO)); return 0;
    case WM_FM_GETFOCUSWND: return reinterpret_cast<LRESULT>(focus_window(window));
    case WM_FM_COMMAND:
      if (wparam == FMC_SEND) send_note(window);
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wparam), code = HIWORD(wparam);
      HWND control = reinterpret_cast<HWND>(lparam);
      // Only edits send this code, so a focused button or check box leaves the last edit
      // remembered.
      if (code == EN_SETFOCUS) {
        state.last_focus = control;
      } else if (code == EN_CHANGE && (id == IDC_TM_TO || id == IDC_TM_CC)) {
        ask_host(WM_F_ADDRESSCHANGED, 0, lparam);
      } else if (code == BN_CLICKED && (id == IDC_TM_PICK_TO || id == IDC_TM_PICK_CC)) {
        const int edit = id == IDC_TM_PICK_TO ? IDC_TM_TO : IDC_TM_CC;
        ask_host(WM_F_PICKADDRESS, reinterpret_cast<WPARAM>(GetDlgItem(window, edit)));
      } else if (code == BN_CLICKED && id == IDC_TM_SEND) {
        send_note(window);
      } else if (code == BN_CLICKED && (id == IDC_TM_CANCEL || id == IDCANCEL)) {
        PostMessageA(state.frame, WM_CLOSE, 0, 0);
      }
      return 0;
    }
    case WM_DESTROY: state = TelnoteState{}; break;
  }
  handled = false;
  return 0;
}

void fill_in(HINSTANCE instance, HWND form, const char* data) {
  HWND types = GetDlgItem(form, IDC_TM_NUMBER_TYPE);
  for (int id = IDS_TM_FIRST_NUMBER_TYPE; id < IDS_TM_FIRST_NUMBER_TYPE + IDS_TM_NUMBER_TYPES; ++id) {
    char text[64] = {};
    LoadStringA(instance, id, text, sizeof text);
    SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageA(types, CB_SETCURSEL, 0, 0);
  CheckRadioButton(form, IDC_TM_CALLED, IDC_TM_CALLED_BACK, IDC_TM_CALLED);
  CheckRadioButton(form, IDC_TM_CALLS_BACK, IDC_TM_NOTHING_NEEDED, IDC_TM_CALL_BACK_PLEASE);

  // Zeroed first, so a host that writes nothing yields the year 2000 and 00:00, not stray stack
  // bytes.
  unsigned char now[5] = {};
  ask_host(WM_F_GETDATETIME, 0, reinterpret_cast<LPARAM>(now));
  SetDlgItemTextA(form, IDC_TM_DATE, telnote_date_text(now).c_str());

  const TelnoteFormData flags = telnote_read_form_data(data);
  CheckDlgButton(form, IDC_TM_URGENT, flags.urgent ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(form, IDC_TM_COPY_SELF, flags.copy_self ? BST_CHECKED : BST_UNCHECKED);
  if (flags.has_area_code) SetDlgItemTextA(form, IDC_TM_AREA_CODE, flags.area_code.c_str());
  SetFocus(GetDlgItem(form, IDC_TM_TO));
}

}  // namespace

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return run_form_procedure("FormProc", handle, window, message, wparam, lparam);
}

bool telnote_form_register(HINSTANCE instance) {
  return register_form_class(instance, kTelnoteFormClass, FormProc, COLOR_BTNFACE);
}

HWND telnote_form_create(HINSTANCE instance, HWND frame, const char* data) {
  // Set before the dialog exists: its first EN_SETFOCUS comes during creation.
  state = TelnoteState{};
  state.frame = frame;
  // No dialog procedure is passed: messages reach handle through FormProc of the registered class,
  // so telnote_form_register must have run before.
  HWND form = CreateDialogParamA(instance, "TM", frame, nullptr, 0);
  if (!form) {
    MessageBoxA(frame, "Dialog creation failure.", "Telephone Message", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  state.form = form;
  ask_host(WM_F_PREPAREDIALOG, 1, reinterpret_cast<LPARAM>(form));
  fill_in(instance, form, data);
  return form;
}
