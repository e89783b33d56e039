#include "forms/lookup/server_list.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "interfaces/form_api.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/ctlkit/listselect.h"
#include "boundary/guard.h"

namespace {

ServerListOps* ops = nullptr;  // of the dialog that is open; one at a time

void WINAPI paint_title(dlist_node* node, HDC dc, RECT* row, BOOL selected, HWND) {
  fill_row_background(dc, row, selected);
  const char* title = display_title(ops && node->data ? ops->title_of(node->data) : "");
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, row->left + 2, row->top, title, static_cast<int>(std::strlen(title)));
  if (node->flags & DLN_FOCUS) DrawFocusRect(dc, row);
}

dlist_node* selected_server() {
  for (dlist_node* node = ops->servers->first; node; node = node->next)
    if (node->flags & DLN_SELECTED) return node;
  return nullptr;
}

void show(HWND dialog, dlist_node* select) {
  HWND list = GetDlgItem(dialog, IDC_SERVERS_LIST);
  SendMessageA(list, LDUM_SETLIST, 0, reinterpret_cast<LPARAM>(ops->servers));
  if (!select) select = ops->servers->last;
  if (select) SendMessageA(list, LDUM_SELECTNODE, 1, reinterpret_cast<LPARAM>(select));
  InvalidateRect(list, nullptr, TRUE);
}

void add_server(HWND dialog) {
  const size_t size = static_cast<size_t>(ops->servers->element_size);
  void* record = std::calloc(1, size);
  if (!record) return;
  ops->init_record(record);
  if (ops->edit(dialog, record) && dlist_append(ops->servers, record)) {
    std::free(record);  // its texts now belong to the list's copy
    show(dialog, ops->servers->last);
    return;
  }
  ops->free_record(record);
  std::free(record);
}

void change_server(HWND dialog, dlist_node* node) {
  if (!node || !node->data) return;
  if (ops->edit(dialog, node->data)) show(dialog, node);
}

void delete_server(HWND dialog) {
  dlist_node* node = selected_server();
  if (!node) return;
  if (node->data) ops->free_record(node->data);
  dlist_node* next = dlist_remove(ops->servers, node);
  show(dialog, next);
}

// Exchanges the definition with its neighbour, keeping it selected.
void move_server(HWND dialog, bool up) {
  dlist_node* node = selected_server();
  dlist_node* other = node ? (up ? node->previous : node->next) : nullptr;
  if (!other) return;
  std::swap(node->data, other->data);
  std::swap(node->flags, other->flags);
  show(dialog, other);
}

INT_PTR handle(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      ops = reinterpret_cast<ServerListOps*>(lparam);
      if (!ops) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      apply_dialog_font(dialog, 0);
      create_listselect_over(dialog, IDC_SERVERS_PLACEHOLDER, IDC_SERVERS_LIST, FALSE);
      SendMessageA(ops->frame, WM_F_PREPAREDIALOG, 0, reinterpret_cast<LPARAM>(dialog));
      center_on_desktop(dialog);
      if (ops->servers->first) show(dialog, ops->servers->first);
      return TRUE;
    }
    case LDUN_GETDESCRIPTOR: {
      auto* desc = reinterpret_cast<listselect_desc*>(lparam);
      if (!desc || !ops) return TRUE;
      desc->list = ops->servers;
      desc->style = kServerListStyle;
      desc->paint = paint_title;
      desc->font = kit_dialog_font;
      desc->owner = dialog;
      return TRUE;
    }
    case LDUN_DBLCLK: change_server(dialog, reinterpret_cast<dlist_node*>(lparam)); return TRUE;
    case WM_COMMAND:
      if (HIWORD(wparam) != BN_CLICKED) return FALSE;
      switch (LOWORD(wparam)) {
        case IDC_SERVERS_NEW: add_server(dialog); return TRUE;
        case IDC_SERVERS_CHANGE: change_server(dialog, selected_server()); return TRUE;
        case IDC_SERVERS_DELETE: delete_server(dialog); return TRUE;
        case IDC_SERVERS_UP: move_server(dialog, true); return TRUE;
        case IDC_SERVERS_DOWN: move_server(dialog, false); return TRUE;
        case IDC_SERVERS_HELP:
          if (ops->help_file && *ops->help_file) {
            kit_help(dialog, ops->help_file, HELP_CONTEXT, ops->help_context);
            if (ops->help_shown) *ops->help_shown = true;
          } else {
            kit_beep();
          }
          return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(dialog, IDOK); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

const char* display_title(const char* title) { return title && *title ? title : "[No title]"; }

INT_PTR run_server_list(HINSTANCE instance, HWND owner, ServerListOps* list_ops) {
  const INT_PTR result = DialogBoxParamA(instance, "SETUP1", owner, setup_proc, reinterpret_cast<LPARAM>(list_ops));
  ops = nullptr;
  return result;
}

extern "C" INT_PTR WINAPI setup_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("setup_proc", INT_PTR(FALSE), [&]() -> INT_PTR {
    if (!ops && message != WM_INITDIALOG) return FALSE;
    return handle(dialog, message, wparam, lparam);
  });
}
