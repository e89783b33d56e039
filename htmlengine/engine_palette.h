// The engine's 256-colour palette for screens of 8 colour bits, and the
// conversion of pictures to it.
#pragma once

#include <array>
#include <cstdint>

#include "htmlengine/picture.h"

namespace htmlengine::HTMLUn2 {

using TPaletteColors = std::array<uint32_t, 256>;  // 0x00BBGGRR

// Static entries 0–9 and 246–255 from the platform; 10–224 a 6 × 6 × 6
// cube without white; 225–244 greys; 245 almost white.
TPaletteColors CalcPalette(const uint32_t (&staticEntries)[20]);
// CalcPalette of the graphics platform's static entries, made once.
const TPaletteColors& EnginePalette();

// Error-diffusion dithering of the colours (alpha kept) to the palette.
void DitherToPalette(TPictureBitmap& bitmap, const TPaletteColors& palette);

}  // namespace htmlengine::HTMLUn2
