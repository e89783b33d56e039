#include "htmlengine/style_convert.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "htmlengine/colors.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/style_props.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {

const TStyleValue& TBoxArray::Unset(std::size_t at) {
  static const TStyleValue empty, noStyle = TStyleValue::Int(0), null = TStyleValue::Int(IntNull);
  if (at < 2) return empty;
  return at >= 18 && at <= 21 ? noStyle : null;
}

bool TBoxArray::IsUnset(std::size_t at, const TStyleValue& value) {
  if (at < 2) return value.IsEmpty();
  return value.IsInt() && value.AsInt() == (at >= 18 && at <= 21 ? 0 : IntNull);
}

const TStyleValue& TBoxArray::operator[](std::size_t at) const {
  for (const Entry& e : kept_) {
    if (e.At == at) return e.Value;
    if (e.At > at) break;
  }
  return Unset(at);
}

void TBoxArray::Set(std::size_t at, TStyleValue value) {
  bool unset = IsUnset(at, value);
  auto it = kept_.begin();
  while (it != kept_.end() && it->At < at) ++it;
  if (it != kept_.end() && it->At == at) {
    if (unset) kept_.erase(it);
    else it->Value = std::move(value);
  } else if (!unset) {
    kept_.insert(it, Entry{static_cast<uint8_t>(at), std::move(value)});
  }
}

}  // namespace htmlengine

