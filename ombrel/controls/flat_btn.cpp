#include "ombrel/controls/flat_btn.h"

#include <vssym32.h>

#include "ombrel/controls/tooltip.h"

namespace OmbrelControls {

namespace {

// 0x00BBGGRR as the bitmap's 0x00RRGGBB.
uint32_t ToPixel(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

void Frame3D(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right) {
  auto line = [dc](int x, int y, int w, int h, COLORREF c) {
    RECT part{x, y, x + w, y + h};
    SetBkColor(dc, c);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &part, nullptr, 0, nullptr);
  };
  int w = r.right - r.left, h = r.bottom - r.top;
  line(r.left, r.top, w, 1, top_left);
  line(r.left, r.top, 1, h, top_left);
  line(r.left, r.bottom - 1, w, 1, bottom_right);
  line(r.right - 1, r.top, 1, h, bottom_right);
}

}  // namespace

TFlatBtn::TFlatBtn(comp::TComponent* owner) : comp::TBitBtn(owner) {
  SetParentColor(true);
  SetSpacing(4);
  SetBounds(0, 0, 75, 33);
}

TFlatBtn::~TFlatBtn() {
  delete tooltip_;
  theme_.Close();
}

void TFlatBtn::CreateParams(comp::TCreateParams& p) {
  comp::TBitBtn::CreateParams(p);
  p.Style = (p.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  p.ExStyle |= WS_EX_TRANSPARENT;
}

void TFlatBtn::OpenTheme() {
  if (HandleAllocated())
    theme_.Switch(Handle(), Color() == comp::clBtnFace, style_ == TToolBarStyle::tbsNone ? L"BUTTON" : L"TOOLBAR");
}

void TFlatBtn::SetBtnDown(bool d) {
  if (d == btn_down_) return;
  Invalidate();
  btn_down_ = d;
  if (OnToggleToolbarButton) OnToggleToolbarButton(this);
}

void TFlatBtn::SetDefault(bool d) { comp::TBitBtn::SetDefault(style_ == TToolBarStyle::tbsToolbarButton ? false : d); }

void TFlatBtn::SetCancel(bool c) { comp::TBitBtn::SetCancel(style_ == TToolBarStyle::tbsToolbarButton ? false : c); }

void TFlatBtn::SetToolbarStyle(TToolBarStyle s) {
  style_ = s;
  if (s == TToolBarStyle::tbsToolbarButton) SetCancel(false), SetDefault(false);
  // The theme class follows the style.
  if (HandleAllocated()) PostMessageW(Handle(), WM_THEMECHANGED, 0, 0);
}

void TFlatBtn::SetHint(const std::wstring& hint) {
  comp::TBitBtn::SetHint(hint);
  if (tooltip_) tooltip_->SetWideText(hint);
}

void TFlatBtn::Click() {
  comp::TBitBtn::Click();
  if (style_ == TToolBarStyle::tbsToolbarButton) SetBtnDown(!btn_down_);
}

void TFlatBtn::DrawGlyph(int x, int y, bool disabled) {
  comp::TBitmap& glyph = Glyph();
  int images = NumGlyphs();
  int gw = glyph.Width() / images, gh = glyph.Height();
  int image = disabled && images > 1 ? 1 : 0;
  bool grey = disabled && images == 1;
  uint32_t transparent = ToPixel(comp::ColorToRGB(glyph.TransparentColor()));
  GdiFlush();
  for (int row = 0; row < gh; ++row) {
    int fy = y + row;
    if (fy < 0 || fy >= face_.Height()) continue;
    const uint32_t* from = glyph.ScanLine(row) + image * gw;
    uint32_t* to = face_.ScanLine(fy);
    for (int col = 0; col < gw; ++col) {
      int fx = x + col;
      uint32_t pixel = from[col] & 0x00FFFFFF;
      if (fx < 0 || fx >= face_.Width() || pixel == transparent) continue;
      to[fx] = grey ? GreyGlyphPixel(pixel) : pixel;
    }
  }
}

void TFlatBtn::DrawGlyphAndCaption(const RECT& area, bool disabled, bool down) {
  comp::TCanvas& c = face_.Canvas();
  std::wstring caption = Text();
  bool has_glyph = !Glyph().Empty();
  int gw = has_glyph ? Glyph().Width() / NumGlyphs() : 0, gh = has_glyph ? Glyph().Height() : 0;
  int shift = down ? 1 : 0;
  SetBkMode(c.Handle(), TRANSPARENT);
  c.Brush().SetStyle(comp::TBrushStyle::bsClear);
  if (!has_glyph) {
    RECT r = area;
    OffsetRect(&r, shift, shift);
    c.DrawText(caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  int aw = area.right - area.left, ah = area.bottom - area.top;
  if (caption.empty() || IsShortCutOnly(comp::to_u16(caption))) {
    DrawGlyph(area.left + (aw - gw) / 2 + shift, area.top + (ah - gh) / 2 + shift, disabled);
    return;
  }
  RECT measure{0, 0, 0, 0};
  c.DrawText(caption, measure, DT_CALCRECT | DT_SINGLELINE);
  int cw = measure.right, ch = measure.bottom, spacing = Spacing();
  int free_w = aw - gw, free_h = ah - gh;
  POINT g{0, 0};
  RECT t{0, 0, 0, 0};
  switch (Layout()) {
    case comp::TButtonLayout::blGlyphLeft:
      g = {area.left + (free_w - cw - spacing) / 2, area.top + (ah - gh) / 2};
      t = {g.x + gw + spacing, area.top + (ah - ch) / 2, 0, 0};
      break;
    case comp::TButtonLayout::blGlyphRight:
      g = {area.right - (free_w - cw - spacing) / 2 - gw, area.top + (ah - gh) / 2};
      t = {g.x - spacing - cw, area.top + (ah - ch) / 2, 0, 0};
      break;
    case comp::TButtonLayout::blGlyphTop:
      g = {area.left + (aw - gw) / 2, area.top + (free_h - ch - spacing) / 2};
      t = {area.left + (aw - cw) / 2, g.y + gh + spacing, 0, 0};
      break;
    case comp::TButtonLayout::blGlyphBottom:
      g = {area.left + (aw - gw) / 2, area.bottom - (free_h - ch - spacing) / 2 - gh};
      t = {area.left + (aw - cw) / 2, g.y - spacing - ch, 0, 0};
      break;
  }
  t.right = t.left + cw, t.bottom = t.top + ch;
  OffsetRect(&t, shift, shift);
  DrawGlyph(g.x + shift, g.y + shift, disabled);
  c.DrawText(caption, t, DT_SINGLELINE | DT_NOCLIP);
}

void TFlatBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  bool is_default = Default() || (item.itemState & ODS_DEFAULT);
  btn_focused_ = (item.itemState & ODS_FOCUS) != 0;
  btn_pressed_ = (item.itemState & ODS_SELECTED) != 0;
  bool disabled = (item.itemState & ODS_DISABLED) != 0;
  RECT r = item.rcItem;
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  if (face_.Width() != w || face_.Height() != h) face_.SetSize(w, h);
  comp::TCanvas& c = face_.Canvas();
  c.Font().Assign(Font());
  if (disabled) c.Font().SetColor(comp::clGrayText);
  c.Pen().SetColor(Color());
  c.Brush().SetColor(Color());
  int state = FlatButtonThemeState(style_, {disabled, btn_pressed_, touched_, btn_focused_, is_default, btn_down_});
  HDC face_dc = c.Handle();
  RECT content = r;
  if (theme_ && !Theme().ContentRect(theme_.get(), face_dc, 1, state, r, content)) content = r;
  c.FillRect(r);
  if (theme_) {
    if (Theme().PartiallyTransparent(theme_.get(), 1, state)) Theme().DrawParentBackground(Handle(), face_dc, &r);
    Theme().DrawBackground(theme_.get(), face_dc, 1, state, r);
  }
  // Grown evenly until its right and bottom edges lie 4 pixels inside the item.
  int grow_x = (r.right - 4) - content.right, grow_y = (r.bottom - 4) - content.bottom;
  RECT area{content.left - grow_x, content.top - grow_y, content.right + grow_x, content.bottom + grow_y};
  bool down = style_ == TToolBarStyle::tbsToolbarButton ? btn_down_ : btn_pressed_;
  DrawGlyphAndCaption(area, disabled, down);
  GdiFlush();
  BitBlt(item.hDC, 0, 0, w, h, face_dc, 0, 0, SRCCOPY);
  if (theme_) {
    if (btn_focused_ && style_ != TToolBarStyle::tbsToolbarButton) {
      RECT f = content;
      if (style_ == TToolBarStyle::tbsPushButton) InflateRect(&f, -2, -2);
      DrawFocusRect(item.hDC, &f);
    }
    return;
  }
  if (btn_focused_) DrawFocusRect(item.hDC, &area);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF own = comp::ColorToRGB(Color());
  if (style_ == TToolBarStyle::tbsToolbarButton) {
    if (btn_down_) Frame3D(item.hDC, content, shadow, light);
    else Frame3D(item.hDC, content, light, shadow);
  } else if (btn_pressed_) {
    Frame3D(item.hDC, content, shadow, light);
  } else if (touched_) {
    Frame3D(item.hDC, content, light, shadow);
  } else {
    Frame3D(item.hDC, content, own, own);
  }
}

void TFlatBtn::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      comp::TBitBtn::WndProc(m);
      OpenTheme();
      tooltip_ = NewHintToolTip(Handle(), Hint());
      return;
    case WM_DESTROY:
      delete tooltip_;
      tooltip_ = nullptr;
      theme_.Close();
      break;
    case WM_THEMECHANGED:
      theme_.Close();
      comp::TBitBtn::WndProc(m);
      OpenTheme();
      Invalidate();
      return;
    case comp::CM_COLORCHANGED:
      OpenTheme();
      comp::TBitBtn::WndProc(m);
      Invalidate();
      return;
    case WM_ERASEBKGND: m.Result = 1; return;
    case WM_SIZE:
      comp::TBitBtn::WndProc(m);
      if (tooltip_) {
        RECT client{0, 0, Width(), Height()};
        tooltip_->SetToolRect(client);
      }
      return;
    case comp::CM_MOUSEENTER:
      if (tooltip_) tooltip_->SetActivate(true);
      touched_ = true;
      Invalidate();
      break;
    case comp::CM_MOUSELEAVE:
      if (tooltip_) tooltip_->SetActivate(false);
      touched_ = false;
      Invalidate();
      break;
    case comp::CM_TEXTCHANGED: Invalidate(); break;
    default: break;
  }
  comp::TBitBtn::WndProc(m);
}

}  // namespace OmbrelControls
