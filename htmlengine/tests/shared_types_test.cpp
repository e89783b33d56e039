// Engine shared types: indents, selected-text visitors, names, buffers,
// paths and the attribute list.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "htmlengine/attributes.h"
#include "htmlengine/char_buffers.h"
#include "htmlengine/html_text.h"
#include "htmlengine/id_names.h"
#include "htmlengine/indent_manager.h"
#include "htmlengine/tests/platform_fakes.h"
#include "htmlengine/sel_text.h"
#include "htmlengine/style_props.h"

using namespace htmlengine;
using namespace htmlengine::testing;

TEST(IndentManager, OwnersClearAndNextWider) {
  IndentManagerBasic m;
  m.Init(10, 500);
  int other = 0, mine = 0;
  // A float carries the CurrentID in force when it was added. The edge look-ups count floats with
  // a null owner plus those of the current owner, so the same Y gives different indents below as
  // CurrentID changes.
  m.CurrentID = &other;
  m.L.clear();
  int a = m.AddLeft(200, 0);  // placed by another owner
  m.L[a].YB = 100;
  m.CurrentID = nullptr;
  // Its edge is the left edge plus its width, 10 + 50 = 60, and with the bottom set to 60 it holds
  // from Y 20 up to but not including 60.
  int b = m.AddLeft(50, 20);  // the cell's own float
  m.L[b].YB = 60;
  int c = m.AddRight(300, 0);
  m.R[c].YB = 80;
  m.CurrentID = &mine;

  EXPECT_EQ(m.LeftIndent(30), 60);  // the other owner's 200 is ignored
  EXPECT_EQ(m.LeftIndent(60), 10);  // bottom is exclusive
  EXPECT_EQ(m.LeftIndent(10), 10);
  // The right float's 300 is also measured from the left edge: 10 + 300 = 310. At 90 that float
  // has ended, and the 500 given to Init is itself the edge, with no 10 added.
  EXPECT_EQ(m.RightSide(30), 310);
  EXPECT_EQ(m.RightSide(90), 500);
  m.CurrentID = &other;
  EXPECT_EQ(m.LeftIndent(30), 210);

  // CurrentID is still &other here, yet its float with bottom 100 counts in none of these calls.
  // They look at the floats with a null owner: bottoms 60 and 80, and clear positions one pixel
  // below each.
  EXPECT_EQ(m.ImageBottom(), 80);
  int cl, cr;
  m.GetClearY(cl, cr);
  EXPECT_EQ(cl, 61);
  EXPECT_EQ(cr, 81);
  EXPECT_EQ(m.GetNextWiderY(30), 60);
  EXPECT_EQ(m.GetNextWiderY(70), 80);
  EXPECT_EQ(m.GetNextWiderY(85), 85);  // none left: Y itself

  // With no floats the clear positions are plain 0, not a bottom plus one.
  m.Reset();
  m.GetClearY(cl, cr);
  EXPECT_EQ(cl, 0);
  EXPECT_EQ(cr, 0);
  EXPECT_EQ(m.ImageBottom(), 0);
}

