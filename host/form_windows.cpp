// The test host's own windows: the frame's class, the windows WM_F_GETWINDOW
// hands out, the fake message editor and the drop fixtures.
#include "host/form_windows.h"

#include <cstring>

#include "host/form_host.h"
#include "boundary/guard.h"

namespace {

LRESULT CALLBACK plain_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
}

// Logs every field the form addresses to it, sent or posted, and how it is shown.
LRESULT CALLBACK editor_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("editor window", LRESULT(0), [&]() -> LRESULT {
    FormHost* host = FormHost::current();
    if (host && message == WM_F_EDITORFIELD) {
      host->editor_fields.emplace_back(static_cast<unsigned>(wparam),
                                       lparam ? reinterpret_cast<const char*>(lparam) : "");
      return 1;
    }
    if (host && message == WM_SHOWWINDOW) host->editor_shows.push_back(wparam ? SW_SHOW : SW_HIDE);
    return DefWindowProcA(window, message, wparam, lparam);
  });
}

// "ABOOK" and "wkvdlg_abk" keep the records dropped on them; the others
// must never get one.
LRESULT CALLBACK abook_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("address book window", LRESULT(0), [&]() -> LRESULT {
    FormHost* host = FormHost::current();
    if (host && message == WM_F_ABOOKDROP && lparam) {
      abook_entry entry;
      std::memcpy(&entry, reinterpret_cast<const void*>(lparam), sizeof entry);
      host->abook_drops.push_back(entry);
      return 1;
    }
    return DefWindowProcA(window, message, wparam, lparam);
  });
}

LRESULT CALLBACK stray_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  FormHost* host = FormHost::current();
  if (host && message == WM_F_ABOOKDROP) {
    ++host->stray_drops;
    return 1;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void register_class(HINSTANCE instance, const char* name, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);  // fails harmlessly when a previous host registered it
}

}  // namespace

void register_host_window_classes(HINSTANCE instance, WNDPROC frame_proc) {
  register_class(instance, kHostFrameClass, frame_proc);
  register_class(instance, kHostPlainClass, plain_proc);
  register_class(instance, kHostEditorClass, editor_proc);
  register_class(instance, "ABOOK", abook_proc);
  register_class(instance, "wkvdlg_abk", abook_proc);
  register_class(instance, "LDUWin", stray_proc);
  register_class(instance, "kvhost_other", stray_proc);
}

HWND FormHost::create_editor() {
  HWND editor = CreateWindowExA(0, kHostEditorClass, "editor", WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (editor) editors_.push_back(editor);
  return editor;
}

const FormHost::DropFixtures& FormHost::drop_fixtures() {
  if (fixtures_.abook) return fixtures_;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND desktop = GetParent(frame_);
  auto top = [&](const char* cls, int y, DWORD style = 0) {
    return CreateWindowExA(0, cls, cls, WS_CHILD | WS_VISIBLE | WS_BORDER | style, kFixtureX, y, kFixtureWidth,
                           kFixtureHeight, desktop, nullptr, instance, nullptr);
  };
  auto child = [&](HWND parent) {
    RECT client;
    GetClientRect(parent, &client);
    return CreateWindowExA(0, "LDUWin", "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, parent, nullptr,
                           instance, nullptr);
  };
  fixtures_.abook = top("ABOOK", kAbookY);
  fixtures_.abook_dialog = top("wkvdlg_abk", kAbookDialogY);
  fixtures_.list_in_abook = child(fixtures_.abook_dialog);
  fixtures_.other_parent = top("kvhost_other", kOtherParentY);
  fixtures_.list_elsewhere = child(fixtures_.other_parent);
  // Scrolling as an address field and a message body do, so that a drop
  // is not cut to what the fixture's width shows.
  fixtures_.edit = top("EDIT", kEditY, ES_AUTOHSCROLL);
  SetWindowPos(fixtures_.edit, nullptr, 0, 0, kFixtureWidth, 24, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowTextA(fixtures_.edit, "");
  fixtures_.multiline_edit = top("EDIT", kMultilineEditY, ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL);
  SetWindowPos(fixtures_.multiline_edit, nullptr, 0, 0, kFixtureWidth, 80, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowTextA(fixtures_.multiline_edit, "");
  pump();
  return fixtures_;
}
