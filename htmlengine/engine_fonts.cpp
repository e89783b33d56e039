/*
 * Keeps the installed font system as an unowned pointer and hands out the portable one while that
 * pointer is null.
 */
#include "htmlengine/engine_fonts.h"

#include <functional>

#include "htmlengine/portable_fonts.h"

namespace htmlengine {
namespace {
IFontSystem* installed = nullptr;
}

std::size_t TFontSpecHash::operator()(const TFontSpec& s) const {
  std::size_t h = std::hash<std::string>()(s.Name);
  h = h * 31 + static_cast<uint32_t>(s.Height);
  // Style sits above the eight charset bits: bold (1) with charset 2 gives 258.
  return h * 31 + (static_cast<std::size_t>(s.Style) << 8 | s.CharSet);
}

std::unique_ptr<ITextCanvas> IFontSystem::ScreenCanvas() { return std::make_unique<PortableTextCanvas>(); }

IFontSystem& EngineFonts() { return installed ? *installed : PortableFontSystem(); }

void SetEngineFonts(IFontSystem* fonts) { installed = fonts; }

}  // namespace htmlengine