TEST(SelectedText, CountSizesTheBuffer) {
  // The literal is split because a hex escape takes in every hex digit after it: "\x02c" would be
  // one character, and so would "\x04d" and "\x08e".
  const std::u16string text =
      u"ab\x02"
      u"c\x04"
      u"d\x08"
      u"e";
  SelTextCount counter(nullptr, 0);
  counter.AddText(text.data(), static_cast<int>(text.size()));
  counter.AddTextCR(u"x", 1);
  int count = counter.Terminate();
  // The counter skips \x02 and \x04 but counts \x08, which the copier drops. The text proper is 8
  // characters, so the copier's 9 below is those 8 and the terminator, while the counter's 9 is
  // those 8 and the \x08.
  EXPECT_EQ(count, 9);  // a b c d 8 e x CR LF

  std::u16string buf(count + 1 + 4, u'#');  // 4 guard characters
  SelTextBuf copier(buf.data(), count + 1);
  copier.AddText(text.data(), static_cast<int>(text.size()));
  copier.AddTextCR(u"x", 1);
  EXPECT_EQ(copier.Terminate(), 9);  // length + 1
  EXPECT_EQ(buf.substr(0, 9), std::u16string(u"abcdex\r\n") + u'\0');
  EXPECT_EQ(buf.substr(count + 1), u"####");

  // A capacity of 3 leaves room for two characters and the terminator. The rest of the text is
  // dropped, and the two "#" behind the capacity must survive.
  std::u16string small(3 + 2, u'#');
  SelTextBuf tight(small.data(), 3);
  tight.AddText(text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(tight.Terminate(), 3);
  EXPECT_EQ(small, std::u16string(u"ab") + u'\0' + u"##");
}

TEST(SelectedText, ClipBufferHandsOverTheWholeBuffer) {
  FakeClipboard clip;
  FakeScreen screen;
  {
    ScopedPlatform p(nullptr, &screen, nullptr, nullptr, &clip);
    ClipBuffer b(8);
    b.AddText(u"hi\x08there", 8);
    // Eight characters go in and the \x08 is dropped, so seven letters and the terminator fill the
    // buffer of 8 exactly.
    EXPECT_EQ(b.Terminate(), 8);
    ASSERT_EQ(clip.unicode.size(), 8u);  // buffer size in characters, two bytes each
    EXPECT_EQ(clip.unicode, std::u16string(u"hithere") + u'\0');

    clip.fail = true;
    ClipBuffer f(4);
    f.AddText(u"x", 1);
    EXPECT_THROW(f.Terminate(), EClipboardError);
  }
  screen.noWide = true;  // the 9x family gets 8-bit text
  // The fake clipboard outlives the block above, so its failure switch has to be turned off again
  // before the next Terminate.
  clip.fail = false;
  ScopedPlatform p(nullptr, &screen, nullptr, nullptr, &clip);
  ClipBuffer b(8);
  b.AddText(u"caf\u00e9", 4);
  b.Terminate();
  EXPECT_EQ(clip.ansi, "caf\xe9");
}

namespace {
// Makes a source position s come out at Y = 2s + 1, so 5 gives 11 and 9 gives 19, and the test can
// tell which definition was kept. A negative position fails but still writes y.
class Doc : public TChPosDocument {
 public:
  int32_t FindDocPos(int32_t sourcePos) override { return sourcePos * 2; }
  bool GetCaretY(int32_t docPos, int32_t& y) override {
    y = docPos + 1;
    return docPos >= 0;
  }
};
class Fixed : public TIDObject {
 public:
  int32_t GetYPosition() override { return 77; }
};
}  // namespace

TEST(IDNameList, LastDefinitionWins) {
  Doc doc;
  TIDNameList list(&doc);
  list.AddChPosObject("Top", 5);
  list.AddChPosObject("TOP", 9);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Find("top")->GetYPosition(), 19);
  // This object is a local declared after the list, so it is destroyed first. The list may free
  // the positions it made itself, but not an object handed to AddObject.
  Fixed f;
  list.AddObject("top", &f);  // replaces (and frees) the character position
  EXPECT_EQ(list.Find("Top"), &f);
  // Position -1 becomes document position -2, where GetCaretY returns false and leaves -1 in y.
  // The answer must be 0, not that leftover.
  list.AddChPosObject("a-b", -1);
  EXPECT_EQ(list.Find("A-B")->GetYPosition(), 0);  // caret look-up failed
  EXPECT_EQ(list.Find("ab"), nullptr);
}

namespace {

// Shift-JIS-like double bytes: 0x81..0x9F and 0xE0..0xFC lead two bytes.
class DoubleByteCodePage : public ICodePages {
 public:
  static bool Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
  std::u16string ToWide(int cp, std::string_view s) override {
    if (cp != 932) return {};
    std::u16string w;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // The cast matters where char is signed: a byte such as 0x82 would be negative and Lead
      // would never match it.
      auto b = static_cast<unsigned char>(s[i]);
      // A pair becomes 0x3000 plus its second byte, so 82 A0 gives U+30A0. A lead byte that ends
      // the input has no partner and is kept as a single character.
      if (Lead(b) && i + 1 < s.size()) {
        w.push_back(static_cast<char16_t>(0x3000 + static_cast<unsigned char>(s[++i])));
      } else {
        w.push_back(b);
      }
    }
    return w;
  }
  std::string FromWide(int, std::u16string_view) override { return {}; }
  // Has to split the bytes just as ToWide does, 2 for a full pair and 1 for a lone lead byte at
  // the end, or characters and indices would drift apart. The end and a zero byte give 0.
  int NextCharDistance(int cp, const char* p, const char* end) override {
    if (p >= end || *p == 0) return 0;
    return Lead(static_cast<unsigned char>(*p)) && p + 1 < end ? 2 : 1;
  }
  int SystemCodePage() override { return 1252; }
  std::u16string UpperCase(std::u16string_view s) override { return std::u16string(s); }
  std::u16string LowerCase(std::u16string_view s) override { return std::u16string(s); }
};

