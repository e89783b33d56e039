/*
 * Converts colour text by trying a name table first and then a notation parser, rgb or hex.
 * ParseColor trims and lower-cases the text, asks a one-entry memory of the last success, and only
 * then does the lookup or the parsing. The name map is built from the constant table on first use
 * and kept for the life of the process. The helpers report failure by returning false, and the
 * caller's colour is written only when a conversion succeeds.
 */
#include "htmlengine/colors.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "htmlengine/engine_platform.h"
#include "htmlengine/text_compare.h"

namespace htmlengine::StyleUn {
namespace {

struct NamedColor {
  const char* name;
  uint32_t value;  // 0xRRGGBB, or a reserved value when flagged below
  bool raw;        // value is already a colour reference
};

// The index sits in the low bits under the system-colour flag, so such an entry must be marked
// raw: swapping its bytes as for 0xRRGGBB would lose the flag.
constexpr uint32_t Sys(int index) { return kSystemColorBit | static_cast<uint32_t>(index); }

// clang-format off
constexpr NamedColor kColors[] = {
    {"transparent", kNoColor, true},
    // HTML 4
    {"black", 0x000000, false}, {"maroon", 0x800000, false}, {"green", 0x008000, false},
    {"olive", 0x808000, false}, {"navy", 0x000080, false}, {"purple", 0x800080, false},
    {"teal", 0x008080, false}, {"gray", 0x808080, false}, {"silver", 0xC0C0C0, false},
    {"red", 0xFF0000, false}, {"lime", 0x00FF00, false}, {"yellow", 0xFFFF00, false},
    {"blue", 0x0000FF, false}, {"fuchsia", 0xFF00FF, false}, {"aqua", 0x00FFFF, false},
    {"white", 0xFFFFFF, false},
    // The further CSS 3 keywords
    {"aliceblue", 0xF0F8FF, false}, {"antiquewhite", 0xFAEBD7, false},
    {"aquamarine", 0x7FFFD4, false}, {"azure", 0xF0FFFF, false}, {"beige", 0xF5F5DC, false},
    {"bisque", 0xFFE4C4, false}, {"blanchedalmond", 0xFFEBCD, false},
    {"blueviolet", 0x8A2BE2, false}, {"brown", 0xA52A2A, false}, {"burlywood", 0xDEB887, false},
    {"cadetblue", 0x5F9EA0, false}, {"chartreuse", 0x7FFF00, false},
    {"chocolate", 0xD2691E, false}, {"coral", 0xFF7F50, false},
    {"cornflowerblue", 0x6495ED, false}, {"cornsilk", 0xFFF8DC, false},
    {"crimson", 0xDC143C, false}, {"cyan", 0x00FFFF, false}, {"darkblue", 0x00008B, false},
    {"darkcyan", 0x008B8B, false}, {"darkgoldenrod", 0xB8860B, false},
    {"darkgray", 0xA9A9A9, false}, {"darkgreen", 0x006400, false},
    {"darkkhaki", 0xBDB76B, false}, {"darkmagenta", 0x8B008B, false},
    {"darkolivegreen", 0x556B2F, false}, {"darkorange", 0xFF8C00, false},
    {"darkorchid", 0x9932CC, false}, {"darkred", 0x8B0000, false},
    {"darksalmon", 0xE9967A, false}, {"darkseagreen", 0x8FBC8F, false},
    {"darkslateblue", 0x483D8B, false}, {"darkslategray", 0x2F4F4F, false},
    {"darkturquoise", 0x00CED1, false}, {"darkviolet", 0x9400D3, false},
    {"deeppink", 0xFF1493, false}, {"deepskyblue", 0x00BFFF, false},
    {"dimgray", 0x696969, false}, {"dodgerblue", 0x1E90FF, false},
    {"firebrick", 0xB22222, false}, {"floralwhite", 0xFFFAF0, false},
    {"forestgreen", 0x228B22, false}, {"gainsboro", 0xDCDCDC, false},
    {"ghostwhite", 0xF8F8FF, false}, {"gold", 0xFFD700, false}, {"goldenrod", 0xDAA520, false},
    {"greenyellow", 0xADFF2F, false}, {"honeydew", 0xF0FFF0, false},
    {"hotpink", 0xFF69B4, false}, {"indianred", 0xCD5C5C, false}, {"indigo", 0x4B0082, false},
    {"ivory", 0xFFFFF0, false}, {"khaki", 0xF0E68C, false}, {"lavender", 0xE6E6FA, false},
    {"lavenderblush", 0xFFF0F5, false}, {"lawngreen", 0x7CFC00, false},
    {"lemonchiffon", 0xFFFACD, false}, {"lightblue", 0xADD8E6, false},
    {"lightcoral", 0xF08080, false}, {"lightcyan", 0xE0FFFF, false},
    {"lightgoldenrodyellow", 0xFAFAD2, false}, {"lightgray", 0xD3D3D3, false},
    {"lightgreen", 0x90EE90, false}, {"lightpink", 0xFFB6C1, false},
    {"lightsalmon", 0xFFA07A, false}, {"lightseagreen", 0x20B2AA, false},
    {"lightskyblue", 0x87CEFA, false}, {"lightslategray", 0x778899, false},
    {"lightsteelblue", 0xB0C4DE, false}, {"lightyellow", 0xFFFFE0, false},
    {"limegreen", 0x32CD32, false}, {"linen", 0xFAF0E6, false}, {"magenta", 0xFF00FF, false},
    {"mediumaquamarine", 0x66CDAA, false}, {"mediumblue", 0x0000CD, false},
    {"mediumorchid", 0xBA55D3, false}, {"mediumpurple", 0x9370DB, false},
    {"mediumseagreen", 0x3CB371, false}, {"mediumslateblue", 0x7B68EE, false},
    {"mediumspringgreen", 0x00FA9A, false}, {"mediumturquoise", 0x48D1CC, false},
    {"mediumvioletred", 0xC71585, false}, {"midnightblue", 0x191970, false},
    {"mintcream", 0xF5FFFA, false}, {"mistyrose", 0xFFE4E1, false},
    {"moccasin", 0xFFE4B5, false}, {"navajowhite", 0xFFDEAD, false},
    {"oldlace", 0xFDF5E6, false}, {"olivedrab", 0x6B8E23, false}, {"orange", 0xFFA500, false},
    {"orangered", 0xFF4500, false}, {"orchid", 0xDA70D6, false},
    {"palegoldenrod", 0xEEE8AA, false}, {"palegreen", 0x98FB98, false},
    {"paleturquoise", 0xAFEEEE, false}, {"palevioletred", 0xDB7093, false},
    {"papayawhip", 0xFFEFD5, false}, {"peachpuff", 0xFFDAB9, false}, {"peru", 0xCD853F, false},
    {"pink", 0xFFC0CB, false}, {"plum", 0xDDA0DD, false}, {"powderblue", 0xB0E0E6, false},
    {"rosybrown", 0xBC8F8F, false}, {"royalblue", 0x4169E1, false},
    {"saddlebrown", 0x8B4513, false}, {"salmon", 0xFA8072, false},
    {"sandybrown", 0xF4A460, false}, {"seagreen", 0x2E8B57, false},
    {"seashell", 0xFFF5EE, false}, {"sienna", 0xA0522D, false}, {"skyblue", 0x87CEEB, false},
    {"slateblue", 0x6A5ACD, false}, {"slategray", 0x708090, false}, {"snow", 0xFFFAFA, false},
    {"springgreen", 0x00FF7F, false}, {"steelblue", 0x4682B4, false}, {"tan", 0xD2B48C, false},
    {"thistle", 0xD8BFD8, false}, {"tomato", 0xFF6347, false}, {"turquoise", 0x40E0D0, false},
    {"violet", 0xEE82EE, false}, {"wheat", 0xF5DEB3, false}, {"whitesmoke", 0xF5F5F5, false},
    {"yellowgreen", 0x9ACD32, false},
    // Other spellings
    {"grey", 0x808080, false}, {"darkgrey", 0xA9A9A9, false},
    {"darkslategrey", 0x2F4F4F, false}, {"dimgrey", 0x696969, false},
    {"lightgrey", 0xD3D3D3, false}, {"lightslategrey", 0x778899, false},
    {"slategrey", 0x708090, false},
    // System colours
    {"scrollbar", Sys(0), true}, {"background", Sys(1), true},
    {"activecaption", Sys(2), true}, {"inactivecaption", Sys(3), true},
    {"menu", Sys(4), true}, {"window", Sys(5), true}, {"windowframe", Sys(6), true},
    {"menutext", Sys(7), true}, {"windowtext", Sys(8), true}, {"captiontext", Sys(9), true},
    {"activeborder", Sys(10), true}, {"inactiveborder", Sys(11), true},
    {"appworkSpace", Sys(12), true}, {"highlight", Sys(13), true},
    {"highlighttext", Sys(14), true}, {"buttonface", Sys(15), true},
    {"threedface", Sys(15), true}, {"buttonshadow", Sys(16), true},
    {"threedshadow", Sys(16), true}, {"graytext", Sys(17), true},
    {"buttontext", Sys(18), true}, {"inactivecaptiontext", Sys(19), true},
    {"buttonhighlight", Sys(20), true}, {"threedlightshadow", Sys(20), true},
    {"threeddarkshadow", Sys(21), true}, {"threedhighlight", Sys(22), true},
    {"infotext", Sys(23), true}, {"infobackground", Sys(24), true},
};
// clang-format on
static_assert(std::size(kColors) == 176);

// Puts red lowest, the reverse of the 0xRRGGBB order in the table. Each argument must already be
// within 0 to 255, or it would spill into its neighbour.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Built once, on the first call, and handed out by reference. Lookups come with lower-cased text,
// so the comparator has to ignore case for an entry such as "appworkSpace" to be found.
const std::map<std::string, uint32_t, AsciiCaseLess>& ColorNames() {
  static const auto names = [] {
    std::map<std::string, uint32_t, AsciiCaseLess> m;
    // Raw values go in unchanged, the others with red and blue swapped: darkorange, 0xFF8C00, is
    // stored as 0x008CFF. With two equal names emplace would keep the first.
    for (const auto& c : kColors)
      m.emplace(c.name, c.raw ? c.value : Rgb(c.value >> 16, (c.value >> 8) & 0xFF, c.value & 0xFF));
    return m;
  }();
  return names;
}

// The last successful conversion: the normalised text, the two settings that can alter its result,
// and the colour. All three inputs must match before the colour is reused.
struct Memory {
  std::string text;
  bool hashRequired;
  uint32_t paletteFlag;
  uint32_t color;
};
// Empty until the first success. ParseColor reads and replaces it without a lock, so calls must
// not overlap.
std::optional<Memory> memory;

// Accepts a number only when the whole text is used up, so "12px" fails. The plus sign is removed
// by hand because from_chars takes a minus but no plus. An empty text or a number too large for
// the type fails too.
bool ParseInt(std::string_view s, long long& v) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// The same rules for a real number. from_chars also reads "inf" and "nan" here, which Component
// has to cope with.
bool ParseReal(std::string_view s, double& v) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Gives one colour part in the range 0 to 255 and has no failure result: text that is not a number
// counts as 0. A part with a percent sign is scaled, "20%" becoming 51; without one it must be a
// whole number.
uint32_t Component(std::string_view c) {
  std::string t = Trim(c);
  double value = 0;
  if (t.find('%') != std::string::npos) {
    std::string n;
    for (char ch : t)
      if (ch != '%') n += ch;
    double p;
    // Rounding matters: 100 * 2.55 comes out slightly below 255 in binary floating point, and the
    // cast at the end would cut it to 254.
    if (ParseReal(Trim(n), p)) value = std::round(p * 2.55);
  } else {
    long long i;
    if (ParseInt(t, i)) value = static_cast<double>(i);
  }
  // Written as a negated test so that NaN, which fails every comparison, also gives 0. Together
  // with the upper limit below it keeps the cast within range.
  if (!(value > 0)) return 0;
  return value > 255 ? 255 : static_cast<uint32_t>(value);
}

// The caller must have found "rgb" in the text already, since the result of that search is used
// unchecked. Missing parentheses fail, but missing parts count as 0: "rgb(10)" gives red 10 with
// green and blue 0.
bool ParseRgb(const std::string& s, uint32_t& color) {
  std::size_t at = s.find("rgb");
  std::size_t open = s.find('(', at + 3);
  if (open == std::string::npos) return false;
  std::size_t close = s.find(')', open + 1);
  if (close == std::string::npos) return false;
  std::string inner = s.substr(open + 1, close - open - 1);
  std::size_t c1 = inner.find(',');
  std::size_t c2 = c1 == std::string::npos ? std::string::npos : inner.find(',', c1 + 1);
  std::string_view in(inner);
  std::string_view r = in.substr(0, c1);
  // With no second comma c2 is npos and the length becomes huge; substr cuts it at the end, so
  // "rgb(1,2)" still yields "2" for green.
  std::string_view g = c1 == std::string::npos ? std::string_view() : in.substr(c1 + 1, c2 - c1 - 1);
  std::string_view b = c2 == std::string::npos ? std::string_view() : in.substr(c2 + 1);
  color = Rgb(Component(r), Component(g), Component(b));
  return true;
}

bool ParseHex(const std::string& s, bool hashRequired, uint32_t& color) {
  // Takes the text after the last "#". Without any, the whole text is tried as digits, unless the
  // caller insists on the sign.
  std::size_t hash = s.rfind('#');
  if (hash == std::string::npos && hashRequired) return false;
  std::string rest = Trim(hash == std::string::npos ? s : s.substr(hash + 1));
  // Short forms have each digit doubled: "f80" becomes "ff8800" and ends as 0x0088FF before the
  // palette flag. Four or more digits are read as they stand.
  if (rest.size() >= 1 && rest.size() <= 3) {
    std::string doubled;
    for (char c : rest) doubled += {c, c};
    rest = doubled;
  }
  // Eight hex digits are the most that fit in 32 bits. Of those the top two are masked out below,
  // so "80ff0000" gives the same colour as "ff0000".
  if (rest.empty() || rest.size() > 8) return false;
  uint32_t v = 0;
  auto r = std::from_chars(rest.data(), rest.data() + rest.size(), v, 16);
  if (r.ec != std::errc() || r.ptr != rest.data() + rest.size()) return false;
  // The flag is added after the three bytes are placed, so the result depends on the screen as
  // well as the text. That is why the memory in ParseColor keeps the flag.
  color = Rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) | ScreenFacts().paletteFlag;
  return true;
}

}  // namespace

