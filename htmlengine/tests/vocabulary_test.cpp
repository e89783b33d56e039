// Symbols, entities, character-set names and the parser's element sets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "htmlengine/charsets.h"
#include "htmlengine/entities.h"
#include "htmlengine/symbols.h"
#include "htmlengine/term_sets.h"
#include "htmlengine/text_compare.h"

using namespace htmlengine;
using namespace htmlengine::ReadHTML;

// Checks the look-up tables in two ways: fixed rows pin down chosen names and numbers, and sweeps
// over all 256 symbol numbers or the whole entity list check that the tables agree with each
// other. Tag look-ups take upper-case names while the reverse look-ups give lower-case ones, so
// round trips pass through UpperCase. The element sets are compared with range lists written as
// text, which InRanges reads. The tests share no state and can run in any order.
TEST(Vocabulary, TagAndAttributeLookups) {
  struct Row {
    const char* name;
    // Expected answers of the three look-ups for one name. A miss is OtherSy for start and end
    // tags but OtherAttribute for attributes, so VALUE gives OtherSy twice and then ValueSy.
    Symbol start, end, attribute;
  };
  // clang-format off
  const Row rows[] = {
      {"HTML",       HtmlSy,     HtmlEndSy,     OtherAttribute},
      {"TITLE",      TitleSy,    TitleEndSy,    TitleSy},
      {"P",          PSy,        PEndSy,        OtherAttribute},
      {"CITE",       CiteSy,     CiteEndSy,     OtherAttribute},
      {"VAR",        VarSy,      VarEndSy,      OtherAttribute},
      {"TT",         TTSy,       TTEndSy,       OtherAttribute},
      {"SAMP",       SampSy,     SampEndSy,     OtherAttribute},
      {"TD",         TDSy,       TDEndSy,       OtherAttribute},
      {"TR",         TRSy,       TREndSy,       OtherAttribute},
      {"TH",         THSy,       THEndSy,       OtherAttribute},
      {"THEAD",      THeadSy,    THeadEndSy,    OtherAttribute},
      {"TFOOT",      TFootSy,    TFootEndSy,    OtherAttribute},
      {"OBJECT",     ObjectSy,   ObjectEndSy,   OtherAttribute},
      // Tags without an end symbol.
      {"LI",         LISy,       OtherSy,       OtherAttribute},
      {"BR",         BRSy,       OtherSy,       OtherAttribute},
      {"HR",         HRSy,       OtherSy,       OtherAttribute},
      {"IMG",        ImageSy,    OtherSy,       OtherAttribute},
      // Names that are both a tag and an attribute share the symbol.
      {"READONLY",   ReadonlySy, OtherSy,       ReadonlySy},
      {"LINK",       LinkSy,     OtherSy,       LinkSy},
      {"STYLE",      StyleSy,    StyleEndSy,    StyleSy},
      // Attributes only, an unknown name, and a name not in upper case.
      {"VALUE",      OtherSy,    OtherSy,       ValueSy},
      {"HTTP-EQUIV", OtherSy,    OtherSy,       HttpEqSy},
      {"XBLINK",     OtherSy,    OtherSy,       OtherAttribute},
      {"p",          OtherSy,    OtherSy,       OtherAttribute},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // As numbers, so that a failure shows them.
    EXPECT_EQ(+TagSymbol(r.name), +r.start);
    EXPECT_EQ(+EndTagSymbol(r.name), +r.end);
    EXPECT_EQ(+AttributeSymbol(r.name), +r.attribute);
  }
}

TEST(Vocabulary, NamesOfSymbols) {
  EXPECT_EQ(StartSymbolName(BSy), "b");
  EXPECT_EQ(EndSymbolName(BEndSy), "b");
  EXPECT_EQ(EndSymbolName(PEndSy), "p");
  EXPECT_EQ(StartSymbolName(HeadingSy), "h");
  EXPECT_EQ(StartSymbolName(OtherSy), "");
  EXPECT_EQ(EndSymbolName(LISy), "");
  EXPECT_EQ(EndSymbolOf(ULSy), ULEndSy);
  // No end symbol is 0 here, whereas EndTagSymbol reports the same lack for "LI" as OtherSy.
  EXPECT_EQ(EndSymbolOf(LISy), 0);
  EXPECT_EQ(EndSymbolOf(TBodySy), TBodyEndSy);
  // Every named symbol leads back to itself; every end symbol to its tag.
  for (int s = 0; s < 256; ++s) {
    std::string name = StartSymbolName(static_cast<Symbol>(s));
    // Numbers without a name, OtherSy among them, have nothing to look up again.
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(TagSymbol(UpperCase(name)), s);
    // Symbols such as LISy have no end symbol, so only those with one are followed to the end name
    // and back.
    if (Symbol end = EndSymbolOf(static_cast<Symbol>(s)); end != 0) {
      EXPECT_EQ(EndSymbolName(end), name);
      EXPECT_EQ(EndTagSymbol(UpperCase(name)), end);
    }
  }
}

