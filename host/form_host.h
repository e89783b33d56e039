// The form-extension side of the test host: a top-level frame window that
// loads an extension, calls its FORMINIT, sends it the host's form messages
// and answers every request the form sends to the frame from a script,
// recording what was asked. The newest FormHost of the thread is the one
// that answers; hosts nest.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "interfaces/form_api.h"
#include "host/form_tcp.h"

// What the host answers; tests change fields before the form asks.
struct FormScript {
  int have_tcpip = 1;
  unsigned host_version = 0x250;  // WM_F_GETVERSION, apart from the FORMINIT version
  int dialog_button = IDOK;       // how the CBT hook dismisses message boxes; 0 = leave them
  // When set, called for every message box or modal dialog as it is
  // activated, in place of the dismissal with dialog_button.
  std::function<void(HWND dialog)> on_dialog;
  std::string pick_address = "Pick <pick@example.org>";
  std::vector<int> new_message_results;   // one per WM_F_NEWMESSAGE, then 1
  std::vector<int> send_message_results;  // one per WM_F_SENDMESSAGE, then 1
  std::string newmail_dir = "C:\\kvhost\\newmail";
  std::string mailbox_dir = "C:\\kvhost\\mailbox";
  std::string base_dir = "C:\\kvhost\\base";
  std::string temp_dir = "C:\\kvtmp";
  std::string user_name = "Test User";
  unsigned char date_time[5] = {125, 6, 15, 10, 30};
  std::map<unsigned, int> settings = {{61, 0x40}, {62, 0}};
  std::string address_book;  // empty: WM_F_SELECTADDRESSBOOK answers 0
  std::string browse_path;   // empty: WM_F_BROWSEFILE answers 0
  int open_message_result = 1;
  std::vector<std::string> message_lines;  // served by WM_F_READMESSAGELINE
  int insert_address_result = 1;           // for wParam 0
  int abook_begin_result = 1;
  int abook_save_result = 1;
  bool create_message_fails = false;
  unsigned build = 1234;
  std::string name_buffer_fill;      // FORMINIT's name buffer starts zero-filled unless a test marks it
  bool replace_placeholders = true;  // false: a host that leaves the "BB:" statics as they are
  TcpScript tcp;
  // WM_F_GETSETTING answers the host writes into lParam: texts (cut to 259
  // bytes) and fonts. Other settings answer from settings.
  std::map<unsigned, std::string> text_settings;
  std::map<unsigned, font_def> font_settings;
  int toolbar_result = 1;       // WM_F_ADDTOOLBARBUTTON
  int load_winsock_result = 1;  // WM_F_LOADWINSOCK
  // A host that refuses: every request answers 0 and writes nothing.
  bool refuse = false;
};

// Handles the thread's queue until nothing has arrived for quiet_ms (at
// most max_ms in all): for windows that load through their own posted
// messages.
void pump_until_idle(DWORD max_ms, DWORD quiet_ms);

struct FormRequest {
  unsigned message;
  WPARAM wparam;
  LPARAM lparam;
  std::string text;  // the text the request carried, or the text the host wrote
  LRESULT result;
};

// The message a form built through WM_F_NEWMESSAGE .. WM_F_SENDMESSAGE.
struct OutgoingMessage {
  std::string to, cc, subject, body;
  std::vector<unsigned> options;  // WM_F_SETCOPYSELF .. WM_F_SETMIME codes
  bool batch = false;
};

struct PlaceholderButton {
  int id;
  std::string label;
  HWND button;
};

class FormHost {
 public:
  FormHost();
  ~FormHost();
  FormHost(const FormHost&) = delete;
  FormHost& operator=(const FormHost&) = delete;

  FormScript script;

