// Lengths, font sizes and box values to pixels and points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "htmlengine/style_value.h"

namespace htmlengine {

// Reserved integers of the style values.
constexpr int32_t IntNull = -12345678;        // no value
constexpr int32_t Auto = -12348765;           // auto
constexpr int32_t AutoParagraph = -12348766;  // automatic paragraph margin
constexpr int32_t NotLaidOut = 999999999;

constexpr int kBoxFirst = 9;

// Box values: property indexes 9..36 at positions 0..27. Kept sparse, as
// an element sets few of them and every block and cell keeps its own: a
// position not kept reads as what an element starts with, empty for the
// two colours, the code 0 (no style) for the border styles and IntNull
// for the rest.
class TBoxArray {
 public:
  static constexpr std::size_t kSize = 28;
  const TStyleValue& operator[](std::size_t at) const;
  void Set(std::size_t at, TStyleValue value);
  static const TStyleValue& Unset(std::size_t at);
  static bool IsUnset(std::size_t at, const TStyleValue& value);
  void Reserve(std::size_t count) { kept_.reserve(count); }

 private:
  struct Entry {
    uint8_t At;
    TStyleValue Value;
  };
  std::vector<Entry> kept_;  // ascending positions
};
using TMarginArray = std::array<int32_t, 28>;

namespace StyleUn {

// The default font size S in points, kept by the default style sheet.
double DefaultFontSize();
void SetDefaultFontSize(double points);

// Rounds to the nearest integer, saturated to the 32-bit range (NaN 0).
int32_t RoundSaturated(double v);
// Splits "12.5px" into 12.5 and "px"; a text that is no number gives 0.
void SplitNumber(std::string_view text, double& number, std::string& unit);

int32_t LengthToPixels(std::string_view text, bool relative, int32_t base, int32_t emSize, int32_t exSize,
                       int32_t defaultValue);
double FontSizeToPoints(std::string_view text, double previousSize);

void ConvertMargins(const TBoxArray& box, int32_t baseWidth, int32_t baseHeight, int32_t emSize, int32_t exSize,
                    TMarginArray& margins, int& autoCount);
void ConvertBlockMargins(const TBoxArray& box, int32_t base, int32_t emSize, int32_t exSize, int32_t& marginTop,
                         int32_t& marginBottom, bool& topAuto, bool& bottomAuto);
void ConvertPaddings(const TBoxArray& box, int32_t emSize, int32_t exSize, std::array<int32_t, 4>& paddings);
void ConvertObjectMargins(const TBoxArray& box, int32_t baseWidth, int32_t baseHeight, int32_t emSize, int32_t exSize,
                          TMarginArray& margins);

int AlignmentFromString(std::string_view word);
int BorderStyleCode(std::string_view text);
std::string UrlFromValue(const TStyleValue& value);

}  // namespace StyleUn
}  // namespace htmlengine