TEST(Vocabulary, Entities) {
  // clang-format off
  struct Row {
    const char* name;
    bool found;
    // Names are case-sensitive: "Alpha" is 913, "alpha" is 945 and "Amp" is unknown. The code is
    // compared only for names that are found.
    uint16_t code;
  } rows[] = {{"apos", true, 8217}, {"amp", true, 38},    {"nbsp", true, 160},
              {"euro", true, 8364}, {"Alpha", true, 913}, {"alpha", true, 945},
              {"Amp", false, 0},    {"yuml", true, 255},  {"Yuml", true, 376},
              {"zwj", true, 8205},  {"", false, 0},       {"ampx", false, 0}};
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    uint16_t code = 0;
    EXPECT_EQ(FindEntity(r.name, code), r.found);
    if (r.found) {
      EXPECT_EQ(code, r.code);
    }
  }
  const auto& list = EntityList();
  ASSERT_EQ(list.Count(), 253);
  // One ordinal order: bisection finds every entry at its own place.
  for (int i = 0; i < list.Count(); ++i) {
    if (i > 0) {
      // Strictly less, so a duplicate name fails as well as a misplaced one; with a duplicate,
      // bisection could stop at either copy.
      EXPECT_LT(CompareOrdinal(list.Strings(i - 1), list.Strings(i)), 0);
    }
    // No entry has index -1, so a Find that leaves the index unset fails the comparison below.
    int at = -1;
    EXPECT_TRUE(list.Find(list.Strings(i), at));
    EXPECT_EQ(at, i);
  }
}

TEST(Vocabulary, CharsetNames) {
  // clang-format off
  struct Row {
    const char* value;
    bool found;
    int charset;
  } rows[] = {
      {"iso-8859-1", true, 0},    {"ISO-8859-15", true, 0},   {"windows-1250", true, 238},
      {"iso-8859-2", true, kIso8859_2Charset},   {"text/html; charset=koi8-r", true, 204},
      {"Shift_JIS", true, 128},   {"x-sjis", true, 128},      {"big5", true, 136},
      {"windows-1257", true, 186}, {"utf-8", false, -1},      {"", false, -1},
      // Names ending in a digit do not match inside a longer number.
      {"iso-8859-13", true, 186}, {"iso-8859-14", false, -1}, {"iso-8859-16", false, -1},
      {"iso-8859-1, iso-8859-16", true, 0},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    // Rows that are not found expect -1, which shows that a failed look-up leaves the caller's
    // value alone.
    int cs = -1;
    bool converted = false;
    EXPECT_EQ(TranslateCharset(r.value, cs, [&] { converted = true; }), r.found);
    EXPECT_EQ(cs, r.charset);
    EXPECT_FALSE(converted);
  }
  int cs = -1;
  bool converted = false;
  // EUC-JP gives the same 128 as Shift_JIS, so the callback is what tells them apart: it must run
  // here and for none of the rows above.
  EXPECT_TRUE(TranslateCharset("EUC-JP", cs, [&] { converted = true; }));
  EXPECT_EQ(cs, 128);
  EXPECT_TRUE(converted);
}

namespace {

// Membership from a list such as "6 to 9, 14, 17 to 22".
bool InRanges(const std::string& ranges, int s) {
  std::stringstream in(ranges);
  std::string item;
  while (std::getline(in, item, ',')) {
    int a = 0, b = 0;
    // The pair is tried first, because a lone "%d" would also accept "6 to 9" and take it as just
    // 6. For " 14" the pair form reads one number, and the single form then reads it again. The
    // leading blank in the formats skips the space after a comma.
    if (std::sscanf(item.c_str(), " %d to %d", &a, &b) == 2) {
      if (s >= a && s <= b) return true;
    } else if (std::sscanf(item.c_str(), " %d", &a) == 1 && a == s) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The four sets are close to each other, so a mix-up shows in few symbols: 54 is only in common,
// 69 only in paragraph.
TEST(Vocabulary, ElementSetsMatchTheirRanges) {
  struct Row {
    const char* name;
    const SymbolSet& set;
    const char* ranges;
  } rows[] = {
      {"common", CommonSet(),
       "6 to 9, 14 to 27, 29 to 36, 54, 56, 60 to 63, 70, 75, 94, 106, 107, 110, 116, 117, 120, "
       "122 to 125, 128 to 131, 133, 150, 153, 158 to 161, 177 to 180, 185, 186, 206, 207, 214, 215"},
      {"paragraph", ParagraphSet(),
       "6 to 9, 14, 17 to 22, 24 to 27, 29 to 36, 56, 60, 61, 69, 70, 94, 106, 107, 110, 116, 117, "
       "120, 122 to 125, 128 to 131, 133, 150, 153, 154, 158 to 161, 177 to 180, 185, 186, 206, "
       "207, 214, 215"},
      {"heading", HeadingSet(),
       "6 to 9, 14, 17 to 27, 29 to 36, 56, 60, 61, 70, 94, 106, 107, 110, 116, 117, 120, 122 to "
       "125, 128 to 131, 153, 154, 158 to 161, 177 to 180, 185, 186, 206, 207, 214, 215"},
      {"item", ItemSet(),
       "6 to 9, 14, 15, 17 to 22, 24 to 27, 29 to 36, 56, 60, 61, 70, 94, 106, 107, 110, 116, 117, "
       "120, 122 to 125, 128 to 131, 133, 150, 153, 154, 158 to 161, 177 to 180, 185, 186, 206, "
       "207, 214, 215"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Going through every number, not just the listed ones, catches extra members as well as
    // missing ones.
    for (int s = 0; s < 256; ++s)
      EXPECT_EQ(r.set.Contains(static_cast<Symbol>(s)), InRanges(r.ranges, s)) << "symbol " << s;
  }
}

TEST(Vocabulary, SymbolsAbove223AreNeverMembers) {
  SymbolSet s;
  s.Include(223);
  s.Include(224);
  // The range crosses the limit: 220 to 223 can be kept, while 224 to 255 must be dropped without
  // touching other members.
  s.IncludeRange(220, 255);
  EXPECT_TRUE(s.Contains(223));
  for (int i = 224; i < 256; ++i) EXPECT_FALSE(s.Contains(static_cast<Symbol>(i)));
  // One bit for each symbol from 0 to 223 makes 224 bits, or 28 bytes, which leaves no room for
  // higher numbers.
  EXPECT_EQ(sizeof(SymbolSet), 28u);
}
