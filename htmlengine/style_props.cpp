/*
 * Holds the style values of one element in Props, indexed by property, and turns them into the
 * codes, pixels and font data that layout asks for. Inherit fills an element from its parent,
 * StoreValue and AssignIfUnset put in its own values, and MergeUnset later refreshes what it did
 * not set itself. Originals marks the element's own values, and that mark decides what a merge may
 * overwrite and which colours the colour getters report. Changes that affect the font drop font_.
 * FillFontInfo then collects the font fields from Props, the charset and the cached background.
 */
#include "htmlengine/style_props.h"

#include <charconv>
#include <iterator>

#include "htmlengine/engine_platform.h"
#include "htmlengine/my_font.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// clang-format off
constexpr const char* kPropertyNames[PropCount] = {
    "font-family", "font-size", "font-style", "font-weight", "text-align", "text-decoration",
    "letter-spacing", "border-style", "color", "background-color", "border-color",
    "margin-top", "margin-right", "margin-bottom", "margin-left",
    "padding-top", "padding-right", "padding-bottom", "padding-left",
    "border-top-width", "border-right-width", "border-bottom-width", "border-left-width",
    "border-top-color", "border-right-color", "border-bottom-color", "border-left-color",
    "border-top-style", "border-right-style", "border-bottom-style", "border-left-style",
    "width", "height", "top", "bottom", "right", "left",
    "visibility", "line-height", "background-image", "background-position",
    "background-repeat", "background-attachment", "vertical-align", "position", "z-index",
    "list-style-type", "list-style-image", "float", "clear", "text-indent",
    "page-break-before", "page-break-after", "page-break-inside", "text-transform",
    "word-wrap", "font-variant", "border-collapse", "overflow", "display"};
// clang-format on

int32_t nextSerial = 0;

// Relies on the margin, padding, border side, size and offset properties standing in one unbroken
// run of the property order, which the constructor and GetBoxArray walk as well. A property put
// inside this run is reset for children too.
bool IsReset(int i) { return i >= MarginTop && i <= LeftPos; }

// Left empty by inheritance.
// clang-format off
bool IsNotInherited(int i) {
  switch (i) {
    case BorderStyle: case BackgroundColor: case BorderColor: case BackgroundImage:
    case BackgroundPosition: case BackgroundRepeat: case BackgroundAttachment: case Position:
    case Float: case Clear: case PageBreakBefore: case PageBreakAfter: case PageBreakInside:
    case BorderCollapse: case Overflow: case Display:
      return true;
    default:
      return false;
  }
}
// clang-format on

