#include "platform/ter32/ter32/gdi_device.h"

#include <algorithm>
#include <vector>

namespace ter {

namespace {

std::u16string key_of(const Font& f) {
  std::u16string key = f.face;
  key += u'|';
  key += static_cast<char16_t>(f.half_points & 0xFFFF);
  key += static_cast<char16_t>(f.style & (kStyleBold | kStyleItalic | kStyleUnderline | kStyleLink));
  return key;
}

}  // namespace

void fill_rect(HDC dc, const Rect& r, COLORREF colour) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  RECT rect{r.left, r.top, r.right, r.bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

GdiFonts::GdiFonts(HDC dc) : dc_(dc), dpi_(std::max(GetDeviceCaps(dc, LOGPIXELSY), 1)) {}

GdiFonts::~GdiFonts() {
  for (auto& [key, entry] : entries_) DeleteObject(entry->font);
}

GdiFonts::Entry& GdiFonts::entry(const Font& font) {
  auto [at, added] = entries_.try_emplace(key_of(font));
  if (!added) return *at->second;
  auto e = std::make_unique<Entry>();
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(std::clamp(font.half_points, 2, 3276), dpi_, 144);
  lf.lfWeight = font.style & kStyleBold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (font.style & kStyleItalic) != 0;
  lf.lfUnderline = (font.style & (kStyleUnderline | kStyleLink)) != 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  std::u16string face = font.face.substr(0, LF_FACESIZE - 1);
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  e->font = CreateFontIndirectW(&lf);
  if (!e->font) e->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ old = SelectObject(dc_, e->font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc_, &tm);
  SelectObject(dc_, old);
  e->metrics = FontMetrics{tm.tmAscent, tm.tmDescent};
  e->average = std::max<int32_t>(tm.tmAveCharWidth, 1);
  at->second = std::move(e);
  return *at->second;
}

GdiMeasurer::GdiMeasurer(HDC dc, ObjectSizer sizer) : fonts_(dc), sizer_(std::move(sizer)) {}

FontMetrics GdiMeasurer::metrics(const Font& font) { return fonts_.entry(font).metrics; }

void GdiMeasurer::advances(const Font& font, std::u16string_view text, int32_t* out) {
  GdiFonts::Entry& e = fonts_.entry(font);
  HGDIOBJ old = nullptr;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // A pair is measured whole; its second half takes no room.
      if (!old) old = SelectObject(fonts_.dc(), e.font);
      SIZE size{};
      GetTextExtentPoint32W(fonts_.dc(), reinterpret_cast<const wchar_t*>(text.data() + i), 2, &size);
      out[i] = size.cx;
      out[++i] = 0;
      continue;
    }
    if (c < 0x20) {
      out[i] = 0;  // tabs get their width from the layout
      continue;
    }
    auto& block = e.widths[c >> 8];
    if (!block) {
      if (!old) old = SelectObject(fonts_.dc(), e.font);
      block = std::make_unique<std::array<int32_t, 256>>();
      INT widths[256];
      UINT first = c & 0xFF00;
      if (!GetCharWidth32W(fonts_.dc(), first, first + 255, widths))
        std::fill(std::begin(widths), std::end(widths), e.average);
      std::copy(std::begin(widths), std::end(widths), block->begin());
    }
    out[i] = (*block)[c & 0xFF];
  }
  if (old) SelectObject(fonts_.dc(), old);
}

Size GdiMeasurer::object_size(uint32_t object_id, const InlineObject& object, int32_t column) {
  return sizer_ ? sizer_(object_id, object, column, fonts_.dpi()) : Size{};
}

GdiCanvas::GdiCanvas(HDC dc, GdiFonts& fonts, ObjectDrawer drawer, uint32_t selection_colour)
    : dc_(dc), fonts_(fonts), drawer_(std::move(drawer)), selection_colour_(selection_colour) {
  saved_ = SaveDC(dc_);
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

GdiCanvas::~GdiCanvas() { RestoreDC(dc_, saved_); }

void GdiCanvas::fill(const Rect& r, uint32_t colour) { fill_rect(dc_, r, colour); }

void GdiCanvas::text(int32_t x, int32_t baseline, const Font& font, uint32_t colour, std::u16string_view text,
                     const int32_t* advances) {
  if (text.empty()) return;
  SelectObject(dc_, fonts_.entry(font).font);
  SetTextColor(dc_, colour);
  std::vector<INT> dx(advances, advances + text.size());
  ExtTextOutW(dc_, x, baseline, 0, nullptr, reinterpret_cast<const wchar_t*>(text.data()),
              static_cast<UINT>(text.size()), dx.data());
}

void GdiCanvas::object(const Rect& r, uint32_t object_id, const InlineObject& object, bool selected) {
  if (object.kind == ObjectKind::control) {
    windows[object_id] = r;
    return;
  }
  if (drawer_) drawer_(dc_, r, object_id, object);
  if (selected) {
    // A selected object shows the selection's colour around it.
    for (Rect edge : {Rect{r.left, r.top, r.right, r.top + 2}, Rect{r.left, r.bottom - 2, r.right, r.bottom},
                      Rect{r.left, r.top, r.left + 2, r.bottom}, Rect{r.right - 2, r.top, r.right, r.bottom}})
      fill_rect(dc_, edge, selection_colour_);
  }
}

}  // namespace ter