bool ParseColor(std::string_view text, bool hashRequired, uint32_t& color) {
  if (text.empty()) return false;
  // Done before the memory is asked, so " Red " and "red" share one entry and the parsers need to
  // know lower case only.
  std::string s = LowerCase(Trim(text));
  // The memory is keyed on the flag too: a bare hex text that converted
  // without "#" must still fail where "#" is required.
  uint32_t palette = ScreenFacts().paletteFlag;
  if (memory && memory->text == s && memory->hashRequired == hashRequired && memory->paletteFlag == palette) {
    color = memory->color;
    return true;
  }
  uint32_t c;
  bool ok = false;
  // Text that is plainly hex or rgb notation skips the map lookup. Everything else is tried as a
  // name, whatever hashRequired says.
  bool name = (s.empty() || s[0] != '#') && s.find("rgb(") == std::string::npos;
  if (name) {
    auto it = ColorNames().find(s);
    if (it != ColorNames().end()) {
      c = it->second;
      ok = true;
    }
  }
  // A failed name lookup ends up here too, which is how bare "ff0000" reaches ParseHex and "rgb
  // (1, 2, 3)", with a blank before the parenthesis, reaches ParseRgb.
  if (!ok) {
    if (s.find("rgb") != std::string::npos) ok = ParseRgb(s, c);
    else ok = ParseHex(s, hashRequired, c);
  }
  if (!ok) return false;
  // Only successes are remembered; a failing text leaves the former entry in place and is parsed
  // again next time.
  memory = Memory{s, hashRequired, palette, c};
  color = c;
  return true;
}

}  // namespace htmlengine::StyleUn
