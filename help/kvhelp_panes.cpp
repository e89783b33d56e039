// The help dialog's Contents and Index pages: list controls over the help
// context's contents rows and index entries, opening pages from them and
// stepping through an index keyword's pages with Next.
#include <algorithm>

#include "base/draw_tools.h"
#include "base/list_control.h"
#include "boundary/guard.h"
#include "help/kvhelp_messages.h"
#include "help/kvhelp_viewer.h"
#include "help/mpctrl.h"

namespace {

constexpr COLORREF EXPANDED_BOOK_TEXT = 0x00C06060;
constexpr uint32_t CONTENTS_FLAGS = 0x925, INDEX_FLAGS = 0x125;
constexpr WPARAM KEY_ENTER = 13, KEY_ESCAPE = 0x1B00;
constexpr uint16_t NODE_SELECTED = 0x1, NODE_FOCUS = 0x4;

void CALLBACK help_painter(ListNode* node, HDC dc, const RECT* rect, int state, LPARAM) {
  boundary::GuardVoid("help row painter", [&] {
    fill_item_rect(dc, rect, 0);
    if (state) fill_item_rect(dc, rect, state);
    if (!node) return;  // a tree row's background
    COLORREF old = GetTextColor(dc);
    if (node->level == 0 && (node->flags & KVHELP_ROW_EXPANDED) && state == 0) SetTextColor(dc, EXPANDED_BOOK_TEXT);
    const char* text = static_cast<const char*>(node->data);
    ExtTextOutA(dc, rect->left + 2, rect->top, ETO_CLIPPED | ETO_OPAQUE, rect, text, UINT(strnlen(text, 80)), nullptr);
    SetTextColor(dc, old);
    if (node->flags & NODE_FOCUS) DrawFocusRect(dc, rect);
  });
}

HWND page_window_of(HWND page) { return GetDlgItem(kvhelp_page_dialog(page), KVHELP_ID_PAGE); }
HWND list_of(HWND page) { return GetDlgItem(page, KVHELP_ID_LIST); }
kvhelp_context* context_of(HWND page) { return kvhelp_dialog_context(kvhelp_page_dialog(page)); }

ListNode* first_selected(const LinkedList& list) {
  for (ListNode* n = list.first; n; n = n->next)
    if (n->flags & NODE_SELECTED) return n;
  return nullptr;
}

void close_help(HWND page) { PostMessageA(kvhelp_page_dialog(page), WM_CLOSE, 0, 0); }

void set_up(HWND page, LduSetup* setup, LinkedList* list, uint32_t flags, int spacing) {
  setup->list = list;
  setup->row_height = 0;
  setup->painter = help_painter;
  setup->flags = flags;
  setup->font = kvhelp_font();
  setup->painter_value = reinterpret_cast<LPARAM>(page_window_of(page));
  if (spacing) setup->spacing = spacing;
}

void size_list(HWND page) {
  RECT client;
  GetClientRect(page, &client);
  MoveWindow(list_of(page), 2, 2, client.right - 4, client.bottom - 4, TRUE);
}

// What both pages do alike: their list made over the client area (from
// `top` down), sized with the page and given its focus.
bool list_page_message(HWND page, UINT message, int top, bool keep_background, INT_PTR* result) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT client;
      GetClientRect(page, &client);
      client.top += top;
      create_ldu_window(page, &client, KVHELP_ID_LIST, keep_background ? 1 : 0);
      *result = FALSE;
      return true;
    }
    case WM_SIZE:
      size_list(page);
      *result = TRUE;
      return true;
    case WM_SETFOCUS:
      SetFocus(list_of(page));
      *result = TRUE;
      return true;
  }
  return false;
}

void open_contents_row(HWND page, kvhelp_context* c, ListNode* row) {
  if (!row) row = first_selected(c->visible);
  if (!row) return;
  const auto* entry = static_cast<const kvhelp_contents_entry*>(row->data);
  if (entry->flags & KVHELP_ENTRY_NO_PAGE) return;
  if (int32_t id = kvhelp_topic_page(c, entry->topic)) kvhelp_show_page(c, page_window_of(page), id, 1);
}

