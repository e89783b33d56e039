// The PNG chunk walk that finds a palette's transparent colour, and the
// size a PNG claims, read before any decoder sees the data.
#pragma once

#include <cstdint>
#include <span>

namespace htmlengine::HTMLUn2 {

// The colour (0x00BBGGRR) of the first palette entry that tRNS makes fully
// transparent, for palette pictures; false when none or not PNG.
bool PngTransparentColor(std::span<const uint8_t> data, uint32_t& color);

// Width and height of the IHDR chunk; false when the data is no PNG that
// starts with one.
bool PngImageSize(std::span<const uint8_t> data, uint32_t& width, uint32_t& height);

}  // namespace htmlengine::HTMLUn2