  // Loading and the host-to-form messages.
  bool load(const char* module);
  WORD init(DWORD version, DWORD mode, const char* data);  // FORMINIT
  void open(int width = 400, int height = 300);            // INIT, SIZE, GETPOSITION/GETMINMAXINFO, SHOW, ACTIVATE
  LRESULT send_form(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  LRESULT resize(int width, int height, WPARAM type = SIZE_RESTORED);  // the frame's client, then WM_FM_SIZE
  void pump();                                                         // handles what is waiting in the queue
  bool close();  // posts WM_CLOSE to the frame and waits until it is gone

  HWND frame() const { return frame_; }
  HWND form() const { return form_; }
  HMODULE module() const { return module_; }
  bool frame_alive() const { return frame_ && IsWindow(frame_); }
  const std::string& proc_name() const { return proc_name_; }
  DWORD init_version() const { return version_; }
  size_t frame_children() const;

  // What the form asked and what the host saw.
  std::vector<FormRequest> requests;
  std::vector<OutgoingMessage> sent_messages;
  std::vector<std::pair<unsigned, std::string>> status;         // (section, text) or (0, "clear")
  std::vector<std::pair<unsigned, std::string>> abook_fields;   // (ABF_*, text)
  std::vector<std::pair<unsigned, std::string>> editor_fields;  // (EDF_*, text) to the fake editor
  std::vector<unsigned> editor_posted;       // the EDF_* codes posted to the fake editor, as pump() found them
  std::vector<int> editor_shows;             // ShowWindow commands of the fake editor
  std::vector<std::string> toolbar_records;  // the bytes of every WM_F_ADDTOOLBARBUTTON record
  std::vector<std::string> message_boxes;    // "caption|text|text..."
  std::vector<std::string> body_files;       // bytes of every WM_F_SETBODYFILE
  std::vector<PlaceholderButton> placeholders;
  int texts_given = 0, texts_freed = 0;  // WM_F_GETDLGITEMTEXT / WM_F_FREETEXT
  // The loaded module's MessageBeep and WinHelpA calls (form_hooks.h).
  struct HelpCall {
    std::string file;
    UINT command;
    ULONG_PTR data;
  };
  int beeps = 0;
  std::vector<HelpCall> help_calls;
  TcpService tcp;

  std::vector<const FormRequest*> requests_of(unsigned message) const;
  HWND placeholder_button(int id) const;

  // Drop targets at known screen positions.
  struct DropFixtures {
    HWND abook = nullptr;          // class "ABOOK"
    HWND abook_dialog = nullptr;   // class "wkvdlg_abk"
    HWND list_in_abook = nullptr;  // "LDUWin" under it
    HWND other_parent = nullptr;
    HWND list_elsewhere = nullptr;  // "LDUWin" under another class
    HWND edit = nullptr;
    HWND multiline_edit = nullptr;
  };
  const DropFixtures& drop_fixtures();
  std::vector<abook_entry> abook_drops;  // received by "ABOOK" or "wkvdlg_abk"
  int stray_drops = 0;                   // received by windows that must get none

  HWND main_window() const { return main_; }  // WM_F_GETWINDOW 0

  // The client's MDI frame with a child of each of its window classes,
  // made on first use; from then on WM_F_GETWINDOW answers with its
  // windows (2: the active child). The child made last is active.
  struct MdiFixture {
    HWND frame = nullptr;
    HWND client = nullptr;
    HWND status_bar = nullptr;    // "WKVDLG_STB", inside a panel of the frame
    HWND button_panel = nullptr;  // "WKVDLG_BP" holding a button
    HWND panel_button = nullptr;
    HWND editor = nullptr;          // "EDMAIL"
    HWND folder = nullptr;          // "FOLDER" holding "ZT_IMBROWSE", which holds "LDUWIN"
    HWND folder_list = nullptr;     // that "LDUWIN"
    HWND folder_manager = nullptr;  // "FOLMAN"
    HWND queue_manager = nullptr;   // "QMAN"
    HWND other_mdi = nullptr;       // "WKVMDI" whose first child is no "WKVDLG_MRD"
    HWND message_reader = nullptr;  // "WKVMDI" whose first child is "WKVDLG_MRD"
    HWND reader = nullptr;          // "READER" holding "ZT_SCRIVEL" and "THTMLVIEWER"; active
    HWND reader_pane = nullptr;
    HWND viewer = nullptr;
  };
  const MdiFixture& mdi();
  // One more child of the MDI client, active from now on; the class is
  // registered on first use.
  HWND add_mdi_child(const char* window_class, const char* title);

  // Window procedures and the hook reach the host through this.
  static FormHost* current() { return current_; }
  LRESULT frame_request(HWND frame, UINT message, WPARAM wparam, LPARAM lparam);
  void record_dialog(HWND dialog);

 private:
  LRESULT answer(UINT message, WPARAM wparam, LPARAM lparam, std::string& text);
  void prepare_dialog(HWND dialog);
  HWND create_editor();
  int next_result(std::vector<int>& results, size_t& used);

  static FormHost* current_;
  FormHost* outer_ = nullptr;  // the host that was current before this one
  HWND frame_ = nullptr;
  HWND form_ = nullptr;
  HWND main_ = nullptr;
  HWND mdi_client_ = nullptr;
  HWND mdi_child_ = nullptr;
  std::vector<HWND> editors_;
  HMODULE module_ = nullptr;
  FORMPROC_fn proc_ = nullptr;
  std::string proc_name_;
  DWORD version_ = 0;
  HHOOK cbt_hook_ = nullptr;
  OutgoingMessage building_;
  size_t new_results_used_ = 0, send_results_used_ = 0;
  size_t message_line_ = 0;
  unsigned temp_counter_ = 0;
  DropFixtures fixtures_;
  MdiFixture mdi_;
};
