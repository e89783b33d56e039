/*
 * Plays the mail client for a form extension: it loads the module, creates a form in a frame
 * window, sends it the client's messages and records what it asks for. load, init and open are
 * called in that order, then close. Messages to the form go out through send_form, and the form's
 * requests come back to frame_proc, which passes them to frame_request for an answer and a record.
 * Hosts can nest: `current_` is the newest one, and each remembers the one before it in `outer_`.
 */
#include "host/form_host.h"

#include <cstring>

#include "host/form_windows.h"
#include "host/form_hooks.h"
#include "boundary/guard.h"

// The newest living host, which the hooks report to. Since each destructor puts back its own
// `outer_`, hosts must be destroyed in the reverse order of their creation.
FormHost* FormHost::current_ = nullptr;

namespace {

LRESULT CALLBACK frame_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("frame window", LRESULT(0), [&] {
    // Null for messages that arrive during CreateWindowExA, before the constructor stores the
    // host; those get the default handling.
    auto* host = reinterpret_cast<FormHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (host && message >= WM_F_FIRST && message <= WM_F_LAST)
      return host->frame_request(window, message, wparam, lparam);
    // A command the form window gets that is no control's notification
    // (a toolbar button's, one a form posts itself) goes to the form, as
    // the client passes it on.
    if (host && message == WM_COMMAND && !IsWindow(reinterpret_cast<HWND>(lparam)))
      return host->send_form(WM_FM_COMMAND, wparam, lparam);
    return DefWindowProcA(window, message, wparam, lparam);
  });
}

