// Painting the column header: raised or pressed buttons with their titles,
// the sort column's in bold.
#include "forms/ctlkit/headctrl_state.h"

#include "base/edge_lines.h"

namespace {

HFONT header_font = nullptr;
// Bold variant of the current base font, created on first use and owned here. header_font stays
// the property of whoever set it.
HFONT bold_font = nullptr;
headctrl_title_seam title_seam = nullptr;

// Picks the set font or, without one, the stock GUI font, and derives the bold one from it by
// changing just the weight. The result is cached, so a change of base font must drop it, as
// headctrl_set_font does.
HFONT title_font(bool bold) {
  HFONT base = header_font ? header_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!bold) return base;
  if (!bold_font) {
    LOGFONTA font{};
    GetObjectA(base, sizeof font, &font);
    font.lfWeight = FW_BOLD;
    bold_font = CreateFontIndirectA(&font);
  }
  return bold_font;
}

// Two-pixel button edge: white and black outer lines, button face and
// shadow inner ones; exchanged when pressed.
void draw_button(HDC dc, const RECT& r, bool pressed) {
  const COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT), black = RGB(0, 0, 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  if (pressed) draw_edge_lines(dc, r, {black, white, shadow, face});
  else draw_edge_lines(dc, r, {white, black, face, shadow});
}

}  // namespace

void headctrl_paint(HWND header, HDC dc) {
  HeadState* s = headctrl_state(header);
  RECT client;
  GetClientRect(header, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  // Without a state the header is still filled with the button face, because WM_ERASEBKGND paints
  // nothing.
  if (!s) return;
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  // The original font is kept to be put back at the end. The device context may belong to a
  // WM_PRINTCLIENT sender, and a bold font still selected in it could not be deleted properly
  // later.
  HGDIOBJ old_font = SelectObject(dc, title_font(false));
  int x = 0;
  for (int i = 0; i < s->count; ++i) {
    const HeadColumn* column = s->columns[i];
    const bool pressed = (column->flags & HCF_PRESSED) != 0;
    RECT rect{x, 0, x + column->width, client.bottom};
    draw_button(dc, rect, pressed);
    HFONT font = title_font(i == s->sort && !(column->flags & HCF_NOSORT));
    SelectObject(dc, font);
    if (title_seam) title_seam(i, font);
    RECT text{rect.left + 5, rect.top, rect.right - 5, rect.bottom};
    // The title moves one pixel right and down together with the exchanged edge colours, which
    // makes the button look pushed in.
    if (pressed) OffsetRect(&text, 1, 1);
    // HCF_CENTRED wins when both alignment flags are set. DT_NOPREFIX below keeps an ampersand in
    // a title as a plain character.
    const UINT align = (column->flags & HCF_CENTRED) ? DT_CENTER : (column->flags & HCF_RIGHT) ? DT_RIGHT : DT_LEFT;
    DrawTextA(dc, column->title, -1, &text, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    x = rect.right + 1;
  }
  if (x < client.right) draw_button(dc, RECT{x, 0, client.right, client.bottom}, false);  // the empty rest
  SelectObject(dc, old_font);
  SetBkMode(dc, old_mode);
}

void headctrl_set_title_seam(headctrl_title_seam seam) { title_seam = seam; }

// Deleting the bold font forces title_font to derive a new one from the new base. Existing headers
// are not repainted here.
HFONT headctrl_set_font(HFONT font) {
  HFONT previous = header_font;
  header_font = font;
  if (bold_font) {
    DeleteObject(bold_font);
    bold_font = nullptr;
  }
  return previous;
}
