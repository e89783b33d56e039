// The help dialog: toolbar, Contents/Index pane control, page window and
// splitter; history buttons, printing and the private messages.
#include <cstdio>

#include "base/dialog_tools.h"
#include "base/toolbar.h"
#include "base/window_rects.h"
#include "boundary/guard.h"
#include "editor/scrivel_messages.h"
#include "help/kvhelp_messages.h"
#include "help/kvhelp_parse.h"
#include "help/kvhelp_resources.h"
#include "help/kvhelp_viewer.h"
#include "help/mpctrl.h"
#include "help/splitter.h"

namespace {

constexpr char TOOLBAR_TEXT[] =
    "1, 1, 4\n1, 6, 26, 26, 2, 300, 1010, 2010, O, Back, 8800\n1, 6, 26, 26, 2, 301, 1011, 2011, S, Forward, "
    "8801\n1, 6, 26, 26, 2, 302, 1823, 0, P, Print, 8802\n1, 6, 26, 26, 2, 303, 1351, 1361, X, Next, 8803\n";
constexpr uint32_t SPLITTER_FLAGS = 7;

HWND item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void apply_placement(HWND dialog, const kvhelp_context* c) {
  int32_t p[5];
  if (!c->placement[0] || !kvhelp_parse_placement(c->placement, p)) return;
  MoveWindow(dialog, p[0], p[1], p[2], p[3], TRUE);
  RECT r;
  get_child_rect(item(dialog, KVHELP_ID_PLACEHOLDER), &r);
  MoveWindow(item(dialog, KVHELP_ID_PLACEHOLDER), r.left, r.top, p[4], r.bottom - r.top, FALSE);
}

// The page window right of the panes, the splitter between them.
void lay_out(HWND dialog) {
  RECT client, panes;
  GetClientRect(dialog, &client);
  HWND pane_control = item(dialog, KVHELP_ID_PANES);
  get_child_rect(pane_control, &panes);
  MoveWindow(pane_control, panes.left, panes.top, panes.right - panes.left, client.bottom - panes.top, TRUE);
  int left = panes.right + 4;
  MoveWindow(item(dialog, KVHELP_ID_PAGE), left, 2, client.right - 2 - left, client.bottom - 4, TRUE);
  if (HWND splitter = item(dialog, KVHELP_ID_SPLITTER)) {
    RECT bar;
    get_child_rect(splitter, &bar);
    MoveWindow(splitter, bar.left, 1, bar.right - bar.left, client.bottom - 2, TRUE);
  }
}

bool init(HWND dialog, kvhelp_context* c) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(c));
  prepare_dialog(dialog);
  apply_placement(dialog, c);
  HWND placeholder = item(dialog, KVHELP_ID_PLACEHOLDER);
  RECT holder;
  get_child_rect(placeholder, &holder);
  RECT bar{0, 2, holder.right, holder.top - 1};
  HWND toolbar = create_toolbar(0, dialog, &bar, KVHELP_ID_TOOLBAR, TOOLBAR_TEXT, nullptr, 0);
  SendMessageA(toolbar, NTBM_ENABLECOMMAND, KVHELP_CMD_NEXT, 0);

  mpctrl_page pages[2] = {};
  for (int i = 0; i < 2; ++i) {
    std::snprintf(pages[i].template_name, sizeof pages[i].template_name, "%s", KVHELP_PANE_DIALOG);
    pages[i].caption_id = i == 0 ? IDS_KVHELP_CONTENTS : IDS_KVHELP_INDEX;
    pages[i].instance = kvhelp_instance();
    pages[i].procedure = i == 0 ? kvhelp_contents_proc : kvhelp_index_proc;
    pages[i].flags = MPPAGE_CAPTION_FROM_STRING;
  }
  RECT client, toolbar_rect;
  GetClientRect(dialog, &client);
  get_child_rect(toolbar, &toolbar_rect);
  RECT area{0, toolbar_rect.bottom + 4, holder.right - holder.left, client.bottom};
  MoveWindow(placeholder, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
  ShowWindow(placeholder, SW_HIDE);
  HWND panes = create_mpctrl(dialog, kvhelp_instance(), KVHELP_ID_PANES, &area, pages, 2);
  if (!panes) return false;
  RECT page{area.right + 4, 2, client.right - 2, client.bottom - 2};
  HWND page_window = kvhelp_create_page_window(dialog, &page, KVHELP_ID_PAGE, "", c);
  if (!page_window) return false;
  if (c->header.flags & KVHELP_EXPAND_TOP_BOOKS)
    SendMessageA(reinterpret_cast<HWND>(SendMessageA(panes, WM_MPCTRL_GET_PAGE, 0, 0)), WM_KVHELP_EXPAND_BOOKS, 0, 0);
  if (!c->suppress_start_page) {
    int32_t start = kvhelp_start_page(c);
    kvhelp_show_page(c, page_window, start ? start : 1, 1);
  }
  HWND splitter = create_splitter(dialog, panes, page_window, KVHELP_ID_SPLITTER, SPLITTER_FLAGS);
  if (splitter) {
    RECT r;
    get_child_rect(splitter, &r);
    MoveWindow(splitter, r.left, 1, r.right - r.left + 1, client.bottom - 2, TRUE);
  }
  return true;
}

