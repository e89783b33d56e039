// The style values of one element or one style-sheet rule.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "htmlengine/colors.h"
#include "htmlengine/font_info.h"
#include "htmlengine/my_font.h"
#include "htmlengine/style_convert.h"
#include "htmlengine/style_value.h"

namespace htmlengine {

// Index of each property in TProperties::Props, in the property table's order.
// clang-format off
enum PropIndices {
  FontFamily, FontSize, FontStyle, FontWeight, TextAlign, TextDecoration, LetterSpacing,
  BorderStyle, Color, BackgroundColor, BorderColor,
  MarginTop, MarginRight, MarginBottom, MarginLeft,
  PaddingTop, PaddingRight, PaddingBottom, PaddingLeft,
  BorderTopWidth, BorderRightWidth, BorderBottomWidth, BorderLeftWidth,
  BorderTopColor, BorderRightColor, BorderBottomColor, BorderLeftColor,
  BorderTopStyle, BorderRightStyle, BorderBottomStyle, BorderLeftStyle,
  Width, Height, TopPos, BottomPos, RightPos, LeftPos,
  Visibility, LineHeight, BackgroundImage, BackgroundPosition, BackgroundRepeat,
  BackgroundAttachment, VerticalAlign, Position, ZIndex, ListStyleType, ListStyleImage,
  Float, Clear, TextIndent, PageBreakBefore, PageBreakAfter, PageBreakInside,
  TextTransform, WordWrap, FontVariant, BorderCollapse, Overflow, Display,
  PropCount
};
// clang-format on
static_assert(PropCount == 60);

class TStyleList;
class TPropStack;

namespace StyleUn {
// Index of a property name (exact comparison); false when not a property.
bool PropertyIndex(std::string_view name, int& index);
const char* PropertyName(int index);
}  // namespace StyleUn

// Background position, one record per direction.
struct PositionRec {
  enum Kind { Top, Center, Bottom, Left, Right, Percent, Pixels };
  Kind kind = Pixels;
  int32_t value = 0;
  bool repeat = false;
  bool fixed = false;
};
using PositionRecArray = std::array<PositionRec, 2>;

class TProperties {
 public:
  TProperties();
  ~TProperties();
  TProperties(const TProperties&) = delete;
  TProperties& operator=(const TProperties&) = delete;

  void CopyValues(const TProperties& source);
  void CopyFrom(const TProperties& source);
  void Inherit(const std::string& tag, const TProperties& parent);
  void MergeUnset(const TProperties& other, TStyleList& styles, TPropStack& stack, int stackIndex);
  void AssignIfUnset(int index, const TStyleValue& value);

  void StoreValueByName(std::string_view name, const std::string& value);
  void StoreValue(int index, const std::string& value);

  // Queries.
  bool GetBackgroundImage(std::string& url) const;
  std::string GetListStyleImage() const;
  PositionRecArray GetBackgroundPos(int32_t emSize, int32_t exSize) const;
  bool GetVertAlign(int& align) const;
  bool IsOverflowHidden() const;
  bool GetFloat(int& align) const;
  bool GetClear(int& clear);
  int GetListStyleType() const;
  int GetPosition() const;
  int GetVisibility() const;
  int32_t GetZIndex() const;
  bool DisplayNone() const;
  bool Collapse() const;
  int32_t GetLineHeight(int32_t fontHeight) const;
  int32_t GetTextIndent(bool& percent) const;
  int GetTextTransform() const;
  std::string GetFontVariant() const;
  void GetPageBreaks(bool& before, bool& after, bool& inside) const;
  uint32_t GetBackgroundColor() const;
  uint32_t GetForegroundColor() const;
  int BorderStyleNotBlank() const;
  bool HasBorderStyleValue() const;
  void CacheBackgroundColor();
  TBoxArray GetBoxArray() const;

  void AssignCharSet(int charset);
  void AssignUTF8();

  // The cascade (style_list.cpp / cascade.cpp).
  void ApplyStyleRules(TStyleList& styles, TPropStack& stack, const std::string& tag,
                       std::shared_ptr<const TProperties> inlineStyle, const std::string* title,
                       const std::string& pseudo, const std::string& id, const std::string& classText);
  void BuildLinkFonts(TStyleList& styles, TPropStack& stack, int stackIndex);
  void FillFontInfo(ThtFontInfo& info) const;
  // The set's font, realised and measured on the first call (which also
  // sets EmSize and ExSize); valid until a font value changes.
  const TMyFont& Font();
  // A copy of it, owned by the caller.
  std::unique_ptr<TMyFont> GetFont();
  // The four link-state descriptions into the array; false (array left as
  // it was) when the set has none.
  bool CopyFontInfo(TFontInfoArray& array) const;

  // Fields.
  bool HasLinkFonts = false;
  std::unique_ptr<TFontInfoArray> LinkFonts;
  std::string FontName;  // fallback face
  std::string PropTag, PropClass, PropID, PropPseudo, PropTitle;
  // The inline style, shared with every element of the same style text.
  std::shared_ptr<const TProperties> PropStyle;
  uint32_t TheFontBGColor = kNoColor;
  uint8_t CharSet = 0;
  int32_t CodePage = 0;
  int32_t EmSize = 0, ExSize = 0;
  std::array<TStyleValue, PropCount> Props;
  std::array<bool, PropCount> Originals{};  // set flags
  int32_t ID;                               // serial number

  // Copies every value the rule gives (box values at IntNull are skipped)
  // and raises their set flags.
  void MergeRuleFrom(const TProperties& rule);

 private:
  void MergeIntoLinkFonts(int index, const TStyleValue& value);
  // The font built by GetFont; dropped when a font value changes.
  std::optional<TMyFont> font_;  // in place: a set is made for every element
};

}  // namespace htmlengine