// Byte i gets source index first + i, so with first = 100 an expected index minus 100 is the
// offset of the character's first byte.
TCharCollection Collect(const std::string& bytes, int32_t first) {
  TCharCollection c;
  for (std::size_t i = 0; i < bytes.size(); ++i) c.Add(bytes[i], first + static_cast<int32_t>(i));
  return c;
}

}  // namespace

// For example, 61, C3 A9, E2 82 AC, 62 start at offsets 0, 1, 3 and 6, hence 100, 101, 103, 106.
// In the "early stop" row the zero byte at 102 has length 0 and halts the walk, so the "x" after
// it gets 102 too, not 103.
TEST(TokenObj, AddStringGivesEachCharacterItsFirstByte) {
  // clang-format off
  struct Row {
    const char* name;
    std::string bytes;
    int codePage;
    std::u16string wide;
    std::vector<int32_t> indices;
  } rows[] = {
      {"plain", "ab", 65001, u"ab", {100, 101}},
      {"two and three bytes", "a\xc3\xa9\xe2\x82\xac" "b", 65001, u"a\u00e9\u20acb",
       {100, 101, 103, 106}},
      // Both halves of a surrogate pair take the lead byte's index.
      {"four bytes", "a\xf0\x9f\x98\x80" "b", 65001, u"a\U0001F600b", {100, 101, 101, 105}},
      // ASCII after the first other byte goes through the conversion too.
      {"mixed", "ab\xc3\xa9" "c\xe2\x82\xac" "d", 65001, u"ab\u00e9c\u20acd", {100, 101, 102, 104, 105, 108}},
      {"early stop", std::string("\xc3\xa9\0x", 4), 65001, std::u16string(u"\u00e9\0x", 3),
       {100, 102, 102}},
      {"double bytes", "a\x82\xa0" "b\x82", 932, u"a\u30a0b\u0082", {100, 101, 103, 104}},
      {"falls back to the system code page", "a\xe9", 28592, u"a\u00e9", {100, 101}},
  };
  // clang-format on
  DoubleByteCodePage dbcs;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ScopedPlatform p(r.codePage == 932 ? &dbcs : nullptr, nullptr);
    TokenObj t;
    // A character already in the token shows that AddString appends and leaves earlier text and
    // indices alone.
    t.AddUnicodeChar(u'>', 7);
    t.AddString(Collect(r.bytes, 100), r.codePage);
    EXPECT_EQ(t.GetString(), u">" + r.wide);
    std::vector<int32_t> expect = {7};
    expect.insert(expect.end(), r.indices.begin(), r.indices.end());
    EXPECT_EQ(t.Indices(), expect);
  }
}

// The string is read after each change on purpose: a cached string that a change failed to drop
// would show up at the next read.
TEST(TokenObj, CacheFollowsChanges) {
  TokenObj t;
  EXPECT_EQ(t.GetString(), u"");
  t.AddUnicodeChar(u'a', 0);
  EXPECT_EQ(t.GetString(), u"a");
  t.AddUnicodeChar(u'b', 1);
  EXPECT_EQ(t.GetString(), u"ab");
  t.Clear();
  EXPECT_EQ(t.GetString(), u"");
  TCharCollection c = Collect("xyz", 0);
  TCharCollection d = Collect("12", 10);
  // Appended characters keep their own source indices, 10 and 11, and are not renumbered to follow
  // 2.
  c.Concat(d);
  EXPECT_EQ(c.GetAsString(), "xyz12");
  EXPECT_EQ(c.Indices(), (std::vector<int32_t>{0, 1, 2, 10, 11}));
  c.Clear();
  EXPECT_EQ(c.GetSize(), 0);
}

TEST(HtmlText, CharLengthUtf8) {
  struct Row {
    unsigned char b;
    int len;
  } rows[] = {{0x00, 0}, {0x41, 1}, {0x80, 1}, {0xC0, 2}, {0xDF, 2},
              {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 1}};
  // The lead byte alone decides: the range passed is one byte long, and 0xE0 still answers 3, so
  // the length is not cut to what is available. A stray continuation byte (0x80) and 0xF8 count as
  // one.
  for (const auto& r : rows) {
    char c = static_cast<char>(r.b);
    EXPECT_EQ(HTMLUn2::CharLength(65001, &c, &c + 1), r.len) << int(r.b);
  }
}