int CodePageOfCharset(int charset, int current) {
  // clang-format off
  static const struct {
    // A charset that is not in the table keeps the caller's current code page, so 204 gives 1251
    // while an unlisted number changes nothing.
    int charset, codePage;
  } kMap[] = {{0, 1252},   {1, 0},      {2, 0},      {77, 2},     {128, 932},  {129, 949},
              {130, 1361}, {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
              {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
              {255, 1}};
  // clang-format on
  for (const auto& m : kMap)
    if (m.charset == charset) return m.codePage;
  return current;
}

bool TextIs(const TStyleValue& v, const char* s) { return v.IsTextEqual(s); }

}  // namespace

namespace StyleUn {
// The result is the position in kPropertyNames, so that table must keep the order of the property
// constants. The match is exact, and index stays untouched when the name is unknown.
bool PropertyIndex(std::string_view name, int& index) {
  for (int i = 0; i < PropCount; ++i)
    if (name == kPropertyNames[i]) {
      index = i;
      return true;
    }
  return false;
}
// There is no range check: index must lie from 0 to PropCount - 1.
const char* PropertyName(int index) { return kPropertyNames[index]; }
}  // namespace StyleUn

// Box values start as IntNull, which marks them as not given, and z-index as 0. The remaining
// values keep the default state of TStyleValue.
TProperties::TProperties() : ID(nextSerial++) {
  for (int i = MarginTop; i <= LeftPos; ++i) Props[i].SetInt(IntNull);
  Props[ZIndex].SetInt(0);
}

TProperties::~TProperties() = default;

void TProperties::CopyValues(const TProperties& source) { Props = source.Props; }

// Takes values, charset and font name but neither Originals nor the link fonts. AssignCharSet maps
// the charset again and sets the code page with it, and the tag becomes "default" whatever the
// source had.
void TProperties::CopyFrom(const TProperties& source) {
  Props = source.Props;
  AssignCharSet(source.CharSet);
  FontName = source.FontName;
  PropTag = "default";
}

// Chooses by the parent's tag, not by the element's own; tag matters only for a table, whose word
// wrap goes back to normal. Originals is written only under a row group, so elsewhere an inherited
// value does not count as the element's own.
void TProperties::Inherit(const std::string& tag, const TProperties& parent) {
  const std::string& ptag = parent.PropTag;
  bool span = ptag == "span";
  bool rowGroup = ptag == "thead" || ptag == "tbody" || ptag == "tfoot";
  if (rowGroup) {
    Props = parent.Props;
    // With the marks copied, a colour set on a thead is reported by its child's GetBackgroundColor
    // as if the child had set it.
    Originals = parent.Originals;
  } else if (span) {
    // A span's child takes all but the border style.
    for (int i = 0; i < PropCount; ++i) {
      if (i == BorderStyle) Props[i].Clear();
      else Props[i] = parent.Props[i];
    }
  } else {
    enum : uint8_t { kTake, kReset, kClear };
    // Built once on the first call, so that later calls need a single lookup per property. The
    // reset test comes first; a property in neither group, such as color, is taken from the
    // parent.
    static const std::array<uint8_t, PropCount> kHow = [] {
      std::array<uint8_t, PropCount> how{};
      for (int i = 0; i < PropCount; ++i) how[i] = IsReset(i) ? kReset : IsNotInherited(i) ? kClear : kTake;
      return how;
    }();
    for (int i = 0; i < PropCount; ++i) {
      switch (kHow[i]) {
        case kReset: Props[i].SetInt(IntNull); break;
        case kClear: Props[i].Clear(); break;
        default: Props[i] = parent.Props[i]; break;
      }
    }
    if (tag == "table") Props[WordWrap] = TStyleValue::Text("normal");
  }
  FontName = parent.FontName;
  TheFontBGColor = parent.TheFontBGColor;
  CharSet = parent.CharSet;
  CodePage = parent.CodePage;
  PropTitle = parent.PropTitle;
  HasLinkFonts = parent.HasLinkFonts;
  // The array is copied, not shared, so later changes to this element's link fonts leave the
  // parent's alone.
  if (HasLinkFonts && parent.LinkFonts) {
    if (!LinkFonts) LinkFonts = std::make_unique<TFontInfoArray>();
    LinkFonts->CopyFrom(*parent.LinkFonts);
  }
  EmSize = parent.EmSize;
  ExSize = EmSize / 2;
}

// Values marked in Originals survive and all others are replaced by those of other. Link fonts, if
// there are any, are copied from other when it has some; failing that, they are rebuilt for the
// "link" pseudo-class and dropped for the rest.
void TProperties::MergeUnset(const TProperties& other, TStyleList& styles, TPropStack& stack, int stackIndex) {
  font_.reset();
  for (int i = 0; i < PropCount; ++i)
    if (!Originals[i]) Props[i] = other.Props[i];
  if (!LinkFonts) return;
  if (other.HasLinkFonts && other.LinkFonts) {
    LinkFonts->CopyFrom(*other.LinkFonts);
  } else if (PropPseudo != "link") {
    LinkFonts.reset();
    HasLinkFonts = false;
  } else {
    BuildLinkFonts(styles, stack, stackIndex);
  }
}

// The first caller wins: setting the mark makes later calls for the same property return at once,
// so sources must be applied from strongest to weakest.
void TProperties::AssignIfUnset(int index, const TStyleValue& value) {
  if (Originals[index]) return;
  font_.reset();
  Props[index] = value;
  Originals[index] = true;
  if (!HasLinkFonts || !LinkFonts) return;
  // Link fonts hold their own copies of name, size and colour, so a new value must be written into
  // each of them. A value of another kind than expected leaves them as they are.
  for (ThtFontInfo& f : LinkFonts->Ar) {
    if (index == FontFamily && value.IsText()) f.iName = value.AsText();
    else if (index == FontSize && value.IsReal()) f.iSize = value.AsReal();
    else if (index == Color && value.IsInt()) f.iColor = value.AsColor();
  }
}

void TProperties::StoreValueByName(std::string_view name, const std::string& value) {
  int i;
  if (StyleUn::PropertyIndex(name, i)) StoreValue(i, value);
}

// Writes the value but does not set Originals. A background colour stored here is therefore not
// reported by GetBackgroundColor until the mark is set as well.
void TProperties::StoreValue(int index, const std::string& value) {
  uint32_t c;
  switch (index) {
    case BorderStyle:
      // The shorthand also fills the four sides, so a side style stored afterwards overrides it,
      // and one stored before is lost.
      for (int i : {BorderStyle, BorderTopStyle, BorderRightStyle, BorderBottomStyle, BorderLeftStyle})
        Props[i] = TStyleValue::Text(value);
      break;
    case Color:
      // A text that is no colour ("inherit", a typo) leaves the colour unset.
      if (StyleUn::ParseColor(value, false, c)) Props[Color] = TStyleValue::Color(c);
      break;
    // Unlike the other colours, a text that cannot be parsed replaces the old value, with
    // kNoColor.
    case BackgroundColor: Props[index] = TStyleValue::Color(StyleUn::ParseColor(value, false, c) ? c : kNoColor); break;
    case BorderColor:
      if (StyleUn::ParseColor(value, false, c))
        for (int i : {BorderColor, BorderLeftColor, BorderTopColor, BorderRightColor, BorderBottomColor})
          Props[i] = TStyleValue::Color(c);
      break;
    case BorderTopColor:
    case BorderRightColor:
    case BorderBottomColor:
    case BorderLeftColor:
      if (StyleUn::ParseColor(value, false, c)) Props[index] = TStyleValue::Color(c);
      break;
    case BorderTopStyle:
    case BorderRightStyle:
    case BorderBottomStyle:
    case BorderLeftStyle:
      Props[index] = TStyleValue::Text(value);
      // A visible side also sets the general style, which BorderStyleNotBlank reads. "none" on one
      // side must not, since the other sides may still have a border.
      if (value != "none") Props[BorderStyle] = TStyleValue::Text(value);
      break;
    case Visibility:
      // These codes are the ones GetVisibility returns; another text keeps the former value.
      if (value == "visible") Props[index] = TStyleValue::Int(2);
      else if (value == "hidden") Props[index] = TStyleValue::Int(1);
      break;
    case TextTransform: Props[index] = TStyleValue::Int(value == "uppercase" ? 1 : value == "lowercase" ? 2 : 0); break;
    case WordWrap: Props[index] = TStyleValue::Text(value == "break-word" ? "break-word" : "normal"); break;
    case FontVariant:
      if (value == "small-caps" || value == "normal") Props[index] = TStyleValue::Text(value);
      break;
    default: Props[index] = TStyleValue::Text(value); break;
  }
}

// "none" returns true with an empty url, which lets the caller tell an explicit "no image" from a
// missing value, where the result is false.
bool TProperties::GetBackgroundImage(std::string& url) const {
  const TStyleValue& v = Props[BackgroundImage];
  if (!v.IsText()) return false;
  if (v.AsText() == "none") {
    url.clear();
    return true;
  }
  url = StyleUn::UrlFromValue(v);
  return !url.empty();
}

std::string TProperties::GetListStyleImage() const { return StyleUn::UrlFromValue(Props[ListStyleImage]); }

// Slot 0 is horizontal and slot 1 vertical. Keywords go to their own axis whatever the word order,
// while lengths, percentages and "center" take the next open slot. So "top right" gives Right,
// Top, and "20px" gives 20 pixels across and Center down.
PositionRecArray TProperties::GetBackgroundPos(int32_t emSize, int32_t exSize) const {
  PositionRecArray p;
  const TStyleValue& v = Props[BackgroundPosition];
  if (v.IsText()) {
    std::string t = Trim(v.AsText());
    std::size_t blank = t.find(' ');
    std::string words[2] = {t.substr(0, blank), blank == std::string::npos ? std::string() : Trim(t.substr(blank))};
    int count = words[1].empty() ? 1 : 2;
    int slot = 0;
    bool filled[2] = {false, false};
    for (int w = 0; w < count; ++w) {
      const std::string& word = words[w];
      PositionRec& cur = p[slot];
      cur.kind = PositionRec::Pixels;
      if (word == "center") {
        cur.kind = PositionRec::Center;
      } else if (word.find('%') != std::string::npos) {
        cur.kind = PositionRec::Percent;
      } else if (word == "left" || word == "right") {
        // The earlier word was vertical after all and moves down before slot 0 is overwritten:
        // "center left" becomes Left, Center.
        if (slot == 1) p[1] = p[0];
        p[0].kind = word == "left" ? PositionRec::Left : PositionRec::Right;
        filled[0] = true;
        slot = 1;
        continue;
      } else if (word == "top" || word == "bottom") {
        p[1].kind = word == "top" ? PositionRec::Top : PositionRec::Bottom;
        filled[1] = true;
        if (slot == 0) cur.kind = PositionRec::Pixels;  // the next word fills it
        continue;
      }
      if (cur.kind == PositionRec::Percent || cur.kind == PositionRec::Pixels)
        cur.value = StyleUn::LengthToPixels(word, false, 100, emSize, exSize, 0);
      filled[slot] = true;
      slot = 1;
    }
    // With a single word the axis it did not fill is centred, so "top" gives Center, Top.
    if (count == 1)
      for (int s = 0; s < 2; ++s)
        if (!filled[s]) p[s].kind = PositionRec::Center;
  } else {
    p[0].kind = PositionRec::Pixels;
    p[0].value = 0;
    p[1] = p[0];
  }
  // Both axes repeat unless told otherwise; repeat-x switches off the vertical one and repeat-y
  // the horizontal one.
  p[0].repeat = p[1].repeat = true;
  if (Props[BackgroundRepeat].IsText()) {
    std::string r = Trim(Props[BackgroundRepeat].AsText());
    if (r == "no-repeat") p[0].repeat = p[1].repeat = false;
    else if (r == "repeat-x") p[1].repeat = false;
    else if (r == "repeat-y") p[0].repeat = false;
  }
  bool fixed = Props[BackgroundAttachment].IsText() && Trim(Props[BackgroundAttachment].AsText()) == "fixed";
  p[0].fixed = p[1].fixed = fixed;
  return p;
}

// On false, align is left as it was, so the caller can preset a default.
bool TProperties::GetVertAlign(int& align) const {
  const TStyleValue& v = Props[VerticalAlign];
  if (!v.IsText()) return false;
  const std::string& t = v.AsText();
  if (t == "top" || t == "text-top") align = 1;
  else if (t == "middle") align = 2;
  else if (t == "baseline") align = 3;
  else if (t == "bottom") align = 4;
  else if (t == "sub") align = 8;
  else if (t == "super") align = 9;
  else return false;
  return true;
}

bool TProperties::IsOverflowHidden() const { return TextIs(Props[Overflow], "hidden"); }

// An explicit "none" returns true with 0, unlike a missing value, which returns false.
bool TProperties::GetFloat(int& align) const {
  const TStyleValue& v = Props[Float];
  if (!v.IsText()) return false;
  if (v.AsText() == "left") align = 5;
  else if (v.AsText() == "right") align = 6;
  else if (v.AsText() == "none") align = 0;
  else return false;
  return true;
}

bool TProperties::GetClear(int& clear) {
  TStyleValue& v = Props[Clear];
  if (!v.IsText()) return false;
  // A copy is needed because the value is cleared before the text is compared. An unknown text is
  // used up as well, though the result is false.
  std::string t = v.AsText();
  v.Clear();  // answered once per value
  if (t == "left") clear = 1;
  else if (t == "right") clear = 2;
  else if (t == "both") clear = 3;
  else if (t == "none") clear = 0;
  else return false;
  return true;
}

int TProperties::GetListStyleType() const {
  // The index in this list is the result, so its order must not change: "decimal" is 2 and "disc"
  // 3. An unknown or missing type gives 0, the same as "blank".
  static const char* const kTypes[] = {"blank",       "circle", "decimal", "disc",        "lower-alpha",
                                       "lower-roman", "none",   "square",  "upper-alpha", "upper-roman"};
  const TStyleValue& v = Props[ListStyleType];
  if (!v.IsText()) return 0;
  for (int i = 0; i < 10; ++i)
    if (v.AsText() == kTypes[i]) return i;
  return 0;
}

int TProperties::GetPosition() const {
  if (TextIs(Props[Position], "absolute")) return 1;
  if (TextIs(Props[Position], "relative")) return 2;
  return 0;
}

int TProperties::GetVisibility() const {
  const TStyleValue& v = Props[Visibility];
  return v.IsInt() && v.AsInt() == 1 ? 1 : 2;
}

int32_t TProperties::GetZIndex() const {
  const TStyleValue& v = Props[ZIndex];
  if (v.IsInt()) return v.AsInt();
  if (v.IsText()) {
    int32_t n = 0;
    std::string t = Trim(v.AsText());
    auto r = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must be a number that fits: "5" gives 5, while "auto", "5px" and an
    // overflowing value give 0.
    return (r.ec == std::errc() && r.ptr == t.data() + t.size()) ? n : 0;
  }
  return 0;
}

bool TProperties::DisplayNone() const { return TextIs(Props[Display], "none"); }
bool TProperties::Collapse() const { return TextIs(Props[BorderCollapse], "collapse"); }

int32_t TProperties::GetLineHeight(int32_t fontHeight) const {
  const TStyleValue& v = Props[LineHeight];
  if (!v.IsText()) return -1;
  double n;
  std::string unit;
  StyleUn::SplitNumber(v.AsText(), n, unit);
  // A bare number is a factor of the font height: "1.5" at height 20 gives 30. The blank test
  // keeps an empty text from counting as such a factor.
  if (unit.empty() && Trim(v.AsText()) != "") return StyleUn::RoundSaturated(n * fontHeight);
  return StyleUn::LengthToPixels(v.AsText(), true, EmSize, EmSize, ExSize, -1);
}

// When percent comes back true, the result was worked out on a base of 100 and is not in pixels;
// the caller has to apply it to the real width.
int32_t TProperties::GetTextIndent(bool& percent) const {
  percent = false;
  const TStyleValue& v = Props[TextIndent];
  if (!v.IsText()) return 0;
  if (v.AsText().find('%') != std::string::npos) {
    percent = true;
    return StyleUn::LengthToPixels(v.AsText(), true, 100, EmSize, EmSize, 0);
  }
  return StyleUn::LengthToPixels(v.AsText(), false, 0, EmSize, EmSize, 0);
}

int TProperties::GetTextTransform() const {
  const TStyleValue& v = Props[TextTransform];
  return v.IsInt() ? v.AsInt() : 0;
}

std::string TProperties::GetFontVariant() const {
  return Props[FontVariant].IsText() ? Props[FontVariant].AsText() : "normal";
}

void TProperties::GetPageBreaks(bool& before, bool& after, bool& inside) const {
  before = TextIs(Props[PageBreakBefore], "always");
  after = TextIs(Props[PageBreakAfter], "always");
  inside = TextIs(Props[PageBreakInside], "avoid");
}

uint32_t TProperties::GetBackgroundColor() const {
  const TStyleValue& v = Props[BackgroundColor];
  return v.IsInt() && Originals[BackgroundColor] ? v.AsColor() : kNoColor;
}

// An inherited text colour without its mark gives kNoColor here, although FillFontInfo still uses
// it for the font.
uint32_t TProperties::GetForegroundColor() const {
  const TStyleValue& v = Props[Color];
  return v.IsInt() && Originals[Color] ? v.AsColor() : kNoColor;
}

int TProperties::BorderStyleNotBlank() const {
  return Props[BorderStyle].IsText() ? StyleUn::BorderStyleCode(Props[BorderStyle].AsText()) : 0;
}

bool TProperties::HasBorderStyleValue() const { return Props[BorderStyle].IsText(); }

// Without a marked background of its own, the element keeps the colour Inherit brought from the
// parent, so text knows what it stands on even where the background value was cleared.
void TProperties::CacheBackgroundColor() {
  const TStyleValue& v = Props[BackgroundColor];
  if (v.IsInt() && Originals[BackgroundColor]) TheFontBGColor = v.AsColor();
}

TBoxArray TProperties::GetBoxArray() const {
  // Border styles as their codes; a box array keeps only what differs from
  // an element's starting values, in room counted first.
  int32_t codes[4];
  // Depends on the side styles following each other as top, right, bottom, left. Sides still at
  // IntNull are not text and get code 0, which drops them below.
  for (int k = 0; k < 4; ++k) {
    const TStyleValue& v = Props[BorderTopStyle + k];
    codes[k] = v.IsText() ? StyleUn::BorderStyleCode(v.AsText()) : 0;
  }
  auto isStyle = [](int i) { return i >= BorderTopStyle && i <= BorderLeftStyle; };
  auto kept = [&](int i) {
    return isStyle(i) ? codes[i - BorderTopStyle] != 0 : !TBoxArray::IsUnset(i - kBoxFirst, Props[i]);
  };
  std::size_t count = 0;
  for (int i = kBoxFirst; i <= LeftPos; ++i) count += kept(i);
  TBoxArray a;
  if (count == 0) return a;
  a.Reserve(count);
  // Must use the same test as the counting loop, or the reserved room would not match what is set.
  // Positions count from kBoxFirst.
  for (int i = kBoxFirst; i <= LeftPos; ++i) {
    if (!kept(i)) continue;
    auto at = static_cast<std::size_t>(i - kBoxFirst);
    a.Set(at, isStyle(i) ? TStyleValue::Int(codes[i - BorderTopStyle]) : Props[i]);
  }
  return a;
}

void TProperties::AssignCharSet(int charset) {
  font_.reset();
  if (charset == 31) {
    CharSet = 238;
    CodePage = 28592;
  } else {
    // The mapper may answer with another charset than the one asked for, and the code page follows
    // its answer. A request for 1 keeps CharSet at 1 but still takes the code page of the mapped
    // charset.
    int chosen = EnginePlatform().charsetMapper->RealisedCharset(charset);
    CharSet = static_cast<uint8_t>(charset == 1 ? 1 : chosen);
    CodePage = CodePageOfCharset(chosen, CodePage);
  }
  if (LinkFonts)
    for (ThtFontInfo& f : LinkFonts->Ar) f.iCharset = CharSet;
}

void TProperties::AssignUTF8() {
  font_.reset();
  CodePage = 65001;
  CharSet = 0;
}

void TProperties::FillFontInfo(ThtFontInfo& info) const {
  info.ibgColor = TheFontBGColor;
  info.iColor = Props[Color].IsInt() ? Props[Color].AsColor() : 0;
  const TStyleValue& w = Props[FontWeight];
  info.bold = false;
  if (w.IsText()) {
    // A substring search, so "bolder" counts too. Otherwise the whole text must be a number of 600
    // or more: "600" is bold, while "500" and "lighter" are not.
    if (w.AsText().find("bold") != std::string::npos) {
      info.bold = true;
    } else {
      int n = 0;
      const std::string& t = w.AsText();
      auto r = std::from_chars(t.data(), t.data() + t.size(), n);
      info.bold = r.ec == std::errc() && r.ptr == t.data() + t.size() && n > 599;
    }
  }
  info.italic = TextIs(Props[FontStyle], "italic") || TextIs(Props[FontStyle], "oblique");
  info.underline = TextIs(Props[TextDecoration], "underline");
  info.strikeOut = TextIs(Props[TextDecoration], "line-through");
  // Only a size held as a real number counts; one still stored as text gives the default size.
  info.iSize = Props[FontSize].IsReal() ? Props[FontSize].AsReal() : StyleUn::DefaultFontSize();
  info.iCharset = CharSet;
  info.iSpacing = Props[LetterSpacing];
  std::string face;
  if (Props[FontFamily].IsText()) face = StyleUn::FirstInstalledFont(Props[FontFamily].AsText());
  // FontName steps in when there is no family value or none of its fonts is found.
  info.iName = face.empty() ? FontName : face;
}

}  // namespace htmlengine
