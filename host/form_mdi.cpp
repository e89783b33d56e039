// The client's MDI frame: a real MDI client whose children carry the
// client's window classes, for extensions that find the client's windows
// by class and drive its window menu.
#include <string>

#include "host/form_host.h"
#include "host/form_windows.h"
#include "boundary/guard.h"

namespace {

// Builds, on first use, an MDI frame as a child window, with a button strip, an MDI client, a
// status panel and document windows under fixed class names. mdi() makes the frame and client
// first and keeps their handles in mdi_; the document windows then come from add_mdi_child and the
// plain windows inside them from pane. Once mdi_.frame is set, answer() hands out these windows
// for WM_F_GETWINDOW.
constexpr char kMdiFrameClass[] = "kvhost_mdiframe";
// The MDI client numbers its children from this id up, and DefFrameProcA takes WM_COMMAND ids in
// that range as a choice of child, so other command ids must stay below it.
constexpr UINT kFirstChildId = 0xFF00;

LRESULT CALLBACK mdi_frame_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("MDI frame", LRESULT(0), [&] {
    // Null until mdi() has stored the client, so the frame's creation messages go on without one.
    auto client = reinterpret_cast<HWND>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return DefFrameProcA(window, client, message, wparam, lparam);
  });
}

LRESULT CALLBACK mdi_child_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefMDIChildProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK pane_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
}

void register_once(const char* name, WNDPROC proc) {
  WNDCLASSA wc{};
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // Window class names ignore case: "LDUWIN" finds a class registered as "LDUWin" and keeps that
  // one's procedure, not proc.
  if (GetClassInfoA(instance, name, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

// A visible child filling its parent's client area.
HWND pane(HWND parent, const char* window_class, int width = 0, int height = 0) {
  register_once(window_class, pane_proc);
  RECT client;
  GetClientRect(parent, &client);
  return CreateWindowExA(0, window_class, window_class, WS_CHILD | WS_VISIBLE, 0, 0, width ? width : client.right,
                         height ? height : client.bottom, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

HWND FormHost::add_mdi_child(const char* window_class, const char* title) {
  // mdi() calls back into this method while it builds; that ends at once because mdi_.frame is
  // already set by then.
  mdi();
  register_once(window_class, mdi_child_proc);
  return CreateMDIWindowA(window_class, title, WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, mdi_.client,
                          GetModuleHandleA(nullptr), 0);
}

const FormHost::MdiFixture& FormHost::mdi() {
  if (mdi_.frame) return mdi_;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  register_once(kMdiFrameClass, mdi_frame_proc);
  mdi_.frame = CreateWindowExA(0, kMdiFrameClass, "kvhost MDI", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, kMdiX, kMdiY,
                               kMdiWidth, kMdiHeight, GetParent(frame_), nullptr, instance, nullptr);
  // The status bar lies deeper than the frame's own children.
  HWND status_panel = CreateWindowExA(0, kHostPlainClass, "", WS_CHILD | WS_VISIBLE, 0, kMdiHeight - 60, kMdiWidth, 24,
                                      mdi_.frame, nullptr, instance, nullptr);
  mdi_.status_bar = pane(status_panel, "WKVDLG_STB");
  register_once("WKVDLG_BP", pane_proc);
  mdi_.button_panel = CreateWindowExA(0, "WKVDLG_BP", "", WS_CHILD | WS_VISIBLE, 0, 0, kMdiWidth, 30, mdi_.frame,
                                      nullptr, instance, nullptr);
  mdi_.panel_button = CreateWindowExA(0, "BUTTON", "Reply", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 2, 2, 80, 24,
                                      mdi_.button_panel, nullptr, instance, nullptr);
  CLIENTCREATESTRUCT create{nullptr, kFirstChildId};
  // The client starts below the 30-pixel button strip and ends at 30 + kMdiHeight - 90 =
  // kMdiHeight - 60, where the status panel begins.
  mdi_.client = CreateWindowExA(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 30, kMdiWidth,
                                kMdiHeight - 90, mdi_.frame, nullptr, instance, &create);
  SetWindowLongPtrA(mdi_.frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mdi_.client));

  mdi_.editor = add_mdi_child("EDMAIL", "New message");
  mdi_.folder = add_mdi_child("FOLDER", "Inbox");
  mdi_.folder_list = pane(pane(mdi_.folder, "ZT_IMBROWSE"), "LDUWIN");
  mdi_.folder_manager = add_mdi_child("FOLMAN", "Folders");
  mdi_.queue_manager = add_mdi_child("QMAN", "Queue");
  mdi_.other_mdi = add_mdi_child("WKVMDI", "Log");
  pane(mdi_.other_mdi, "WKVDLG_LOG");
  mdi_.message_reader = add_mdi_child("WKVMDI", "Re: minutes");
  pane(mdi_.message_reader, "WKVDLG_MRD");
  // Made last so that it ends up as the active child; a document window added after it would take
  // that place.
  mdi_.reader = add_mdi_child("READER", "Hello");
  mdi_.reader_pane = pane(mdi_.reader, "ZT_SCRIVEL", 100, 50);
  // One level deeper than reader_pane, so a search of the direct children of "READER" does not
  // reach it.
  mdi_.viewer = pane(pane(mdi_.reader, "kvhost_viewer_host"), "THTMLVIEWER");
  return mdi_;
}