namespace htmlengine::StyleUn {
namespace {

double defaultSize = 12.0;

double Dpi() { return ScreenFacts().pixelsPerInch; }

int At(int propIndex) { return propIndex - kBoxFirst; }

// A text value converted with LengthToPixels against base.
int32_t Length(const TStyleValue& v, int32_t base, int32_t em, int32_t ex, int32_t def) {
  return LengthToPixels(v.AsText(), false, base, em, ex, def);
}

}  // namespace

double DefaultFontSize() { return defaultSize; }
void SetDefaultFontSize(double points) { defaultSize = points; }

int32_t RoundSaturated(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (v <= lo) return std::numeric_limits<int32_t>::min();
  if (v >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::lround(v));
}

void SplitNumber(std::string_view text, double& number, std::string& unit) {
  std::string t = Trim(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  number = 0;
  if (digits > 0) {
    std::string_view n(t.data(), i);
    if (!n.empty() && n[0] == '+') n.remove_prefix(1);
    std::from_chars(n.data(), n.data() + n.size(), number);
  } else {
    i = 0;  // no number: the whole text is the unit
  }
  unit = Trim(std::string_view(t).substr(i));
}

int32_t LengthToPixels(std::string_view text, bool relative, int32_t base, int32_t emSize, int32_t exSize,
                       int32_t defaultValue) {
  double n;
  std::string u;
  SplitNumber(text, n, u);
  double d = Dpi();
  double r;
  if (u == "in") r = n * d;
  else if (u == "cm") r = n * d / 2.54;
  else if (u == "mm") r = n * d / 25.4;
  else if (u == "pt") r = n * d / 72;
  else if (u == "px") r = n;
  else if (u == "pc") r = n * d / 6;
  else if (u == "em") r = n * emSize;
  else if (u == "ex") r = n * exSize;
  else if (u == "%") r = n * base / 100;
  else if (!u.empty()) return defaultValue;
  else r = relative ? n * base : n;
  return RoundSaturated(r);
}

double FontSizeToPoints(std::string_view text, double previous) {
  const double S = defaultSize;
  std::string t = Trim(text);
  if (t == "smaller") return previous * 0.75;
  if (t == "larger") return previous * 1.25;
  if (t == "xx-small") return S / 1.5;
  if (t == "x-small") return S / 1.2;
  if (t == "small") return S;
  if (t == "medium") return S * 1.2;
  if (t == "large") return S * 1.5;
  if (t == "x-large") return S * 2;
  if (t == "xx-large") return S * 3;
  double n;
  std::string u;
  SplitNumber(t, n, u);
  double d = Dpi();
  if (u == "in") return n * 72;
  if (u == "cm") return n * 72 / 2.54;
  if (u == "mm") return n * 72 / 25.4;
  if (u == "pt") return n;
  if (u == "px" || u.empty()) return n * 72 / d;
  if (u == "pc") return n * 12;
  if (u == "em") return n * previous;
  if (u == "ex") return n * previous / 2;
  if (u == "%") return n * previous / 100;
  return S;
}

void ConvertMargins(const TBoxArray& box, int32_t baseWidth, int32_t baseHeight, int32_t em, int32_t ex,
                    TMarginArray& m, int& autoCount) {
  autoCount = 0;
  for (int p = kBoxFirst; p <= LeftPos; ++p) {
    const TStyleValue& v = box[At(p)];
    int32_t& out = m[At(p)];
    int32_t base = (p == Height || p == TopPos) ? baseHeight : baseWidth;
    switch (p) {
      case BackgroundColor:
      case BorderColor: {
        uint32_t c = kNoColor;
        if (v.IsInt()) c = v.AsColor();
        else if (v.IsText()) ParseColor(v.AsText(), false, c);
        out = static_cast<int32_t>(c);
        break;
      }
      case MarginTop:
      case MarginBottom: break;  // ConvertBlockMargins
      case MarginRight:
      case MarginLeft:
        if (v.IsTextEqual("auto")) {
          out = Auto;
          ++autoCount;
        } else if (v.IsText()) {
          out = Length(v, base, em, ex, 0);
        } else if (v.IsInt()) {
          out = v.AsInt() == IntNull ? 0 : v.AsInt();
        } else {
          out = 0;
        }
        break;
      case BorderTopWidth:
      case BorderRightWidth:
      case BorderBottomWidth:
      case BorderLeftWidth: {
        const TStyleValue& style = box[At(p + 8)];
        if (!style.IsInt() || style.AsInt() == 0) out = 0;
        else if (v.IsTextEqual("thin")) out = 2;
        else if (v.IsTextEqual("medium")) out = 4;
        else if (v.IsTextEqual("thick")) out = 6;
        else if (v.IsText()) out = Length(v, base, em, ex, 4);
        else if (v.IsInt()) out = v.AsInt() == IntNull ? 4 : v.AsInt();
        break;  // empty: unchanged
      }
      case Width:
      case TopPos:
      case BottomPos:
      case RightPos:
      case LeftPos:
        out = v.IsText() ? Length(v, base, em, ex, Auto) : Auto;
        if (p == Width && out == Auto) ++autoCount;
        break;
      default:  // paddings, height, border colours and styles
        if (v.IsText()) {
          out = Length(v, base, em, ex, 0);
          if (p == Height && v.AsText().find('%') != std::string::npos) {
            int64_t h = int64_t{out} - m[At(BorderTopWidth)] - m[At(BorderBottomWidth)] - m[At(PaddingTop)] -
                        m[At(PaddingBottom)];
            out = RoundSaturated(static_cast<double>(h));
          }
        } else if (v.IsInt()) {
          out = v.AsInt() == IntNull ? 0 : v.AsInt();
        } else {
          out = 0;
        }
        break;
    }
  }
}

void ConvertBlockMargins(const TBoxArray& box, int32_t base, int32_t em, int32_t ex, int32_t& top, int32_t& bottom,
                         bool& topAuto, bool& bottomAuto) {
  auto one = [&](const TStyleValue& v, bool& flag) -> int32_t {
    flag = false;
    if (v.IsText()) return Length(v, base, em, ex, 0);
    if (!v.IsInt() || v.AsInt() == IntNull) return 0;
    if (v.AsInt() == AutoParagraph) {
      flag = true;
      return 14;
    }
    return v.AsInt();
  };
  top = one(box[At(MarginTop)], topAuto);
  bottom = one(box[At(MarginBottom)], bottomAuto);
}

void ConvertPaddings(const TBoxArray& box, int32_t em, int32_t ex, std::array<int32_t, 4>& out) {
  for (int i = 0; i < 4; ++i) {
    const TStyleValue& v = box[At(PaddingTop + i)];
    if (v.IsText()) out[i] = LengthToPixels(v.AsText(), false, -100, em, ex, -1);
    else if (v.IsInt() && v.AsInt() != IntNull) out[i] = v.AsInt();
    else out[i] = -1;
  }
}

void ConvertObjectMargins(const TBoxArray& box, int32_t baseWidth, int32_t baseHeight, int32_t em, int32_t ex,
                          TMarginArray& m) {
  for (int p = MarginTop; p <= MarginLeft; ++p) {
    const TStyleValue& v = box[At(p)];
    m[At(p)] = v.IsText() ? Length(v, baseWidth, em, ex, 0) : IntNull;
  }
  TMarginArray full = m;
  int autoCount;
  ConvertMargins(box, baseWidth, baseHeight, em, ex, full, autoCount);
  for (int p = BorderTopWidth; p <= BorderLeftWidth; ++p) m[At(p)] = full[At(p)];
  for (int p : {Width, Height}) {
    const TStyleValue& v = box[At(p)];
    m[At(p)] = v.IsText() ? Length(v, baseWidth, em, ex, Auto) : IntNull;
  }
}

int AlignmentFromString(std::string_view word) {
  std::string w = LowerCase(word);
  if (w == "top") return 1;
  if (w == "middle" || w == "absmiddle" || w == "center") return 2;
  if (w == "baseline") return 3;
  if (w == "bottom") return 4;
  if (w == "left") return 5;
  if (w == "right") return 6;
  if (w == "justify") return 7;
  return 0;
}

int BorderStyleCode(std::string_view text) {
  // clang-format off
  static const char* const kStyles[] = {"none",   "solid", "inset",  "outset", "groove",
                                        "ridge",  "dashed", "dotted", "double"};
  // clang-format on
  for (int i = 0; i < 9; ++i)
    if (text == kStyles[i]) return i;
  return 0;
}

std::string UrlFromValue(const TStyleValue& value) {
  if (!value.IsText()) return {};
  const std::string& t = value.AsText();
  std::size_t at = t.find("url(");
  if (at == std::string::npos) return {};
  std::string s = t.substr(at + 4);
  std::size_t close = s.find(')');
  if (close != std::string::npos) s.erase(close);
  if (s.size() > 2 && (s[0] == '"' || s[0] == '\'')) s = s.substr(1, s.size() - 2);
  return s;
}

}  // namespace htmlengine::StyleUn
