// Text sections with the fake fonts: finishing (white space, soft
// hyphens, the trailing blank, the source map), filling (case mapping,
// small capitals, form controls), widths, vertical placement in lines,
// line-height, indents and progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/select_controls.h"
#include "htmlengine/tests/text_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

std::string Narrow(const std::u16string& s) { return TextFixture::Narrow(s); }
std::u16string Shown(const TSection& s) { return TextFixture::Shown(s.Buff); }

}  // namespace

TEST(SectionFinish, WhiteSpaceSoftHyphensAndBreaksTable) {
  struct Case {
    const char16_t* markup;
    const char16_t* text;
    const char* flags;  // one a character; the extra final "y" is checked apart
  };
  const Case cases[] = {
      {u"  a  b  ", u"a b ", "yyyy"},
      {u"|", u"|", "y"},
      {u"   ", u"", ""},
      {u"|a", u"|a ", "yyy"},
      {u"ab^cd", u"abcd ", "ysyyy"},
      {u"{ab^cd}", u"abcd ", "nnnny"},
      {u"a^^b", u"ab ", "syy"},
      {u"{a  b}", u"a b ", "nnny"},  // of two blanks the one that may break stays
      {u"#L10x10# a", u"#a ", "yyy"},
      {u"#I10x10# a", u"# a ", "yyyy"},
      {u"a | b", u"a|b ", "yyyy"},
      {u"ab|", u"ab ", "yyy"},
      {u"ab |", u"ab ", "yyy"},
      {u"a| ", u"a ", "yy"},
      {u"a b ", u"a b ", "yyyy"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Narrow(k.markup));
    TextFixture f;
    auto s = f.Make(k.markup);
    s->Finish(1000);
    EXPECT_EQ(Shown(*s), k.text);
    EXPECT_EQ(s->Len, static_cast<int32_t>(s->Buff.size()));
    if (s->Len == 0) {
      EXPECT_EQ(s->Brk, "");
      continue;
    }
    EXPECT_EQ(s->Brk, std::string(k.flags) + "y");
  }
}

// Removing characters moves the runs, pictures and controls behind them.
TEST(SectionFinish, RunsAndObjectsFollowTheRemovedCharacters) {
  TextFixture f;
  auto s = f.Make(u"  aa   <bb>  #I10x10#  @40@ cc");
  s->Finish(1000);
  ASSERT_EQ(Shown(*s), u"aa bb # @ cc ");
  ASSERT_EQ(s->Fonts.Count(), 3);
  EXPECT_EQ(s->Fonts[1].Pos, 3);
  EXPECT_EQ(s->Fonts[2].Pos, 5);
  EXPECT_EQ(s->Images.Items(0)->Pos, 6);
  EXPECT_EQ(s->FormControls.Items(0)->Pos, 8);
}