TEST(HtmlText, UrlToDosPath) {
  // clang-format off
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {"a%20b", "a b"},                 // no "/": escapes only
      {"file:///c|/a%20b", "c:\\a b"},
      {"FILE://srv/x.gif", "srv\\x.gif"},
      {"file:/c:/x", "c:\\x"},
      {"dir/sub/x.gif", "dir\\sub\\x.gif"},
      {"%41b", "%41b"},                 // "%" in first place ends decoding
      {"a%zz%20", "a%zz%20"},           // stops at the first non-hex escape
      {"a%2", "a%2"},
      {"a%2541", "a%41"},               // a decoded "%" is not decoded again
      {"x%2Fy", "x\\y"},
  };
  // clang-format on
  for (const auto& r : rows) EXPECT_EQ(HTMLUn2::UrlToDosPath(r.in), r.out) << r.in;
  // One leading slash puts the path under the base, a path with a drive ignores the base, two
  // slashes give a network path, and a bare name comes back without the base.
  EXPECT_EQ(HTMLUn2::UrlToLocalPath("/img/x.gif", "c:\\base"), "c:\\base\\img\\x.gif");
  EXPECT_EQ(HTMLUn2::UrlToLocalPath("c:/x.gif", "d:\\b"), "c:\\x.gif");
  EXPECT_EQ(HTMLUn2::UrlToLocalPath("//srv/x", "d:\\b"), "\\\\srv\\x");
  EXPECT_EQ(HTMLUn2::UrlToLocalPath("x.gif", "d:\\b"), "x.gif");
}

// A picture path from a message may hold a megabyte of escapes.
TEST(HtmlText, UrlToDosPathLongEscapeRun) {
  const int n = 600000;
  // The leading "a" is needed because a "%" in first place ends decoding. The input grows to
  // 1,800,001 characters, and the "%zz" added at the end must still stop decoding, leaving the
  // last "%41" as it is.
  std::string in = "a", out = "a";
  for (int i = 0; i < n; ++i) {
    in += "%41";
    out += 'A';
  }
  EXPECT_EQ(HTMLUn2::UrlToDosPath(in + "%zz%41"), out + "%zz%41");
}

namespace {
class FixedWidth : public ITextMeasurer {
 public:
  bool array = true;
  int Extent(const char16_t*, int count) override { return count * 7; }
  // Returning false refuses the one-call measurement, so FitText has to find the fit another way,
  // with Extent at hand. The division rounds toward zero: 50 / 7 fits 7 characters in 49 pixels,
  // and -5 / 7 is 0.
  bool FitExtent(const char16_t*, int count, int width, int& fit, int& fitWidth) override {
    if (!array) return false;
    fit = width / 7 < count ? width / 7 : count;
    fitWidth = fit * 7;
    return true;
  }
};
}  // namespace

TEST(HtmlText, FitTextBothWays) {
  FixedWidth m;
  const char16_t* text = u"abcdefghij";
  struct Row {
    int count, width, fit, fitWidth;
  } rows[] = {{10, 0, 0, 0}, {10, -5, 0, 0},  {0, 100, 0, 0},    {10, 6, 0, 0},
              {10, 7, 1, 7}, {10, 50, 7, 49}, {10, 1000, 10, 70}};
  // Both ways must give the same table. The outputs start at -1 so that a result left unwritten
  // cannot pass for 0.
  for (bool array : {true, false}) {
    m.array = array;
    for (const auto& r : rows) {
      int fit = -1, w = -1;
      HTMLUn2::FitText(m, text, r.count, r.width, fit, w);
      EXPECT_EQ(fit, r.fit) << array << " " << r.width;
      EXPECT_EQ(w, r.fitWidth) << array << " " << r.width;
    }
  }
}

TEST(HtmlText, WideRoutines) {
  EXPECT_EQ(HTMLUn2::WideTrim(u"\t a b \x01"), u"a b");
  // Positions count from 1 and 0 means not found. In "banana" the letter "a" stands at 2, 4 and 6,
  // so a search from 3 finds 4, one from 0 starts at the beginning, and one from 99 finds nothing.
  EXPECT_EQ(HTMLUn2::WidePos(u"b", u"abc"), 2u);
  EXPECT_EQ(HTMLUn2::WidePos(u"x", u"abc"), 0u);
  EXPECT_EQ(HTMLUn2::PosFrom("a", "banana", 3), 4u);
  EXPECT_EQ(HTMLUn2::PosFrom("a", "banana", 0), 2u);
  EXPECT_EQ(HTMLUn2::PosFrom("a", "banana", 99), 0u);
  EXPECT_EQ(HTMLUn2::WideUpperCase(u"ab\u00e9"), u"AB\u00c9");
  EXPECT_EQ(HTMLUn2::MultibyteToWide(65001, "\xc3\xa9"), u"\u00e9");
  EXPECT_EQ(HTMLUn2::WideToMultibyte(65001, u"\u20ac"), "\xe2\x82\xac");
}

