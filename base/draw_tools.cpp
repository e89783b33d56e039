#include "base/draw_tools.h"

#include <cstring>

#include "base/text_fit.h"
#include "base/win_handles.h"

namespace {

// One row or column [from, to) in a colour, with a pen as the tools draw.
void line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
  SelectedObject selected(dc, pen.get());
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

struct Steps {
  double red, green, blue;
  COLORREF from;
  COLORREF at(int k) const {
    auto channel = [&](int c, double step) { return static_cast<int>(c + step * k); };
    return RGB(channel(GetRValue(from), red), channel(GetGValue(from), green), channel(GetBValue(from), blue));
  }
};

Steps steps_over(int count, COLORREF a, COLORREF b) {
  Steps s{0, 0, 0, a};
  gradient_steps(count, a, b, &s.red, &s.green, &s.blue);
  return s;
}

void fill_solid(HDC dc, const RECT& rect, COLORREF colour) {
  GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.get());
}

int width_in_dc(const char* text, int length, void* context) {
  SIZE size{};
  if (length > 0) GetTextExtentPoint32A(static_cast<HDC>(context), text, length, &size);
  return size.cx;
}

size_t text_room(const char* text) { return (text ? std::strlen(text) : 0) + 4; }

}  // namespace

void fill_gradient_v(HDC dc, const RECT* rect, COLORREF top, COLORREF bottom, int flags) {
  if (!dc || !rect || rect->bottom <= rect->top || rect->right <= rect->left) return;
  int first = rect->top, end = rect->bottom;
  if (flags & GRADIENT_SHORT_TOP) line(dc, rect->left + 1, first, rect->right - 2, first, top), ++first;
  const bool short_bottom = (flags & GRADIENT_SHORT_BOTTOM) && end - 1 >= first;
  if (short_bottom) --end;
  const int count = end - first;
  const Steps s = steps_over(count, top, bottom);
  for (int k = 0; k < count; ++k) line(dc, rect->left, first + k, rect->right, first + k, s.at(k));
  if (short_bottom) line(dc, rect->left + 1, end, rect->right - 2, end, s.at(count));
}

void fill_gradient_dir(HDC dc, const RECT* rect, COLORREF a, COLORREF b, int direction) {
  if (!dc || !rect || rect->bottom <= rect->top || rect->right <= rect->left) return;
  const int height = rect->bottom - rect->top, width = rect->right - rect->left;
  switch (direction) {
    case GRADIENT_DOWN:
    case GRADIENT_UP: {
      const Steps s = steps_over(height, a, b);
      for (int k = 0; k < height; ++k) {
        const int y = direction == GRADIENT_DOWN ? rect->top + k : rect->bottom - 1 - k;
        line(dc, rect->left, y, rect->right, y, s.at(k));
      }
      break;
    }
    case GRADIENT_RIGHT:
    case GRADIENT_LEFT: {
      const Steps s = steps_over(width, a, b);
      for (int k = 0; k < width; ++k) {
        const int x = direction == GRADIENT_RIGHT ? rect->left + k : rect->right - 1 - k;
        line(dc, x, rect->top, x, rect->bottom, s.at(k));
      }
      break;
    }
    default: break;
  }
}

void fill_styled_rect(HDC dc, const RECT* rect, int code, COLORREF colour, COLORREF second) {
  if (!dc || !rect) return;
  const RECT& r = *rect;
  const int third_h = (r.bottom - r.top) / 3, third_w = (r.right - r.left) / 3;
  const int two_thirds_w = (r.right - r.left) * 2 / 3;
  RECT part = r;
  int direction = -1;
  switch (code) {
    case STYLED_DOWN: fill_gradient_dir(dc, rect, colour, second, GRADIENT_DOWN); return;
    case STYLED_UP: fill_gradient_dir(dc, rect, colour, second, GRADIENT_UP); return;
    case STYLED_RIGHT: fill_gradient_dir(dc, rect, colour, second, GRADIENT_RIGHT); return;
    case STYLED_LEFT: fill_gradient_dir(dc, rect, colour, second, GRADIENT_LEFT); return;
    case STYLED_TOP_THIRD: part.bottom = r.top + third_h, direction = GRADIENT_DOWN; break;
    case STYLED_BOTTOM_THIRD: part.top = r.bottom - third_h, direction = GRADIENT_UP; break;
    case STYLED_LEFT_THIRD: part.right = r.left + third_w, direction = GRADIENT_RIGHT; break;
    case STYLED_RIGHT_THIRD: part.left = r.right - third_w, direction = GRADIENT_LEFT; break;
    case STYLED_LEFT_TWO_THIRDS: part.right = r.left + two_thirds_w, direction = GRADIENT_RIGHT; break;
    case STYLED_RIGHT_TWO_THIRDS: part.left = r.right - two_thirds_w, direction = GRADIENT_LEFT; break;
    default: fill_solid(dc, r, colour); return;
  }
  fill_solid(dc, r, second);
  fill_gradient_dir(dc, &part, colour, second, direction);
}