INT_PTR contents(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result;
  if (list_page_message(page, message, 2, true, &result)) return result;
  kvhelp_context* c = context_of(page);
  if (!c) return FALSE;
  switch (message) {
    case LDUN_GETDESCRIPTOR: {
      uint32_t flags = CONTENTS_FLAGS | ((c->header.flags & KVHELP_NO_BOOKS) ? 0 : LDUF_TREE);
      set_up(page, reinterpret_cast<LduSetup*>(lparam), &c->visible, flags, 2);
      return kvhelp_answer(page, 1);
    }
    case LDUN_KEY:
      if (wparam == KEY_ENTER) open_contents_row(page, c, nullptr);
      else if (wparam == KEY_ESCAPE) close_help(page);
      return TRUE;
    case LDUN_SELECT:
      if (!c->history[KVHELP_HISTORY_SELF_SELECT]) PostMessageA(page, LDUN_DBLCLK, 0, 0);
      return TRUE;
    case LDUN_DBLCLK: open_contents_row(page, c, reinterpret_cast<ListNode*>(lparam)); return TRUE;
    case LDUN_EXPANDING: kvhelp_expand_book(c, reinterpret_cast<ListNode*>(lparam)); return kvhelp_answer(page, 1);
    case WM_KVHELP_EXPAND_BOOKS: {
      HWND list = list_of(page);
      c->history[KVHELP_HISTORY_SELF_SELECT] = 1;
      for (ListNode* n = c->visible.first; n; n = n->next)
        if (n->level == 0 && (n->flags & KVHELP_ROW_BOOK) && !(n->flags & KVHELP_ROW_EXPANDED))
          SendMessageA(list, LDUM_EXPAND, 0, reinterpret_cast<LPARAM>(n));
      c->history[KVHELP_HISTORY_SELF_SELECT] = 0;
      // lParam 0 would select the last row.
      if (c->visible.first) SendMessageA(list, LDUM_SELECTNODE, 1, reinterpret_cast<LPARAM>(c->visible.first));
      return TRUE;
    }
  }
  return FALSE;
}

const kvhelp_index_entry* entry_of(const ListNode* row) {
  return row ? static_cast<const kvhelp_index_entry*>(row->data) : nullptr;
}

void open_index_row(HWND page, kvhelp_context* c, ListNode* row) {
  const kvhelp_index_entry* entry = entry_of(row ? row : first_selected(c->index));
  if (!entry) return;
  c->history[KVHELP_HISTORY_KEYWORD_POSITION] = 0;
  PostMessageA(kvhelp_page_dialog(page), WM_KVHELP_ENABLE_NEXT, kvhelp_index_id_count(*entry) > 1, 0);
  kvhelp_show_page(c, page_window_of(page), entry->page_ids[0], 1);
}

// An entry of 32 ids has no terminator: the walk stops at the array's end.
void next_index_page(HWND page, kvhelp_context* c) {
  const kvhelp_index_entry* entry = entry_of(first_selected(c->index));
  if (!entry) return;
  int ids = kvhelp_index_id_count(*entry);
  int32_t& position = c->history[KVHELP_HISTORY_KEYWORD_POSITION];
  if (position + 1 < ids) {
    ++position;
    kvhelp_show_page(c, page_window_of(page), entry->page_ids[position], 1);
  } else {
    MessageBeep(MB_OK);
  }
  PostMessageA(kvhelp_page_dialog(page), WM_KVHELP_ENABLE_NEXT, position + 1 < ids, 0);
}

INT_PTR index(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result;
  if (list_page_message(page, message, 0, false, &result)) return result;
  kvhelp_context* c = context_of(page);
  if (!c) return FALSE;
  switch (message) {
    case LDUN_GETDESCRIPTOR:
      set_up(page, reinterpret_cast<LduSetup*>(lparam), &c->index, INDEX_FLAGS, 0);
      return kvhelp_answer(page, 1);
    case LDUN_KEY:
      if (wparam == KEY_ESCAPE) close_help(page);
      else ldu_type_ahead(list_of(page), char(wparam), 0);
      return TRUE;
    case LDUN_SELECT: PostMessageA(page, LDUN_DBLCLK, 0, 0); return TRUE;
    case LDUN_DBLCLK: open_index_row(page, c, reinterpret_cast<ListNode*>(lparam)); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == KVHELP_CMD_NEXT) next_index_page(page, c);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND kvhelp_page_dialog(HWND page) { return GetParent(GetParent(page)); }

INT_PTR CALLBACK kvhelp_contents_proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("Contents page", INT_PTR(FALSE), [&] { return contents(page, message, wparam, lparam); });
}

INT_PTR CALLBACK kvhelp_index_proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("Index page", INT_PTR(FALSE), [&] { return index(page, message, wparam, lparam); });
}

void kvhelp_select_in_contents(kvhelp_context* c, const char* topic) {
  HWND panes = c && c->dialog ? GetDlgItem(static_cast<HWND>(c->dialog), KVHELP_ID_PANES) : nullptr;
  HWND list = panes ? GetDlgItem(reinterpret_cast<HWND>(SendMessageA(panes, WM_MPCTRL_GET_PAGE, 0, 0)), KVHELP_ID_LIST)
                    : nullptr;
  if (!list) return;
  kvhelp_contents_view view = {[](void* user, kvhelp_context*, ListNode* row) {
                                 SendMessageA(static_cast<HWND>(user), LDUM_EXPAND, 0, reinterpret_cast<LPARAM>(row));
                               },
                               [](void* user, kvhelp_context*, ListNode* row) {
                                 SendMessageA(static_cast<HWND>(user), LDUM_SELECTNODE, 1,
                                              reinterpret_cast<LPARAM>(row));
                               },
                               list};
  kvhelp_select_topic_in_contents(c, topic, &view);
}
