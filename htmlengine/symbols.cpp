/*
 * Turns upper-case tag and attribute names into symbols, and tag symbols back into lower-case
 * names. Constant tables hold the pairs; a hashed index over the tag table and another over the
 * attribute table serve the name look-ups, while the symbol look-ups scan the short tag tables
 * directly. End symbols sit in a table of their own that matches the head of the tag table by
 * position, so the two must be changed together.
 */
#include "htmlengine/symbols.h"
#include "base/ascii_case.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstddef>
#include <string_view>

namespace htmlengine::ReadHTML {
namespace {

struct TagEntry {
  const char* name;
  Symbol start;
};

// Look-up order matters: the first equal entry wins. Only the first
// kTagsWithEnd entries have end symbols.
// clang-format off
constexpr TagEntry kTags[] = {
    {"HTML", 0},      {"TITLE", 1},     {"BODY", 2},      {"HEAD", 3},
    {"B", 6},         {"I", 8},         {"H", 15},        {"EM", 17},
    {"STRONG", 19},   {"U", 21},        {"CITE", 24},     {"VAR", 25},
    {"TT", 29},       {"CODE", 30},     {"KBD", 31},      {"SAMP", 32},
    {"OL", 37},       {"UL", 40},       {"DIR", 42},      {"MENU", 44},
    {"DL", 46},       {"A", 60},        {"ADDRESS", 50},  {"BLOCKQUOTE", 52},
    {"PRE", 54},      {"CENTER", 57},   {"TABLE", 75},    {"TD", 77},
    {"TH", 81},       {"CAPTION", 90},  {"FORM", 99},     {"TEXTAREA", 106},
    {"SELECT", 110},  {"OPTION", 112},  {"FONT", 116},    {"SUB", 122},
    {"SUP", 124},     {"BIG", 128},     {"SMALL", 130},   {"P", 4},
    {"MAP", 133},     {"FRAMESET", 142}, {"NOFRAMES", 146}, {"SCRIPT", 153},
    {"DIV", 156},     {"S", 158},       {"STRIKE", 160},  {"TR", 79},
    {"NOBR", 178},    {"STYLE", 183},   {"SPAN", 185},    {"COLGROUP", 199},
    {"LABEL", 206},   {"THEAD", 208},   {"TBODY", 209},   {"TFOOT", 210},
    {"OBJECT", 214},  {"LI", 39},       {"BR", 14},       {"HR", 23},
    {"DD", 48},       {"DT", 49},       {"IMG", 56},      {"BASE", 28},
    {"BUTTON", 93},   {"INPUT", 94},    {"SELECTED", 114}, {"BASEFONT", 120},
    {"AREA", 135},    {"FRAME", 144},   {"PAGE", 150},    {"BGSOUND", 165},
    {"WRAP", 168},    {"META", 170},    {"PANEL", 177},   {"WBR", 180},
    {"LINK", 72},     {"COL", 198},     {"PARAM", 216},   {"READONLY", 217},
};
// clang-format on
static_assert(std::size(kTags) == 80);

// clang-format off
constexpr Symbol kEndSymbols[] = {
    10, 11, 12, 13, 7, 9, 16, 18, 20, 22, 26, 27, 33, 34, 35, 36, 38, 41, 43,
    45, 47, 61, 51, 53, 55, 58, 76, 78, 82, 91, 100, 107, 111, 113, 117, 123,
    125, 129, 131, 5, 134, 143, 147, 154, 157, 159, 161, 80, 179, 184, 186,
    200, 207, 211, 212, 213, 215,
};
// clang-format on
constexpr std::size_t kTagsWithEnd = std::size(kEndSymbols);
// The pairing is by position: kTags[39] is P, and kEndSymbols[39] is 5, its end symbol. OBJECT at
// 56 is the last tag with an end. A new tag with an end goes in before LI, with its end symbol at
// the same place in kEndSymbols; one without goes after.
static_assert(kTagsWithEnd == 57);

struct AttributeEntry {
  const char* name;
  Symbol sy;
};

// clang-format off
constexpr AttributeEntry kAttributes[] = {
    {"HREF", 62},        {"NAME", 63},        {"SRC", 64},          {"ALT", 65},
    {"ALIGN", 66},       {"TEXT", 70},        {"BGCOLOR", 73},      {"LINK", 72},
    {"BACKGROUND", 74},  {"COLSPAN", 83},     {"ROWSPAN", 84},      {"BORDER", 85},
    {"CELLPADDING", 86}, {"CELLSPACING", 87}, {"VALIGN", 88},       {"WIDTH", 89},
    {"START", 92},       {"VALUE", 95},       {"TYPE", 96},         {"CHECKBOX", 97},
    {"RADIO", 98},       {"METHOD", 101},     {"ACTION", 102},      {"CHECKED", 103},
    {"SIZE", 104},       {"MAXLENGTH", 105},  {"COLS", 108},        {"ROWS", 109},
    {"MULTIPLE", 115},   {"VALUE", 95},       {"SELECTED", 114},    {"FACE", 119},
    {"COLOR", 118},      {"TRANSP", 121},     {"CLEAR", 126},       {"ISMAP", 127},
    {"BORDERCOLOR", 132}, {"USEMAP", 139},    {"SHAPE", 136},       {"COORDS", 137},
    {"NOHREF", 138},     {"HEIGHT", 140},     {"PLAIN", 141},       {"TARGET", 145},
    {"NORESIZE", 148},   {"SCROLLING", 149},  {"HSPACE", 151},      {"LANGUAGE", 155},
    {"FRAMEBORDER", 162}, {"MARGINWIDTH", 163}, {"MARGINHEIGHT", 164}, {"LOOP", 166},
    {"ONCLICK", 167},    {"WRAP", 168},       {"NOSHADE", 169},     {"HTTP-EQUIV", 171},
    {"CONTENT", 172},    {"ENCTYPE", 173},    {"VLINK", 174},       {"OLINK", 175},
    {"ACTIVE", 176},     {"VSPACE", 152},     {"CLASS", 181},       {"ID", 182},
    {"STYLE", 183},      {"REL", 188},        {"REV", 189},         {"NOWRAP", 190},
    {"BORDERCOLORLIGHT", 191}, {"BORDERCOLORDARK", 192}, {"CHARSET", 193}, {"RATIO", 194},
    {"TITLE", 1},        {"ONFOCUS", 195},    {"ONBLUR", 196},      {"ONCHANGE", 197},
    {"SPAN", 185},       {"TABINDEX", 201},   {"BGPROPERTIES", 202}, {"DISABLED", 203},
    {"TOPMARGIN", 204},  {"LEFTMARGIN", 205}, {"LABEL", 206},       {"READONLY", 217},
};
// clang-format on
static_assert(std::size(kAttributes) == 84);

std::string Lower(const char* s) { return lower_copy(s); }

// Name to the index of its first entry: the tokenizer looks up every tag
// and attribute it reads, so an open table of short probes with a cheap
// hash of the name.
class NameIndex {
 public:
  template <class Entry, std::size_t N>
  explicit NameIndex(const Entry (&table)[N]) {
    // At most a quarter of the slots are ever filled (84 attributes need 336), so probes stay
    // short and there is always an empty slot to end the loops here and in Find.
    static_assert(N * 4 <= kSlots);
    for (std::size_t i = 0; i < N; ++i) {
      std::string_view name = table[i].name;
      std::size_t k = Hash(name) & (kSlots - 1);
      while (slots_[k].index >= 0 && slots_[k].name != name) k = (k + 1) & (kSlots - 1);
      // A name already present keeps its first index. VALUE stands at 17 and 29 in the attribute
      // table; the second one meets the filled slot and is dropped.
      if (slots_[k].index < 0) slots_[k] = {name, static_cast<int>(i)};
    }
  }
  // An empty slot carries index -1, which doubles as the answer for an unknown name. The
  // comparison is exact, so the name must already be in upper case.
  int Find(std::string_view name) const {
    for (std::size_t k = Hash(name) & (kSlots - 1);; k = (k + 1) & (kSlots - 1)) {
      const Slot& s = slots_[k];
      if (s.index < 0 || s.name == name) return s.index;
    }
  }

