/*
 * Turns font descriptions into GDI fonts and measures text with them. On a miss, Realise creates
 * the HFONT, measures it on a shared memory context and caches both until Clear, which ends every
 * reference and handle given out before. GdiTextCanvas notes the wanted font in SelectFont and
 * puts it on its context at once or, after KeepAdvances, only when the cached advances cannot
 * answer. Its destructor gives the context its first font back.
 */
#include "htmlengine/win32/gdi_fonts.h"

#include "base/win_handles.h"
#include "htmlengine/colors.h"

namespace htmlengine {

class GdiFontSystem::Font : public IRealisedFont {
 public:
  Font(HFONT handle, const TFontMetrics& m) : handle(handle), metrics(m), serial(++count) {}
  ~Font() override {
    if (handle) DeleteObject(handle);
  }
  const TFontMetrics& Metrics() const override { return metrics; }
  HFONT handle;
  TFontMetrics metrics;
  // GDI may reuse the handle value of a deleted font, so advances are keyed by this number
  // instead. Counting starts at 1, which leaves 0 for fonts of another kind.
  uint32_t serial;

 private:
  static inline uint32_t count = 0;
};

namespace {

HFONT Create(const TFontSpec& spec) {
  LOGFONTW lf{};
  lf.lfHeight = spec.Height;
  lf.lfWeight = (spec.Style & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (spec.Style & fsItalic) != 0;
  lf.lfUnderline = (spec.Style & fsUnderline) != 0;
  lf.lfStrikeOut = (spec.Style & fsStrikeOut) != 0;
  lf.lfCharSet = spec.CharSet;
  lf.lfQuality = DEFAULT_QUALITY;
  // The structure starts zeroed and the last element is never offered to the conversion, so the
  // name stays terminated. An empty name leaves the choice of face to GDI.
  if (!spec.Name.empty())
    MultiByteToWideChar(CP_ACP, 0, spec.Name.data(), static_cast<int>(spec.Name.size()), lf.lfFaceName,
                        LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

// Measured on a memory context like the screen: a screen context got and
// released for each font costs the window system a round trip under Wine.
TFontMetrics Measure(HDC dc, HFONT font) {
  TFontMetrics m;
  // If creation failed, the system font is measured instead. The holder takes the font out again,
  // so the shared context never keeps one that Clear will delete.
  SelectedObject selected(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc, &tm)) {
    m.Height = tm.tmHeight;
    m.Ascent = tm.tmAscent;
    m.Descent = tm.tmDescent;
    m.InternalLeading = tm.tmInternalLeading;
    m.ExternalLeading = tm.tmExternalLeading;
    m.AveCharWidth = tm.tmAveCharWidth;
    m.MaxCharWidth = tm.tmMaxCharWidth;
    m.Overhang = tm.tmOverhang;
    m.CharSet = tm.tmCharSet;
  }
  return m;
}

}  // namespace

GdiFontSystem::GdiFontSystem() = default;
GdiFontSystem::~GdiFontSystem() { Clear(); }

IRealisedFont& GdiFontSystem::Realise(const TFontSpec& spec) {
  // Layout asks for the same font run after run: no hashing then.
  if (last_ && lastSpec_ == spec) return *last_;
  std::unique_ptr<Font>& slot = fonts_[spec];
  // A slot is also empty when an earlier attempt threw after the lookup had inserted it; the font
  // is then tried again.
  if (!slot) {
    HFONT handle = Create(spec);
    if (!measuring_) measuring_ = std::make_unique<MemoryDC>(nullptr);
    slot = std::make_unique<Font>(handle, Measure(*measuring_, handle));
  }
  lastSpec_ = spec;
  // The map owns fonts through pointers, so growing it moves none of them, and this pointer and
  // the returned reference hold until Clear.
  last_ = slot.get();
  return *slot;
}

void GdiFontSystem::Clear() {
  // Without this, Realise would hand out a freed font when asked for the last description again.
  last_ = nullptr;
  fonts_.clear();
}

HFONT FontHandle(IRealisedFont& font) {
  auto* f = dynamic_cast<GdiFontSystem::Font*>(&font);
  return f ? f->handle : nullptr;
}

uint32_t FontSerial(IRealisedFont& font) {
  auto* f = dynamic_cast<GdiFontSystem::Font*>(&font);
  return f ? f->serial : 0;
}

namespace {

// A text canvas on a screen device context of its own.
class ScreenTextCanvas : public ITextCanvas {
 public:
  ScreenTextCanvas() : canvas_(std::make_unique<GdiTextCanvas>(dc_)) {}
  ~ScreenTextCanvas() override { canvas_.reset(); }  // its font leaves the context first
  void SelectFont(IRealisedFont& font, uint32_t color, int32_t extra) override {
    canvas_->SelectFont(font, color, extra);
  }
  int Extent(const char16_t* text, int count) override { return canvas_->Extent(text, count); }
  bool FitExtent(const char16_t* text, int count, int width, int& fit, int& fitWidth) override {
    return canvas_->FitExtent(text, count, width, fit, fitWidth);
  }
  void PartialExtents(const char16_t* text, int count, int32_t* extents) override {
    canvas_->PartialExtents(text, count, extents);
  }

 private:
  // Must stay declared before canvas_, whose constructor already uses this context.
  ScreenDC dc_;
  std::unique_ptr<GdiTextCanvas> canvas_;
};

}  // namespace

std::unique_ptr<ITextCanvas> GdiFontSystem::ScreenCanvas() { return std::make_unique<ScreenTextCanvas>(); }

GdiFontSystem& InstallWin32Fonts() {
  // A local static keeps the address given to the engine valid until the process ends, and
  // repeated calls install the same cache.
  static GdiFontSystem fonts;
  SetEngineFonts(&fonts);
  return fonts;
}

// The callback captures this, so a canvas must stay at its address for life. The advance cache
// receives it to get the wanted font onto the context.
GdiTextCanvas::GdiTextCanvas(HDC dc) : dc_(dc), measurer_(dc), prepare_([this] { Apply(); }) {}

GdiTextCanvas::~GdiTextCanvas() {
  if (oldFont_) {
    SelectObject(dc_, oldFont_);
    SetTextCharacterExtra(dc_, oldExtra_);
  }
}

void GdiTextCanvas::KeepAdvances() {
  if (!advances_) advances_ = std::make_unique<TAdvanceCache>();
}

void GdiTextCanvas::SelectFont(IRealisedFont& font, uint32_t color, int32_t extra) {
  HFONT handle = FontHandle(font);
  if (!handle) return;
  // System colours resolved here; the palette flag stays for GDI.
  COLORREF rgb = (color & kSystemColorBit) ? GetSysColor(static_cast<int>(color & 0xFF)) | ScreenFacts().paletteFlag
                                           : color & 0x02FFFFFF;
  wanted_ = {handle, FontSerial(font), extra, rgb};
  if (!advances_) {
    applied_ = {};  // others may have selected into the context meanwhile
    Apply();
  }
}

void GdiTextCanvas::Apply() {
  // The comparison includes the serial, so a new font that got an old handle value still counts as
  // a change.
  if (!wanted_.font || applied_ == wanted_) return;
  HGDIOBJ old = SelectObject(dc_, wanted_.font);
  int oldExtra = SetTextCharacterExtra(dc_, wanted_.extra);
  // Only the first selection finds the context's own font; later ones would save a font this
  // canvas selected itself.
  if (!oldFont_) {
    oldFont_ = old;
    oldExtra_ = oldExtra;
  }
  SetTextColor(dc_, wanted_.color);
  applied_ = wanted_;
}

int GdiTextCanvas::Extent(const char16_t* text, int count) {
  int width;
  if (Cached() && advances_->Extent(dc_, Key(), prepare_, text, count, width)) return width;
  Apply();
  return measurer_.Extent(text, count);
}

bool GdiTextCanvas::FitExtent(const char16_t* text, int count, int width, int& fit, int& fitWidth) {
  // Returns with fit and fitWidth untouched, so a caller must not read them after false.
  if (ScreenFacts().noWideCharSupport) return false;
  if (Cached() && advances_->Fit(dc_, Key(), prepare_, text, count, width, fit, fitWidth)) return true;
  Apply();
  return measurer_.FitExtent(text, count, width, fit, fitWidth);
}

void GdiTextCanvas::PartialExtents(const char16_t* text, int count, int32_t* extents) {
  if (Cached() && advances_->Partial(dc_, Key(), prepare_, text, count, extents)) return;
  Apply();
  measurer_.PartialExtents(text, count, extents);
}

}  // namespace htmlengine
