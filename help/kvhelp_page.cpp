// The help page window: an editor child showing one page, the editor's
// requests for objects and pictures, and its links (shell, jump, popup).
#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <string>

#include "base/dialog_tools.h"
#include "base/window_rects.h"
#include "boundary/guard.h"
#include "editor/scrivel_messages.h"
#include "help/kvhelp_editor.h"
#include "help/kvhelp_link.h"
#include "help/kvhelp_messages.h"
#include "help/kvhelp_resources.h"
#include "help/kvhelp_viewer.h"

namespace {

constexpr size_t EDITOR_BUFFER = 256;

kvhelp_context* context_of(HWND window) {
  auto* c = reinterpret_cast<kvhelp_context*>(GetWindowLongPtrA(window, 0));
  return kvhelp_context_live(c) ? c : nullptr;
}

HWND editor_of(HWND window) { return GetDlgItem(window, KVHELP_ID_EDITOR); }

// The editor's buffers hold 256 bytes: a path that does not fit is refused, never cut.
bool copy_path(char* buffer, const std::string& path) {
  if (path.size() >= EDITOR_BUFFER) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

LRESULT object_file(HWND window, char* buffer) {
  kvhelp_context* c = context_of(window);
  std::string path;
  if (!c || !buffer || !kvhelp_object_file(c, buffer, &path)) return 0;
  return copy_path(buffer, path) ? 1 : 0;
}

LRESULT picture_file(HWND window, char* buffer) {
  if (!buffer) return 0;
  kvhelp_context* c = context_of(window);
  std::string path;
  if (c && kvhelp_picture_file(c, buffer, &path) && copy_path(buffer, path)) return 1;
  buffer[0] = 0;
  return 0;
}

// Between the click and the popup's initialisation.
struct popup_request {
  kvhelp_context* context;
  HWND clicked;
  int32_t page;
} g_popup;

int CALLBACK popup_callback(HWND dialog, int event, int) {
  if (event != DIALOG_INIT) return 0;
  kvhelp_context* c = g_popup.context;
  if (!kvhelp_context_live(c)) {
    EndDialog(dialog, IDCANCEL);
    return 0;
  }
  c->popup = dialog;
  RECT clicked;
  GetWindowRect(g_popup.clicked, &clicked);
  SetWindowPos(dialog, nullptr, clicked.left + 10, clicked.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT client, close;
  GetClientRect(dialog, &client);
  get_child_rect(GetDlgItem(dialog, IDCANCEL), &close);
  RECT area{client.left + 1, client.top + 1, client.right - 1, close.top - 5};
  HWND page = kvhelp_create_page_window(dialog, &area, KVHELP_ID_EDITOR, "", c);
  if (page) kvhelp_show_page(c, page, g_popup.page, 0);
  return 0;
}

void follow_link(HWND window, const char* text) {
  kvhelp_context* c = context_of(window);
  if (!text || !c || !c->has_topic_table) return;
  kvhelp_link link = kvhelp_parse_link(text);
  switch (link.kind) {
    case kvhelp_link_kind::shell:
      ShellExecuteA(window, "open", link.target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      return;
    case kvhelp_link_kind::jump: {
      if (!kvhelp_topic_page(c, link.target.c_str())) return;
      if (const kvhelp_editor_api* editor = kvhelp_editor()) editor->reset(editor_of(window));
      kvhelp_ex_impl(c, link.target.c_str(), nullptr);
      return;
    }
    case kvhelp_link_kind::popup: {
      int32_t page = kvhelp_topic_page(c, link.target.c_str());
      if (!page) return;
      g_popup = {c, window, page};
      run_dialog_ex(KVHELP_POPUP_DIALOG, popup_callback, GetParent(window));
      if (kvhelp_context_live(c)) c->popup = nullptr;
      return;
    }
    case kvhelp_link_kind::ignore: return;
  }
}

LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
      break;
    }
    case WM_CREATE: {
      const kvhelp_editor_api* editor = kvhelp_editor();
      RECT client;
      GetClientRect(window, &client);
      if (!editor || !editor->by_rect(window, &client, KVHELP_ID_EDITOR, KVHELP_EDITOR_OPTIONS, nullptr)) return -1;
      return 0;
    }
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      MoveWindow(editor_of(window), 0, 0, client.right, client.bottom, TRUE);
      return 0;
    }
    case WM_SETFOCUS: SetFocus(editor_of(window)); return 0;
    case TWM_PRINT: return SendMessageA(editor_of(window), TWM_PRINT, wparam, lparam);
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) PostMessageA(GetParent(window), WM_CLOSE, 0, 0);
      return 0;
    case TWN_RELAY: return object_file(window, reinterpret_cast<char*>(lparam));
    case TWN_GET_PICTURE: return picture_file(window, reinterpret_cast<char*>(lparam));
    case TWN_LINK_QUERY: return kvhelp_link_query(reinterpret_cast<const char*>(lparam));
    case TWN_LINK_FOLLOW: follow_link(window, reinterpret_cast<const char*>(lparam)); return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

bool show_rtf(kvhelp_context* c, HWND editor, const kvhelp_editor_api& api, int32_t page) {
  std::string prologue, body;
  bool missing;
  if (!kvhelp_read_whole(c->file, KVHELP_REC_RTF_PROLOGUE, 0, &prologue, &missing) && !missing) return false;
  if (!kvhelp_read_whole(c->file, KVHELP_REC_RTF_PAGE, uint32_t(page), &body, &missing)) return false;
  std::string text = prologue + body + "}";
  api.reset(editor);
  SendMessageA(editor, TWM_COMMAND, KVHELP_INSERT_RTF, reinterpret_cast<LPARAM>(text.c_str()));
  return true;
}

}  // namespace

LRESULT CALLBACK kvhelp_page_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("ZT_KVHELP", LRESULT(0), [&] { return handle(window, message, wparam, lparam); });
}

HWND kvhelp_create_page_window(HWND parent, const RECT* rect, int id, const char* title, kvhelp_context* context) {
  if (!parent || !rect) return nullptr;
  return CreateWindowExA(WS_EX_CONTROLPARENT, KVHELP_PAGE_CLASS, title ? title : "", WS_CHILD | WS_TABSTOP | WS_VISIBLE,
                         rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, parent,
                         reinterpret_cast<HMENU>(INT_PTR(id)), kvhelp_instance(), context);
}

int kvhelp_show_page(kvhelp_context* c, HWND window, int32_t page, int history) {
  const kvhelp_editor_api* api = kvhelp_editor();
  HWND editor = window ? editor_of(window) : nullptr;
  if (!kvhelp_context_live(c) || !c->file || !api || !editor) return 0;
  SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(c));
  if (c->header.flags & KVHELP_HTML_PAGES) {
    std::string path;
    if (!kvhelp_page_file(c, page, &path) || !api->load(editor, path.c_str(), KVHELP_FORMAT_HTML)) return 0;
  } else if (!show_rtf(c, editor, *api, page)) {
    return 0;
  }
  PostMessageA(GetParent(window), WM_KVHELP_PAGE_SHOWN, 0, 0);
  if (history) kvhelp_history_record(c, page);
  return 1;
}
