/*
 * Records where the controls stand relative to the form's client size, and computes placements
 * from that record plus the growth since. measure_form_layout has to run first, while the controls
 * are still at their template places; apply_form_layout never updates the record, so repeated
 * resizing does not add up rounding or drift.
 */
#include "forms/lookup/form_layout.h"

#include "forms/lookup/result_list.h"

namespace {

RECT rect_in_form(HWND form, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void place(HWND control, int x, int y, int width, int height) {
  if (control)
    SetWindowPos(control, nullptr, x, y, width > 10 ? width : 10, height > 10 ? height : 10,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void measure_form_layout(HWND form, FormLayout& layout) {
  RECT client;
  GetClientRect(form, &client);
  layout.base = {client.right, client.bottom};
  for (size_t i = 0; i < layout.count; ++i)
    if (HWND control = GetDlgItem(form, layout.anchors[i].id)) layout.anchors[i].rect = rect_in_form(form, control);
}

void apply_form_layout(HWND form, const FormLayout& layout, int width, int height) {
  MoveWindow(form, 0, 0, width, height, TRUE);
  // Measured at 400 wide and now 500, dx is 100: a move_x control at 20 goes to 120, a grow_x one
  // 80 wide becomes 180.
  const int dx = width - layout.base.cx, dy = height - layout.base.cy;
  for (size_t i = 0; i < layout.count; ++i) {
    const FormAnchor& anchor = layout.anchors[i];
    const RECT& r = anchor.rect;
    const int x = r.left + (anchor.move_x ? dx : 0), y = r.top + (anchor.move_y ? dy : 0);
    const int w = r.right - r.left + (anchor.grow_x ? dx : 0), h = r.bottom - r.top + (anchor.grow_y ? dy : 0);
    place(GetDlgItem(form, anchor.id), x, y, w, h);
    if (anchor.id != IDC_RESULT_PLACEHOLDER) continue;
    // Frame, header and list lie where create_header_list put them.
    place(GetDlgItem(form, IDC_RESULT_FRAME), x, y, w, h);
    // Leaves a 2-pixel border: the header takes 18 pixels from y + 2, the list runs from y + 20 to
    // 2 above the bottom.
    place(GetDlgItem(form, IDC_RESULT_HEADER), x + 2, y + 2, w - 4, 18);
    place(GetDlgItem(form, IDC_RESULT_LIST), x + 2, y + 20, w - 4, h - 22);
  }
  InvalidateRect(form, nullptr, TRUE);
}