TEST(SectionFinish, SourceMapAndPositionsBothWays) {
  TextFixture f;
  TSection& s = f.Add(u"a  b");  // sources 0 1 2 3, the second blank dropped
  f.Layout(1000);
  ASSERT_EQ(Shown(s), u"a b ");
  ASSERT_EQ(s.SIndex.size(), 3u);
  EXPECT_EQ(s.SIndex[1].Pos, 2);
  EXPECT_EQ(s.SIndex[1].Index, 3);
  EXPECT_EQ(s.SIndex[2].Index, 1000);  // the trailing blank takes the tag position

  const int32_t toSource[] = {0, 1, 3, 1000, -1};
  for (int32_t d = 0; d < 5; ++d) EXPECT_EQ(s.DocPosToSourcePos(d), toSource[d]) << d;

  struct Case {
    int32_t source, preceding, following;
  };
  const Case cases[] = {
      {-1, -1, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {500, 2, 3}, {1000, 3, 3}, {1001, 3, -1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(s.SourcePosToDocPos(k.source, true), k.preceding) << k.source;
    EXPECT_EQ(s.SourcePosToDocPos(k.source, false), k.following) << k.source;
  }
  EXPECT_EQ(f.doc.sectionCount, 1);  // a non-empty section is counted...
  EXPECT_EQ(s.SectionNumber, 1);
  TextFixture g;
  g.Add(u"  ");
  EXPECT_EQ(g.doc.sectionCount, 0);  // ...an empty one is not
}

// Case changes keep one character for one, so that positions and flags
// stay in step: "ß" stays as it is.
TEST(SectionFilling, TextTransformIsOneForOne) {
  struct Case {
    const char* style;
    const char16_t* in;
    const char16_t* out;
  };
  const Case cases[] = {
      {"text-transform:uppercase", u"stra\u00dfe \u00e9t\u00e9", u"STRA\u00dfE \u00c9T\u00c9 "},
      {"text-transform:lowercase", u"ABC \u00c9", u"abc \u00e9 "},
      {"", u"Mixed", u"Mixed "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    TextFixture f;
    auto p = f.FontProperties(0, k.style);
    auto s = f.Make(k.in, p.get());
    s->Finish(1000);
    EXPECT_EQ(s->Buff, k.out);
    EXPECT_EQ(s->Brk.size(), s->Buff.size() + 1);
  }
}

TEST(SectionFilling, SmallCapitalsRunTheLowerCaseInASmallerFont) {
  TextFixture f;
  auto p = f.FontProperties(0, "font-variant:small-caps");
  auto s = f.Make(u"Ab c1D", p.get());
  s->Finish(1000);
  EXPECT_EQ(s->Buff, u"AB C1D ");
  // "A", then "B C1" in the small font (blanks and digits keep the run),
  // then "D" and the trailing blank in the element's font.
  ASSERT_EQ(s->Fonts.Count(), 3);
  EXPECT_EQ(s->Fonts[0].TheFont.Name, f.narrow->FontName);
  EXPECT_EQ(s->Fonts[1].Pos, 1);
  EXPECT_EQ(s->Fonts[1].TheFont.Name, "Small");
  EXPECT_EQ(s->Fonts[2].Pos, 5);
  EXPECT_EQ(s->Fonts[2].TheFont.Name, f.narrow->FontName);
  EXPECT_EQ(f.builder->pushes, 1);
}

TEST(SectionFilling, NobrAndAllowBreakAtEndSetTheFlags) {
  TextFixture f;
  auto s = f.Make(u"a{b c}d");
  s->AllowBreakAtEnd();
  s->Finish(1000);
  EXPECT_EQ(s->Buff, u"ab cd ");
  EXPECT_EQ(s->Brk, "ynnnayy");
}

TEST(SectionFilling, FormControlsByTagAndType) {
  struct Case {
    const char* tag;
    const char16_t* text;  // the marks the control leaves, as "@" and "#"
    const char* flags;
    const char* kind;
  };
  const Case cases[] = {
      {"<input>", u"x@", "yy", "edit"},
      {"<input type=PASSWORD>", u"x@", "yy", "edit"},
      {"<input type=unknown>", u"x@", "yy", "edit"},
      {"<input type=\"checkboxcheckboxcheckbox\">", u"x@", "yy", "edit"},  // cut to 20: no check box
      {"<input type=Submit>", u"x@", "yy", "button"},
      {"<input type=checkbox>", u"x@", "yy", "check"},
      {"<input type=radio>", u"x@", "yy", "radio"},
      {"<input type=hidden>", u"x", "y", "hidden"},
      {"<input type=file>", u"x@@", "ynn", "edit"},
      {"<input type=image>", u"x#", "yy", "image"},
      {"<select>", u"x@", "yy", "combo"},
      {"<select size=2>", u"x@", "yy", "list"},
      {"<select multiple>", u"x@", "yy", "list"},
      {"<textarea>", u"x@", "yy", "memo"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    TextFixture f;
    auto s = f.Make(u"x");
    std::string tag = k.tag;
    Symbol sy = tag.rfind("<select", 0) == 0 ? SelectSy : tag.rfind("<textarea", 0) == 0 ? TextAreaSy : InputSy;
    TFormControlObj* c = s->AddFormControl(sy, *f.narrow, 1, &f.cell, TagAttributes(tag));
    EXPECT_EQ(Shown(*s), k.text);
    EXPECT_EQ(s->Brk, k.flags);
    std::string kind = dynamic_cast<TComboFormControlObj*>(c)         ? "combo"
                       : dynamic_cast<TListBoxFormControlObj*>(c)     ? "list"
                       : dynamic_cast<TTextAreaFormControlObj*>(c)    ? "memo"
                       : dynamic_cast<TEditFormControlObj*>(c)        ? "edit"
                       : dynamic_cast<TButtonFormControlObj*>(c)      ? "button"
                       : dynamic_cast<TCheckBoxFormControlObj*>(c)    ? "check"
                       : dynamic_cast<TRadioButtonFormControlObj*>(c) ? "radio"
                       : dynamic_cast<THiddenFormControlObj*>(c)      ? "hidden"
                       : dynamic_cast<TImageFormControlObj*>(c)       ? "image"
                                                                      : "?";
    EXPECT_EQ(kind, k.kind);
  }
}

TEST(SectionFilling, FileInputIsAnEditAndABrowseButtonThatStayTogether) {
  TextFixture f;
  auto s = f.Make(u"x");
  auto* edit = dynamic_cast<TEditFormControlObj*>(
      s->AddFormControl(InputSy, *f.narrow, 1, &f.cell, TagAttributes("<input type=file id=pick value=old>")));
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(s->FormControls.Count(), 2);
  auto* browse = dynamic_cast<TButtonFormControlObj*>(s->FormControls.Items(1));
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(browse->MyEdit, edit);
  EXPECT_EQ(browse->Pos, edit->Pos + 1);
  EXPECT_EQ(f.doc.ids.Find("pick"), edit);
  EXPECT_EQ(edit->Value, "");
}

TEST(SectionFilling, BorderedControlRecordsAnInlineBorder) {
  TextFixture f;
  auto p = f.FontProperties(0, "border-style:solid");
  auto s = f.Make(u"x");
  s->AddFormControl(InputSy, *p, 7, &f.cell, TagAttributes("<input>"));
  ASSERT_EQ(f.doc.inlines.Count(), 1);
  EXPECT_EQ(f.doc.inlines.Items(0).StartBDoc, 7);
}

TEST(SectionWidths, MinimumAndMaximumTable) {
  struct Case {
    const char16_t* markup;
    const char* style;
    int32_t min, max;  // in advances, plus pixels of pictures below
    int32_t minPixels = 0, maxPixels = 0;
  };
  const Case cases[] = {
      {u"aa bbbb c", "", 4, 9},
      {u"\u4e00\u4e01\u4e02", "", 1, 3},
      {u"aaaaa", "word-wrap:break-word", 1, 5},
      {u"aaaa^bb", "", 5, 6},  // the soft-hyphen word with its "-"
      {u"aa-bbb", "", 3, 6},
      {u"aa?b", "", 3, 4},
      {u"aa|bbbb", "", 4, 4},
      {u"#L40x10#aa", "", 0, 2, 40, 40},
      {u"#I40x10#aa", "", 2, 2, 40, 40},
      {u"aaaaaaaaa", "text-indent:10%", 10, 10},  // the stretch from the start widened
      {u"aa bbb", "text-indent:30px", 2, 6, 30, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Narrow(k.markup) + " " + k.style);
    TextFixture f;
    int32_t a = f.Facts(0).Advance;
    auto p = f.FontProperties(0, k.style);
    TSection& s = f.Add(f.Make(k.markup, p.get()));
    int32_t mn = -1, mx = -1;
    s.GetMinMaxWidth(f.canvas, mn, mx);
    EXPECT_EQ(mn, std::max(k.min * a, k.minPixels + (k.minPixels && k.min ? k.min * a : 0)));
    EXPECT_EQ(mx, k.max * a + k.maxPixels);
  }
}

// Pictures and controls in a line push its text down or its bottom out
// by their vertical alignment.
TEST(SectionLineSpacing, ObjectsAndControlsByAlignment) {
  struct Case {
    const char16_t* markup;
    uint8_t controlAlign;  // for "@": the control's alignment
    // space before and after in terms of the text height th and descent d
    // of the font and the object's height (40 for pictures, 20 for the
    // control)
    int32_t (*before)(int32_t th, int32_t d);
    int32_t (*after)(int32_t th, int32_t d);
  };
  const Case cases[] = {
      {u"x#T20x40#", 0, [](int32_t, int32_t) { return 0; }, [](int32_t th, int32_t) { return 40 - th; }},
      {u"x#M20x40#", 0, [](int32_t th, int32_t) { return 40 - th - (40 - th) / 2; },
       [](int32_t th, int32_t) { return (40 - th) / 2; }},
      {u"x#I20x40#", 0, [](int32_t th, int32_t d) { return 40 + d - th; }, [](int32_t, int32_t) { return 0; }},
      {u"x@60@", ATop, [](int32_t, int32_t) { return 0; }, [](int32_t th, int32_t) { return 20 - th; }},
      {u"x@60@", AMiddle, [](int32_t th, int32_t) { return 20 - th - (20 - th) / 2; },
       [](int32_t th, int32_t) { return (20 - th) / 2; }},
      {u"x@60@", ABaseline, [](int32_t th, int32_t d) { return 20 + d - th; }, [](int32_t, int32_t) { return 0; }},
      {u"x@60@", ABottom, [](int32_t th, int32_t) { return 20 - th; }, [](int32_t, int32_t) { return 0; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Narrow(k.markup) + " " + std::to_string(k.controlAlign));
    TextFixture f;
    TFontFacts n = f.Facts(0);
    TSection& s = f.Add(k.markup);
    if (k.controlAlign) s.FormControls.Items(0)->FormAlign = k.controlAlign;
    f.Layout(1000);
    ASSERT_EQ(s.Lines.size(), 1u);
    EXPECT_EQ(s.Lines[0].SpaceBefore, k.before(n.Height, n.Descent));
    EXPECT_EQ(s.Lines[0].SpaceAfter, k.after(n.Height, n.Descent));
    EXPECT_EQ(s.SectionHeight, s.Lines[0].Height());
  }
}

TEST(SectionLineSpacing, LineHeightSplitsTheDifferenceTowardZero) {
  TextFixture f;
  int32_t th = f.Facts(0).Height;
  struct Case {
    int32_t lineHeight, before, after;
  };
  // With a text height of 15: 20 gives 2 and 3, 10 gives -2 and -3.
  const Case cases[] = {{th + 5, 2, 3}, {th - 5, -2, -3}, {th, 0, 0}, {th + 1, 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lineHeight);
    TextFixture g;
    auto p = g.FontProperties(0, "line-height:" + std::to_string(k.lineHeight) + "px");
    TSection& s = g.Add(g.Make(u"aa", p.get()));
    EXPECT_EQ(s.LineHeight, k.lineHeight);
    g.Layout(1000);
    EXPECT_EQ(s.Lines[0].SpaceBefore, k.before);
    EXPECT_EQ(s.Lines[0].SpaceAfter, k.after);
    EXPECT_EQ(s.SectionHeight, k.lineHeight);
  }
}

TEST(SectionIndent, FirstLineIndentInPixelsAndPercent) {
  struct Case {
    const char* style;
    int32_t width;
    int32_t percent, firstIndent;
  };
  const Case cases[] = {
      {"text-indent:30px", 400, 0, 30},
      {"text-indent:10%", 400, 10, 40},
      {"text-indent:95%", 400, 90, 360},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    TextFixture f;
    auto p = f.FontProperties(0, k.style);
    TSection& s = f.Add(f.Make(u"aa bb", p.get()));
    EXPECT_EQ(s.FLPercent, k.percent);
    f.Layout(k.width);
    EXPECT_EQ(s.FirstLineIndent, k.firstIndent);
    EXPECT_EQ(s.Lines[0].LineIndent, k.firstIndent);
  }
  // Only the first section of a block takes it.
  TextFixture f;
  auto p = f.FontProperties(0, "text-indent:30px");
  auto later = std::make_unique<TSection>(&f.doc, nullptr, *p, nullptr, &f.cell, false);
  EXPECT_EQ(later->FirstLineIndent, 0);
}

TEST(SectionLayout, FirstBaselineGoesToTheTarget) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  int32_t target = 0;
  f.doc.firstLineTarget = &target;
  TAttributeList clear = TagAttributes("<br clear=both>");
  f.Add(u"#L10x30#");
  f.Add(f.Make(u"aa", nullptr, &clear));
  f.Layout(200, 5);
  // Below the float the clear stepped over, on the first line's baseline.
  EXPECT_EQ(target, 5 + 30 + n.Height - n.Descent);
  target = 7;
  f.Layout(200, 5);
  EXPECT_EQ(target, 7);  // a target already set is left alone
}

// The viewer hears of every 50th section once per layout.
TEST(SectionLayout, ProgressEveryFiftiethSectionOncePerLayout) {
  TextFixture f;
  f.doc.progressStart = 40;
  for (int i = 0; i < 150; ++i) f.Add(u"a");
  f.Layout(100);
  EXPECT_EQ(f.doc.progress, (std::vector<int32_t>{40 + 50 * 60 / 150, 40 + 100 * 60 / 150, 100}));
  f.doc.progress.clear();
  int32_t pos = 0, sw = 0;
  f.cell.Layout(f.canvas, 0, 100, 0, 0, sw, pos);  // the same layout count
  EXPECT_TRUE(f.doc.progress.empty());
  f.doc.copy = true;
  f.Layout(100);
  EXPECT_TRUE(f.doc.progress.empty());  // nor for a print copy
}

TEST(SectionLayout, EmptySectionIsAsTallAsItsClear) {
  TextFixture f;
  f.Add(u"#R10x30#");
  TAttributeList clear = TagAttributes("<br clear=right>");
  auto s = std::make_unique<TSection>(&f.doc, &clear, *f.narrow, nullptr, &f.cell, true);
  TSection& empty = f.Add(std::move(s));
  EXPECT_EQ(empty.Len, 0);  // kept for its clear
  f.Layout(200);
  EXPECT_EQ(empty.SectionHeight, 30);
  EXPECT_TRUE(empty.Lines.empty());
}

// Percent-wide controls take their share of the line, at least 10 pixels.
TEST(SectionLayout, PercentControlsAndObjectsAreSizedForTheWidth) {
  TextFixture f;
  TSection& s = f.Add(u"@60@ @60@");
  s.FormControls.Items(0)->PercentWidth = true;
  s.FormControls.Items(0)->FWidth = 50;
  s.FormControls.Items(1)->PercentWidth = true;
  s.FormControls.Items(1)->FWidth = 1;
  f.Layout(300);
  EXPECT_EQ(s.FormControls.Items(0)->GetControl()->Width(), 150);
  EXPECT_EQ(s.FormControls.Items(1)->GetControl()->Width(), 10);
}