namespace {
TAttribute Attr(Symbol sy, const char* name, const char* value) { return TAttribute{sy, name, 0, value, 0}; }
}  // namespace

TEST(AttributeList, ClassIdTitleAndStyle) {
  TAttributeList list;
  list.Add(Attr(ClassSy, "CLASS", "  Zeta  alpha Beta alpha "));
  list.Add(Attr(IDSy, "ID", "MyId"));
  list.Add(Attr(TitleSy, "title", "Hello"));
  list.Add(Attr(StyleSy, "style", "COLOR: Red; Margin: 1px 2px"));
  // The class names come out in lower case, sorted, without the repeated "alpha", and joined by
  // dots.
  EXPECT_EQ(list.GetClass(), "alpha.beta.zeta");
  EXPECT_EQ(list.GetID(), "myid");
  EXPECT_EQ(list.GetTitle(), "Hello");
  // GetID lowers the case, but the string list keeps the value as written.
  EXPECT_EQ(list.CreateStringList()[1], "ID=MyId");
  TInlineStyles styles;
  std::shared_ptr<const TProperties> style = list.GetStyle(styles);
  ASSERT_NE(style, nullptr);
  // Red sits in the low byte of the colour value, so it is 0x0000FF and not 0xFF0000.
  EXPECT_EQ(style->Props[Color], TStyleValue::Int(0x0000FF));
  EXPECT_EQ(style->Props[MarginRight], TStyleValue::Text("2px"));
  EXPECT_EQ(list.GetStyle(styles), style);  // one parse per text

  list.Clear();
  list.Add(Attr(ClassSy, "class", "Single"));
  EXPECT_EQ(list.GetClass(), "single");
  EXPECT_EQ(list.GetID(), "");
  EXPECT_EQ(list.GetStyle(styles), nullptr);
  list.Add(Attr(StyleSy, "style", "color: red;margin: 1px 2px"));
  // The declarations mean the same as before but differ in case and blanks, so the look-up goes by
  // the exact text. The old pointer is still held in "style", so a new object cannot turn up at
  // the same address.
  EXPECT_NE(list.GetStyle(styles), style);  // another text is parsed anew
}

namespace {
class Runs : public TLinkRuns {
 public:
  std::vector<TUrlTarget*> links;
  int Count() const override { return static_cast<int>(links.size()); }
  TUrlTarget* Link(int i) const override { return links[i]; }
};
}  // namespace

TEST(UrlTarget, SerialsAndLastPosition) {
  TAttributeList attrs;
  attrs.Add(Attr(HrefSy, "href", "x.html"));
  attrs.Add(Attr(TargetSy, "target", "_blank"));
  TUrlTarget cur;
  EXPECT_EQ(cur.GetStart(), -1);
  cur.Assign("a.html", "", attrs, 10);
  TUrlTarget first;
  first.Copy(cur);
  cur.Assign("b.html", "_top", attrs, 20);
  // Assign hands out the next serial, while Copy takes over the serial of its source. That is how
  // several runs come to belong to one link.
  EXPECT_EQ(cur.ID, first.ID + 1);
  EXPECT_EQ(cur.Attr, "href=x.html\r\ntarget=_blank");

  TUrlTarget runA, runB1, runB2;
  runA.Copy(first);
  runB1.Copy(cur);
  runB2.Copy(cur);
  Runs runs;
  runs.links = {&runA, &runB1, &runB2};
  // Runs are matched by serial, not by address: runB1 and runB2 are copies of cur and share its
  // ID, so they get the position along with cur itself.
  cur.SetLast(runs, 42);
  EXPECT_EQ(cur.GetLast(), 42);
  EXPECT_EQ(runB2.GetLast(), 42);
  EXPECT_EQ(runB1.GetLast(), 42);
  EXPECT_EQ(runA.GetLast(), -1);  // another link ends the walk

  cur.Clear();
  EXPECT_EQ(cur.ID, 0);
  EXPECT_EQ(cur.GetStart(), -1);
  EXPECT_EQ(cur.GetLast(), -1);
}