void update_history_buttons(HWND dialog, const kvhelp_context* c) {
  HWND toolbar = item(dialog, KVHELP_ID_TOOLBAR);
  const int32_t* h = c->history;
  SendMessageA(toolbar, NTBM_ENABLECOMMAND, KVHELP_CMD_BACK, h[KVHELP_HISTORY_CURRENT] > 1);
  SendMessageA(toolbar, NTBM_ENABLECOMMAND, KVHELP_CMD_FORWARD, h[KVHELP_HISTORY_CURRENT] < h[KVHELP_HISTORY_LAST]);
}

void print(HWND dialog) {
  if (GetKeyState(VK_RSHIFT) < 0 && GetKeyState(VK_RCONTROL) < 0) {
    RECT r, panes;
    GetWindowRect(dialog, &r);
    GetWindowRect(item(dialog, KVHELP_ID_PANES), &panes);
    char text[80];
    std::snprintf(text, sizeof text, "%d %d %d %d %d", int(r.left), int(r.top), int(r.right - r.left),
                  int(r.bottom - r.top), int(panes.right - panes.left));
    MessageBoxA(dialog, text, "Current Sizes", MB_OK);
    return;
  }
  SendMessageA(item(dialog, KVHELP_ID_PAGE), TWM_PRINT, 0, 0);
}

void close(HWND dialog) {
  kvhelp_context* c = kvhelp_dialog_context(dialog);
  if (c && c->dialog == dialog) c->dialog = nullptr;
  DestroyWindow(dialog);
}

INT_PTR handle(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    if (!init(dialog, reinterpret_cast<kvhelp_context*>(lparam))) DestroyWindow(dialog);
    return TRUE;
  }
  kvhelp_context* c = kvhelp_dialog_context(dialog);
  if (!c) return FALSE;
  HWND page_window = item(dialog, KVHELP_ID_PAGE);
  switch (message) {
    case WM_SIZE: lay_out(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case KVHELP_CMD_BACK: PostMessageA(dialog, WM_KVHELP_BACK, 0, 0); return TRUE;
        case KVHELP_CMD_FORWARD: PostMessageA(dialog, WM_KVHELP_FORWARD, 0, 0); return TRUE;
        case KVHELP_CMD_PRINT: print(dialog); return TRUE;
        case KVHELP_CMD_NEXT: {
          HWND panes = item(dialog, KVHELP_ID_PANES);
          HWND index = reinterpret_cast<HWND>(SendMessageA(panes, WM_MPCTRL_GET_PAGE, 1, 0));
          SendMessageA(index, WM_COMMAND, KVHELP_CMD_NEXT, 0);
          return TRUE;
        }
        case IDOK:
        case IDCANCEL: close(dialog); return TRUE;
      }
      return FALSE;
    case WM_CLOSE: close(dialog); return TRUE;
    case WM_APPCOMMAND:
      switch (GET_APPCOMMAND_LPARAM(lparam)) {
        case APPCOMMAND_BROWSER_BACKWARD:
          PostMessageA(dialog, WM_KVHELP_BACK, 0, 0);
          return kvhelp_answer(dialog, TRUE);
        case APPCOMMAND_BROWSER_FORWARD:
          PostMessageA(dialog, WM_KVHELP_FORWARD, 0, 0);
          return kvhelp_answer(dialog, TRUE);
      }
      return FALSE;
    case WM_NEXTDLGCTL: SetFocus(item(dialog, KVHELP_ID_PANES)); return TRUE;
    case WM_KVHELP_PAGE_SHOWN: update_history_buttons(dialog, c); return TRUE;
    case WM_KVHELP_BACK:
      if (int32_t page = kvhelp_history_back(c)) kvhelp_show_page(c, page_window, page, 0);
      return kvhelp_answer(dialog, 1);
    case WM_KVHELP_FORWARD:
      if (int32_t page = kvhelp_history_forward(c)) kvhelp_show_page(c, page_window, page, 0);
      else MessageBeep(MB_OK);
      return kvhelp_answer(dialog, 1);
    case WM_KVHELP_ENABLE_NEXT:
      SendMessageA(item(dialog, KVHELP_ID_TOOLBAR), NTBM_ENABLECOMMAND, KVHELP_CMD_NEXT, wparam ? 1 : 0);
      return TRUE;
    case WM_KVHELP_SHOW_PAGE: kvhelp_show_page(c, page_window, int32_t(lparam), wparam ? 1 : 0); return TRUE;
    case WM_DESTROY:
      if (c->dialog == dialog) c->dialog = nullptr;
      SetWindowLongPtrA(dialog, DWLP_USER, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

kvhelp_context* kvhelp_dialog_context(HWND dialog) {
  if (!dialog) return nullptr;
  auto* c = reinterpret_cast<kvhelp_context*>(GetWindowLongPtrA(dialog, DWLP_USER));
  return kvhelp_context_live(c) ? c : nullptr;
}

INT_PTR CALLBACK kvhelp_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("KVHELP", INT_PTR(FALSE), [&] { return handle(dialog, message, wparam, lparam); });
}
