#include <cstring>

#include "base/controls_internal.h"

LRESULT send_command_to_parent(HWND control) {
  const int id = GetDlgCtrlID(control);
  return SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(control));
}

BoldFont::~BoldFont() {
  if (bold_) DeleteObject(bold_);
}

HFONT BoldFont::of(HFONT font) {
  if (bold_ && font == base_) return bold_;
  if (bold_) DeleteObject(bold_);
  bold_ = nullptr;
  base_ = font;
  LOGFONTA description{};
  HGDIOBJ source = font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT);
  if (!GetObjectA(source, sizeof description, &description)) return font;
  description.lfWeight = FW_BOLD;
  bold_ = CreateFontIndirectA(&description);
  return bold_ ? bold_ : font;
}

void draw_control_title(HDC dc, const RECT& cell, const char* text, int align) {
  if (!text || !*text) return;
  RECT r{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
  if (r.right <= r.left || r.bottom <= r.top) return;
  const int length = static_cast<int>(std::strlen(text));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, length, &extent);
  const int line = metrics.tmHeight + metrics.tmExternalLeading;
  const int y = r.top + (r.bottom - r.top - line) / 2 - (r.bottom & 1);
  int x = r.left + 5;
  if (align & TITLE_CENTRED) x = r.left + (r.right - r.left - extent.cx) / 2 - (r.right & 1);
  else if (align & TITLE_RIGHT) x = r.right - 5 - extent.cx;
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  ExtTextOutA(dc, x, y, ETO_CLIPPED, &r, text, static_cast<UINT>(length), nullptr);
  SetBkMode(dc, old_mode);
}

bool over_placeholder(HWND placeholder, HWND dialog, PlaceholderFrame frame, const char* text, int text_size,
                      OverPlaceholder* out) {
  if (!placeholder || !dialog) return false;
  placeholder_rect(placeholder, dialog, &out->rect, frame);
  out->text = text;
  if (!text) {
    const int size = text_size < static_cast<int>(sizeof out->buffer) ? text_size : sizeof out->buffer;
    placeholder_text(placeholder, out->buffer, size);
    out->text = out->buffer;
  }
  return true;
}
