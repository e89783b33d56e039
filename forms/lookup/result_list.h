// The result list of the directory look-up forms: a framed list-select
// control with a three-column header (name, e-mail, phone) built over a
// placeholder, a row painter, sorting by the header's sort column, and
// walking the selected rows.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "forms/ctlkit/dlist.h"
#include "forms/ctlkit/listselect.h"

enum : int {
  IDC_RESULT_PLACEHOLDER = 79,
  IDC_RESULT_LIST = 104,
  IDC_RESULT_HEADER = 150,
  IDC_RESULT_FRAME = 15,
};
constexpr uint32_t kResultListStyle = 0x2E;

// Where the three column texts lie in a result record.
struct ResultLayout {
  size_t name, email, phone;
};

// Module-wide: the module's record layout, set once.
void result_list_use_layout(const ResultLayout& layout);
// Builds frame, header and list from placeholder 79 and adds the columns,
// in units of (header width - scroll bar width) / 9: "Name" 3, "E-Mail
// Adresse" 4, "Tel. " 2. Returns the list.
HWND build_result_list(HWND form);
// The descriptor the list asks its parent for at creation.
void fill_result_descriptor(listselect_desc* desc, dlist* results, HFONT font, HWND owner);
void WINAPI paint_result_row(dlist_node* node, HDC dc, RECT* row, BOOL selected, HWND owner);

// Sorts by the header's sort column (0 name, 1 e-mail, 2 phone), without
// regard to case.
void sort_results(HWND form, dlist* results);
// Shows the list anew and selects its first row; false when it is empty.
bool select_first_result(HWND form, dlist* results);
std::vector<dlist_node*> selected_results(const dlist* results);
