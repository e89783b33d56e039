#include "forms/lookup/result_list.h"

#include <cstring>

#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/lookup/result_order.h"

namespace {

ResultLayout layout{0, 0, 0};

int compare_nocase(const char* a, const char* b) { return lstrcmpiA(a, b); }

// A row is one line: a field of several values shows its first.
void draw_clipped(HDC dc, const char* text, int left, int top, int right, int bottom) {
  if (right <= left) return;
  RECT clip{left, top, right, bottom};
  ExtTextOutA(dc, left, top, ETO_CLIPPED, &clip, text, static_cast<UINT>(std::strcspn(text, "\r\n")), nullptr);
}

}  // namespace

void result_list_use_layout(const ResultLayout& use) { layout = use; }

HWND build_result_list(HWND form) {
  HWND list =
      create_header_list(form, IDC_RESULT_PLACEHOLDER, IDC_RESULT_LIST, IDC_RESULT_HEADER, IDC_RESULT_FRAME, FALSE);
  HWND header = GetDlgItem(form, IDC_RESULT_HEADER);
  if (!list || !header) return list;
  RECT client;
  GetClientRect(header, &client);
  const int unit = (client.right - GetSystemMetrics(SM_CXVSCROLL)) / 9;
  SendMessageA(header, HCM_ADDCOLUMN, 3 * unit, reinterpret_cast<LPARAM>("Name"));
  SendMessageA(header, HCM_ADDCOLUMN, 4 * unit, reinterpret_cast<LPARAM>("E-Mail Adresse"));
  SendMessageA(header, HCM_ADDCOLUMN, 2 * unit, reinterpret_cast<LPARAM>("Tel. "));
  return list;
}

void fill_result_descriptor(listselect_desc* desc, dlist* results, HFONT font, HWND owner) {
  desc->list = results;
  desc->row_height = 0;
  desc->paint = paint_result_row;
  desc->style = kResultListStyle;
  desc->font = font;
  desc->owner = owner;
}

void WINAPI paint_result_row(dlist_node* node, HDC dc, RECT* row, BOOL selected, HWND owner) {
  fill_row_background(dc, row, selected);
  const char* record = static_cast<const char*>(node->data);
  HWND header = GetDlgItem(owner, IDC_RESULT_HEADER);
  if (record && header) {
    const size_t offsets[3] = {layout.name, layout.email, layout.phone};
    SetBkMode(dc, TRANSPARENT);
    for (int column = 0; column < 3; ++column) {
      int32_t position[2] = {0, 0};  // left, width
      if (!SendMessageA(header, HCM_GETCOLUMNPOS, column, reinterpret_cast<LPARAM>(position))) continue;
      const int left = row->left + position[0], right = left + position[1];
      // The name keeps clear of its column's edges; the others fill theirs.
      if (column == 0) draw_clipped(dc, record + offsets[column], left + 2, row->top, right - 5, row->bottom);
      else draw_clipped(dc, record + offsets[column], left, row->top, right, row->bottom);
    }
  }
  if (node->flags & DLN_FOCUS) DrawFocusRect(dc, row);
}

void sort_results(HWND form, dlist* results) {
  const LRESULT column = SendDlgItemMessageA(form, IDC_RESULT_HEADER, HCM_SORTCOLUMN, 0, 0);
  const size_t offset = column == 1 ? layout.email : column == 2 ? layout.phone : layout.name;
  sort_results_by_text(results, offset, compare_nocase);
}

bool select_first_result(HWND form, dlist* results) {
  HWND list = GetDlgItem(form, IDC_RESULT_LIST);
  for (dlist_node* node = results->first; node; node = node->next) node->flags &= ~DLN_SELECTED;
  SendMessageA(list, LDUM_SETLIST, 0, reinterpret_cast<LPARAM>(results));
  if (!results->first) return false;
  SendMessageA(list, LDUM_SELECTNODE, 1, reinterpret_cast<LPARAM>(results->first));
  return true;
}

std::vector<dlist_node*> selected_results(const dlist* results) {
  std::vector<dlist_node*> nodes;
  for (dlist_node* node = results->first; node; node = node->next)
    if (node->flags & DLN_SELECTED) nodes.push_back(node);
  return nodes;
}
