// Colour texts to 32-bit colour references (red in the low byte).
#pragma once

#include <cstdint>
#include <string_view>

namespace htmlengine {

constexpr uint32_t kNoColor = 0x1FFFFFFF;
constexpr uint32_t kSystemColorBit = 0x80000000;  // low byte: system colour index

namespace StyleUn {

// Names, "rgb(r, g, b)" and hex notation; hex carries the palette flag.
// Without hashRequired a bare hex text such as "ff0000" converts too.
bool ParseColor(std::string_view text, bool hashRequired, uint32_t& color);

}  // namespace StyleUn
}  // namespace htmlengine