int draw_transparent_bitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, COLORREF transparent) {
  BITMAP info{};
  if (!dc || !bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return 0;
  const int w = info.bmWidth, h = info.bmHeight;
  if (width == 0 && height == 0) {
    POINT extent[2] = {{0, 0}, {w, h}};
    DPtoLP(dc, extent, 2);
    width = extent[1].x - extent[0].x;
    height = extent[1].y - extent[0].y;
  }
  MemoryDC source(dc), mask_dc(dc);
  GdiObject<HBITMAP> mask(CreateBitmap(w, h, 1, 1, nullptr));
  if (!source.get() || !mask_dc.get() || !mask.get()) return 0;
  HGDIOBJ old_source = SelectObject(source, bitmap);
  if (!old_source) return 0;  // selected in another context
  SelectedObject mask_selected(mask_dc, mask.get());
  if (transparent == 0) transparent = GetPixel(source, 0, 0);

  // The mask: 1 where the bitmap has the transparent colour.
  SetBkColor(source, transparent);
  BitBlt(mask_dc, 0, 0, w, h, source, 0, 0, SRCCOPY);
  // Destination AND mask: transparent pixels kept, the others cleared.
  const COLORREF old_text = SetTextColor(dc, RGB(0, 0, 0)), old_back = SetBkColor(dc, RGB(255, 255, 255));
  StretchBlt(dc, x, y, width, height, mask_dc, 0, 0, w, h, SRCAND);
  SetTextColor(dc, old_text);
  SetBkColor(dc, old_back);
  // The bitmap with black transparent pixels, ORed in.
  SetTextColor(source, RGB(255, 255, 255));
  SetBkColor(source, RGB(0, 0, 0));
  BitBlt(source, 0, 0, w, h, mask_dc, 0, 0, SRCAND);
  StretchBlt(dc, x, y, width, height, source, 0, 0, w, h, SRCPAINT);
  // The transparent pixels back as they were.
  SetTextColor(source, RGB(0, 0, 0));
  SetBkColor(source, transparent);
  BitBlt(source, 0, 0, w, h, mask_dc, 0, 0, SRCPAINT);
  SelectObject(source, old_source);
  return 1;
}

COLORREF fill_item_background(HDC dc, const RECT* rect, int state, const ListNode* node, int flags, COLORREF stripe) {
  if (!dc) return CLR_INVALID;
  const bool selected = state != 0 || (node && (node->flags & LIST_NODE_DROP_TARGET) && !(flags & ITEM_NO_DROP_MARK));
  COLORREF text, back;
  if (selected && (state & 0x02)) {
    text = GetSysColor(COLOR_BTNTEXT), back = GetSysColor(COLOR_BTNFACE);
  } else if (selected) {
    text = GetSysColor(COLOR_HIGHLIGHTTEXT), back = GetSysColor(COLOR_HIGHLIGHT);
  } else {
    text = GetSysColor(COLOR_WINDOWTEXT), back = GetSysColor(COLOR_WINDOW);
    if (flags & ITEM_TOOLTIP_COLOURS) text = GetSysColor(COLOR_INFOTEXT), back = GetSysColor(COLOR_INFOBK);
    if (node && (flags & ITEM_STRIPES)) {
      const bool striped = (flags & ITEM_STRIPE_PAIRS) ? ((node->position - 1) & 2) != 0
                                                       : (node->position & 1) != 0 || (flags & ITEM_STRIPE_ALL);
      if (striped && stripe) {
        back = GetNearestColor(dc, stripe);
      } else if (striped && GetDeviceCaps(dc, BITSPIXEL) >= 8) {
        const COLORREF w = GetSysColor(COLOR_WINDOW);
        auto less = [](int c) { return c > 10 ? c - 10 : c; };
        back = RGB(less(GetRValue(w)), less(GetGValue(w)), less(GetBValue(w)));
      }
    }
  }
  if (rect) fill_solid(dc, *rect, back);
  SetTextColor(dc, text);
  return SetBkColor(dc, back);
}

COLORREF fill_item_rect(HDC dc, const RECT* rect, int state) {
  return fill_item_background(dc, rect, state, nullptr, 0, 0);
}

void draw_text_item(const ListNode* node, HDC dc, const RECT* rect, int state) {
  if (!dc || !rect) return;
  fill_item_rect(dc, rect, state);
  const char* text = node && node->data ? static_cast<const char*>(node->data) : "";
  ExtTextOutA(dc, rect->left + 2, rect->top, ETO_CLIPPED | ETO_OPAQUE, rect, text, static_cast<UINT>(std::strlen(text)),
              nullptr);
  if (node && (node->flags & LIST_NODE_FOCUS)) DrawFocusRect(dc, rect);
}

char* fit_text_end_n(char* out, size_t size, const char* text, const RECT* rect, HDC dc) {
  if (!out || size == 0) return nullptr;
  const int width = rect ? rect->right - rect->left : 0;
  fit_text_end_with(out, size, text, width, TextMeasure{width_in_dc, dc});
  return out;
}

char* fit_text_middle_n(char* out, size_t size, const char* text, const RECT* rect, HDC dc, int keep, int flags) {
  if (!out || size == 0) return nullptr;
  const int width = rect ? rect->right - rect->left : 0;
  fit_text_middle_with(out, size, text, width, keep, flags, TextMeasure{width_in_dc, dc});
  return out;
}

char* fit_text_end(char* out, const char* text, const RECT* rect, HDC dc) {
  return fit_text_end_n(out, text_room(text), text, rect, dc);
}

char* fit_text_middle(char* out, const char* text, const RECT* rect, HDC dc, int keep, int flags) {
  return fit_text_middle_n(out, text_room(text), text, rect, dc, keep, flags);
}

HFONT create_font_from_spec(const FontSpec* spec) {
  if (!spec) return nullptr;
  char face[sizeof spec->face];
  const size_t n = strnlen(spec->face, sizeof spec->face - 1);
  std::memcpy(face, spec->face, n);
  face[n] = 0;
  return CreateFontA(spec->height, 0, 0, 0, (spec->flags & FONTSPEC_BOLD) ? FW_BOLD : FW_NORMAL,
                     (spec->flags & FONTSPEC_ITALIC) ? TRUE : FALSE, FALSE, FALSE,
                     (spec->flags & FONTSPEC_OEM) ? OEM_CHARSET : ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, (spec->flags & FONTSPEC_FIXED) ? FIXED_PITCH : VARIABLE_PITCH,
                     n ? face : "System");
}
