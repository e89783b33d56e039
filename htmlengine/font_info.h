// Font descriptions of the link states and the family-list look-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "htmlengine/style_value.h"

namespace htmlengine {

struct ThtFontInfo {
  std::string iName;
  double iSize = 0;
  bool bold = false, italic = false, underline = false, strikeOut = false;
  uint32_t iColor = 0;
  uint32_t ibgColor = 0x1FFFFFFF;
  uint8_t iCharset = 0;
  TStyleValue iSpacing;
  bool operator==(const ThtFontInfo&) const = default;
};

enum LinkFontSlot { LFNormal, LFVisited, LFHover, LFVisitedHover };

struct TFontInfoArray {
  std::array<ThtFontInfo, 4> Ar;
  void CopyFrom(const TFontInfoArray& other) { Ar = other.Ar; }
};

namespace StyleUn {
// The first installed family of a comma-separated list; empty when none.
std::string FirstInstalledFont(std::string_view families);
}  // namespace StyleUn

}  // namespace htmlengine