 private:
  // Must stay a power of two: masking with kSlots - 1 stands in for the remainder and wraps a
  // probe from the last slot to the first.
  static constexpr std::size_t kSlots = 1024;
  static uint32_t Hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Only the low ten bits choose a slot, so the high bits are folded into them.
    return h ^ (h >> 15);
  }
  struct Slot {
    // Views the string literal in the constant table, which lives as long as the program.
    std::string_view name;
    int index = -1;
  };
  std::array<Slot, kSlots> slots_{};
};

int TagIndex(const std::string& upperName) {
  // Built on the first call and kept for the later ones.
  static const NameIndex index(kTags);
  return index.Find(upperName);
}

}  // namespace

Symbol TagSymbol(const std::string& upperName) {
  int i = TagIndex(upperName);
  // Zero cannot mean "unknown" here, since it is the symbol of HTML.
  if (i < 0) return OtherSy;
  return kTags[i].start;
}

Symbol EndTagSymbol(const std::string& upperName) {
  int i = TagIndex(upperName);
  // BR, at index 58, is a known tag but lies past the paired part, so its end tag gives OtherSy.
  if (i < 0 || static_cast<std::size_t>(i) >= kTagsWithEnd) return OtherSy;
  return kEndSymbols[i];
}

// Tags and attributes share some numbers: STYLE gives 183 here and in TagSymbol, TITLE gives 1 in
// both. The symbol alone does not tell which table it came from.
Symbol AttributeSymbol(const std::string& upperName) {
  static const NameIndex index(kAttributes);
  int i = index.Find(upperName);
  return i < 0 ? Symbol{OtherAttribute} : kAttributes[i].sy;
}

// Searches tags only, so a symbol that belongs just to an attribute, such as 62, gives an empty
// string. Symbol 15 gives "h", without a heading level.
std::string StartSymbolName(Symbol sy) {
  for (const auto& t : kTags)
    if (t.start == sy) return Lower(t.name);
  return {};
}

std::string EndSymbolName(Symbol sy) {
  for (std::size_t i = 0; i < kTagsWithEnd; ++i)
    if (kEndSymbols[i] == sy) return Lower(kTags[i].name);
  return {};
}

// 0 can mean "none" because no entry of kEndSymbols is 0. For example 4 (P) gives 5, while 39 (LI)
// gives 0.
Symbol EndSymbolOf(Symbol startSy) {
  for (std::size_t i = 0; i < kTagsWithEnd; ++i)
    if (kTags[i].start == startSy) return kEndSymbols[i];
  return 0;
}

}  // namespace htmlengine::ReadHTML