LRESULT CALLBACK cbt_proc(int code, WPARAM wparam, LPARAM lparam) {
  // Sent when a window is about to be activated, with its handle in wparam. The hook passes the
  // call on afterwards, so the activation itself is not blocked.
  if (code == HCBT_ACTIVATE) {
    boundary::GuardVoid("dialog hook", [&] {
      if (FormHost* host = FormHost::current()) host->record_dialog(reinterpret_cast<HWND>(wparam));
    });
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Wine waits two seconds for X to unmap every top-level window that goes
// away, so all the host's windows are children of one top-level window
// that lives as long as the process.
HWND host_desktop(HINSTANCE instance) {
  static HWND desktop = CreateWindowExA(0, kHostPlainClass, "kvhost", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                        kDesktopWidth, kDesktopHeight, nullptr, nullptr, instance, nullptr);
  return desktop;
}

}  // namespace

FormHost::FormHost() : outer_(current_) {
  current_ = this;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  register_host_window_classes(instance, frame_proc);
  HWND desktop = host_desktop(instance);
  frame_ = CreateWindowExA(0, kHostFrameClass, "kvhost form",
                           WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN | WS_VISIBLE, kFrameX, kFrameY,
                           kFrameWidth, kFrameHeight, desktop, nullptr, instance, nullptr);
  SetWindowLongPtrA(frame_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));  // the frame's own host answers
  // Top-level, as the client's main window is; never shown unless a test does.
  main_ = CreateWindowExA(0, kHostPlainClass, "kvhost main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                          instance, nullptr);
  mdi_client_ = CreateWindowExA(0, kHostPlainClass, "", WS_CHILD, 0, 0, 100, 50, main_, nullptr, instance, nullptr);
  mdi_child_ = CreateWindowExA(0, kHostPlainClass, "", WS_CHILD, 0, 0, 80, 40, mdi_client_, nullptr, instance, nullptr);
  // One hook per thread, which reports to the newest host; a second one
  // would record and dismiss every dialog twice.
  if (!outer_) cbt_hook_ = SetWindowsHookExA(WH_CBT, cbt_proc, nullptr, GetCurrentThreadId());
}

// The windows go before the module is freed, since their procedures may be code inside it, and
// pump() delivers what their destruction posted. `current_` is restored last, so a dialog that
// shows up during the teardown is still recorded here.
FormHost::~FormHost() {
  if (frame_alive()) DestroyWindow(frame_);
  pump();
  for (HWND editor : editors_)
    if (IsWindow(editor)) DestroyWindow(editor);
  for (HWND* window : {&fixtures_.abook, &fixtures_.abook_dialog, &fixtures_.other_parent, &fixtures_.edit,
                       &fixtures_.multiline_edit, &mdi_.frame, &main_})
    if (*window && IsWindow(*window)) DestroyWindow(*window);
  if (cbt_hook_) UnhookWindowsHookEx(cbt_hook_);
  tcp.close();
  if (module_) FreeLibrary(module_);
  current_ = outer_;
}

bool FormHost::load(const char* module) {
  module_ = LoadLibraryA(module);
  // Done before FORMINIT runs, so its beeps and help calls are caught too. A module that imports
  // neither function still counts as loaded.
  if (module_) hook_module_seams(module_);
  return module_ != nullptr;
}

WORD FormHost::init(DWORD version, DWORD mode, const char* data) {
  auto forminit = reinterpret_cast<FORMINIT_fn>(GetProcAddress(module_, "FORMINIT"));
  if (!forminit) return 0;
  version_ = version;
  tcp.reset(script.tcp);
  char name[64] = {};
  // Copies at most 63 characters; the zeroed array supplies the terminator that copy() does not
  // write.
  script.name_buffer_fill.copy(name, sizeof name - 1);
  HWND window = nullptr;
  WORD created = LOWORD(forminit(version, mode, frame_, data, &window, name));
  // Ends the name even if the form filled all 64 bytes.
  name[sizeof name - 1] = 0;
  proc_name_ = name;
  // With no name, or one the module does not export, proc_ is null and send_form talks to the
  // window instead.
  proc_ = proc_name_.empty() ? nullptr : reinterpret_cast<FORMPROC_fn>(GetProcAddress(module_, name));
  form_ = created ? window : nullptr;
  return created;
}

LRESULT FormHost::send_form(UINT message, WPARAM wparam, LPARAM lparam) {
  // A form with its own procedure is called directly, with the frame standing in when it returned
  // no window. Otherwise the message is sent to the form's window, and 0 comes back once that is
  // gone.
  if (proc_) return proc_(form_ ? form_ : frame_, message, wparam, lparam);
  if (!form_ || !IsWindow(form_)) return 0;
  return SendMessageA(form_, message, wparam, lparam);
}

// The frame's client area takes the new size first, as the host's frame does
// before it tells the form, so what the form lays out is what shows.
LRESULT FormHost::resize(int width, int height, WPARAM type) {
  if (type != SIZE_MINIMIZED && frame_alive()) {
    RECT outer{0, 0, width, height};
    // Grows the client size by the caption and borders. With 4 pixel borders and a 20 pixel
    // caption, 300 by 200 becomes -4, -24, 304, 204, so the frame is made 308 by 228.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(frame_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(frame_, GWL_EXSTYLE)));
    SetWindowPos(frame_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return send_form(WM_FM_SIZE, type, MAKELPARAM(width, height));
}

void FormHost::open(int width, int height) {
  // The form is initialised and sized before it is asked for its position and limits, then shown
  // and activated. The frame moves only if the form answers 1 to the position.
  send_form(WM_FM_INIT);
  resize(width, height);
  POINT position{-1, -1};
  if (send_form(WM_FM_GETPOSITION, 0, reinterpret_cast<LPARAM>(&position)) == 1)
    SetWindowPos(frame_, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  MINMAXINFO limits{};
  limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  send_form(WM_FM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  send_form(WM_FM_SHOW);
  send_form(WM_FM_ACTIVATE);
  pump();
}

void FormHost::pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Notes the field messages posted to a known editor, which still receives them below. Messages
    // that are sent rather than posted do not pass through here.
    if (message.message == WM_F_EDITORFIELD)
      for (HWND editor : editors_)
        if (message.hwnd == editor) editor_posted.push_back(static_cast<unsigned>(message.wParam));
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool FormHost::close() {
  if (frame_alive()) PostMessageA(frame_, WM_CLOSE, 0, 0);
  // Waits up to 200 times 10 ms, about two seconds, and wakes early on new input. False means the
  // form kept its frame open.
  for (int round = 0; round < 200 && frame_alive(); ++round) {
    pump();
    if (frame_alive()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  pump();
  return !frame_alive();
}

void pump_until_idle(DWORD max_ms, DWORD quiet_ms) {
  const DWORD until = GetTickCount() + max_ms;
  MSG msg;
  // Ends once nothing has arrived for quiet_ms or max_ms has passed. The limit is checked only
  // after a wait, so the call can run over it. The signed difference survives a wrap of the tick
  // count: until 0x10 and now 0xFFFFFFF0 leaves 32.
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  } while (MsgWaitForMultipleObjects(0, nullptr, FALSE, quiet_ms, QS_ALLINPUT) != WAIT_TIMEOUT &&
           static_cast<int32_t>(until - GetTickCount()) > 0);
}

size_t FormHost::frame_children() const {
  size_t count = 0;
  for (HWND child = GetWindow(frame_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
  return count;
}

std::vector<const FormRequest*> FormHost::requests_of(unsigned message) const {
  // The pointers lead into `requests`, so use them before the form can make another request.
  std::vector<const FormRequest*> found;
  for (const FormRequest& request : requests)
    if (request.message == message) found.push_back(&request);
  return found;
}

HWND FormHost::placeholder_button(int id) const {
  for (const PlaceholderButton& button : placeholders)
    if (button.id == id) return button.button;
  return nullptr;
}

LRESULT FormHost::frame_request(HWND frame, UINT message, WPARAM wparam, LPARAM lparam) {
  std::string text;
  LRESULT result = answer(message, wparam, lparam, text);
  // Recorded after the answer, so a request made while another is being answered comes first in
  // the list.
  requests.push_back({message, wparam, lparam, text, result});
  return result;
}

int FormHost::next_result(std::vector<int>& results, size_t& used) {
  // `used` counts on past the end of the list: with results 0 and 2, four calls give 0, 2, 1, 1
  // and leave it at 4.
  const size_t index = used++;
  return index < results.size() ? results[index] : 1;
}
