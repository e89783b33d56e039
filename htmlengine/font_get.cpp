// The property set's screen font (TProperties::GetFont).
#include "htmlengine/my_font.h"
#include "htmlengine/style_props.h"

namespace htmlengine {

const TMyFont& TProperties::Font() {
  if (!font_) {
    ThtFontInfo info;
    FillFontInfo(info);
    TMyFont made;
    TMyFont* f = &made;
    f->SetFromInfo(info);
    // Probe with the default set: a symbol font keeps the symbol set
    // whatever was asked; any other font is measured in the set asked.
    f->Charset = kDefaultCharset;
    const TFontMetrics* m = &f->Measure();
    if (m->CharSet == kSymbolCharset) {
      f->Charset = kSymbolCharset;
    } else {
      f->Charset = info.iCharset;
      if (info.iCharset != kDefaultCharset) m = &f->Measure();
    }
    EmSize = m->Height - m->InternalLeading;
    ExSize = EmSize / 2;
    const TStyleValue& spacing = info.iSpacing;
    if (spacing.IsInt()) f->charExtra = spacing.AsInt();
    else if (spacing.IsText() && spacing.AsText() != "normal")
      f->charExtra = StyleUn::LengthToPixels(spacing.AsText(), false, EmSize, EmSize, ExSize, 0);
    font_ = std::move(made);
  }
  return *font_;
}

std::unique_ptr<TMyFont> TProperties::GetFont() { return std::make_unique<TMyFont>(Font()); }

bool TProperties::CopyFontInfo(TFontInfoArray& array) const {
  if (!HasLinkFonts || !LinkFonts) return false;
  array.CopyFrom(*LinkFonts);
  return true;
}

}  // namespace htmlengine
