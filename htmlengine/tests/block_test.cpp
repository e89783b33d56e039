// Blocks with the fake fonts: vertical margins collapsed when a block is
// made, content widths and auto margins, positioning, floats and
// clearing, overflow, minimum and maximum widths, the painting order of
// the content and the title under the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/block.h"
#include "htmlengine/tests/text_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// A block of the style in the fixture's cell (or the given one), with
// the text as its content.
TBlock& AddBlock(TextFixture& f, const std::string& style, const std::u16string& text = u"",
                 TCellBasic* owner = nullptr, TBlockKind kind = TBlockKind::Plain, const std::string& tag = "div",
                 const std::string& cls = "") {
  // Tests that need nesting pass the cell of another block as owner; without one the block goes
  // into the fixture's cell.
  TCellBasic& cell = owner ? *owner : f.cell;
  auto p = f.FontProperties(0, style);
  // The tag and class go into the properties before the block is made, because the constructor
  // reads them there: TagClass and the margin rules for body, li and ul depend on them.
  p->PropTag = tag;
  p->PropClass = cls;
  auto b = std::make_unique<TBlock>(&f.doc, nullptr, &cell, *p, kind);
  if (!text.empty()) b->MyCell->AddSection(f.Make(text), 1000);
  TBlock& ref = *b;
  // The cell takes ownership here, so the reference is taken from the pointer before the move. It
  // stays good for as long as the cell keeps the section.
  cell.AddSection(std::move(b), 0);
  return ref;
}

}  // namespace

// Nothing is laid out here: the TBlock constructor itself settles both margins. The combined
// margin goes into the new block's top and the earlier block's bottom becomes 0. Two positive
// margins give the larger (20 and 10 give 20), mixed signs are added (20 and -5 give 15), and two
// negative ones give the lower (-20 and -5 give -20).
TEST(BlockMargins, CollapsingTable) {
  struct Case {
    const char* name;
    const char* ownerTag;
    int32_t ownerTop;       // the owner block's top margin (body)
    const char* before;     // style of the block before; "" none, "text" inline text
    bool beforeFloatingTable;
    const char* style;      // of the block made
    bool autoTop;           // its top margin is the automatic paragraph margin
    const char* tagClass;   // its tag and class as "tag.class"
    // The expected margins after construction. beforeBottom is compared only when a block stands
    // before, so it means nothing in the rows with text or with nothing before.
    int32_t top, beforeBottom;
  };
  // A first block under body loses what the body's margin already gives: 8 - 8 = 0 and 20 - 8 =
  // 12. An automatic margin counts as 14 here, but drops to 0 for a first block, after a floating
  // table and for a list following text in an item. Absolute and floating blocks don't collapse,
  // so the 20 of the block before stays where it is.
  const Case cases[] = {
      {"20 over 10", "div", 0, "margin-bottom:20px", false, "margin-top:10px", false, "div.", 20, 0},
      {"20 over -5", "div", 0, "margin-bottom:20px", false, "margin-top:-5px", false, "div.", 15, 0},
      {"-20 over -5", "div", 0, "margin-bottom:-20px", false, "margin-top:-5px", false, "div.", -20, 0},
      {"10 over 20", "div", 0, "margin-bottom:10px", false, "margin-top:20px", false, "div.", 20, 0},
      {"first under body", "body", 8, "", false, "margin-top:8px", false, "div.", 0, 0},
      {"first under body, more", "body", 8, "", false, "margin-top:20px", false, "div.", 12, 0},
      {"first in a div", "div", 8, "", false, "margin-top:8px", false, "div.", 8, 0},
      {"first, automatic", "div", 0, "", false, "", true, "p.", 0, 0},
      {"after a floating table", "div", 0, "margin-bottom:30px", true, "", true, "p.", 0, 30},
      {"list in an item after text", "li", 0, "text", false, "", true, "ul.", 0, 0},
      {"paragraph in an item after text", "li", 0, "text", false, "", true, "p.", 14, 0},
      {"absolute", "div", 0, "margin-bottom:20px", false, "position:absolute", true, "div.", 0, 20},
      {"floating", "div", 0, "margin-bottom:20px", false, "float:left", true, "div.", 14, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TextFixture f;
    auto bodyProps = f.FontProperties(0, "margin-top:" + std::to_string(k.ownerTop) + "px");
    bodyProps->PropTag = k.ownerTag;
    // The owner is of kind Body in each row and only its tag differs. The row "first in a div"
    // therefore shows that the tag, not the kind, decides whether the owner's top margin is taken
    // off.
    TBlock owner(&f.doc, nullptr, nullptr, *bodyProps, TBlockKind::Body);
    TBlockCell& cell = *owner.MyCell;
    TBlock* before = nullptr;
    // "text" is a marker, not a style: it puts inline text before the block, which has no bottom
    // margin to collapse with, and leaves before null.
    if (std::string(k.before) == "text") {
      cell.AddSection(f.Make(u"text"), 0);
    } else if (*k.before) {
      std::string style = std::string(k.before) + (k.beforeFloatingTable ? ";float:left" : "");
      before = &AddBlock(f, style, u"", &cell, k.beforeFloatingTable ? TBlockKind::Table : TBlockKind::Plain);
    }
    std::string tagClass = k.tagClass;
    auto p = f.FontProperties(0, k.style);
    p->PropTag = tagClass.substr(0, tagClass.find('.'));
    // Set after the style has been parsed, so that the automatic value is what the constructor
    // finds as the top margin.
    if (k.autoTop) p->Props[MarginTop] = TStyleValue::Int(AutoParagraph);
    // The block is made against the cell but not added to it. Whatever comes before must already
    // be in the cell, since the constructor looks back at the cell's sections.
    TBlock b(&f.doc, nullptr, &cell, *p);
    EXPECT_EQ(b.TagClass, tagClass);
    EXPECT_EQ(b.Box(MarginTop), k.top);
    if (before) {
      EXPECT_EQ(before->Box(MarginBottom), k.beforeBottom);
    }
  }
}

TEST(BlockMargins, AbsoluteBlocksBeforeAreLookedPast) {
  TextFixture f;
  AddBlock(f, "margin-bottom:20px");
  AddBlock(f, "position:absolute;margin-bottom:50px");
  // The search for a block to collapse with passes over the absolute one and reaches the first: 20
  // against 10 gives 20. Stopping at the absolute block would have given 50.
  TBlock& b = AddBlock(f, "margin-top:10px");
  EXPECT_EQ(b.Box(MarginTop), 20);
  EXPECT_EQ(b.ZOrder, 0);
  EXPECT_EQ(dynamic_cast<TBlock*>(f.cell.Items(1))->ZOrder, 1);  // absolute with z-index 0
}

// The room left over is 800 - 300 - 10 = 490. Two auto margins, or centring, halve it to 245 each;
// a single auto margin takes what the other leaves, as in 490 - 50 = 440. Without a width the
// content fills the room (800 - 10 - 20 - 30 = 740) and auto margins become 0, as they do when a
// width of 900 overflows.
TEST(BlockWidths, ContentWidthAndAutoMarginsTable) {
  struct Case {
    const char* style;
    int32_t width, left, right;  // content width and the two margins
  };
  // In 800 pixels, with 5 pixels of padding each side.
  const Case cases[] = {
      {"width:300px;margin-left:auto;margin-right:auto", 300, 245, 245},
      {"width:300px", 300, 0, 0},
      {"width:300px;text-align:center", 300, 245, 245},
      {"width:300px;margin-right:auto", 300, 0, 490},  // one auto: the right margin takes the rest
      {"width:300px;margin-left:auto;margin-right:50px", 300, 440, 50},
      {"margin-left:auto;margin-right:auto", 790, 0, 0},  // auto width too
      {"margin-left:20px;margin-right:30px", 740, 20, 30},
      {"margin-left:auto", 790, 0, 0},
      {"width:900px;margin-left:auto;margin-right:auto", 900, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    TextFixture f;
    TBlock& b = AddBlock(f, std::string(k.style) + ";padding-left:5px;padding-right:5px");
    f.Layout(800);
    EXPECT_EQ(b.NewWidth, k.width);
    EXPECT_EQ(b.Box(MarginLeft), k.left);
    EXPECT_EQ(b.Box(MarginRight), k.right);
    // There is no border in these rows, so the content starts after the left margin and the 5
    // pixels of padding.
    EXPECT_EQ(b.ContentLeft, k.left + 5);
  }
}

// Without auto values, centred and right-aligned static blocks take the
// room as margins.
TEST(BlockWidths, CentredAndRightBlocksWithoutAutoValues) {
  // The free room is again 490: centring splits it and right alignment puts it all on the left. A
  // left margin of 1 pixel is enough to switch this off, and a relative block isn't moved at all.
  struct Case {
    const char* style;
    int32_t left, right;
  };
  const Case cases[] = {
      {"text-align:center", 245, 245},
      {"text-align:right", 490, 0},
      {"text-align:center;margin-left:1px", 1, 0},
      {"text-align:center;position:relative", 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    TextFixture f;
    auto p = f.FontProperties(0, std::string(k.style) + ";width:300px;padding-left:5px;padding-right:5px");
    TBlock b(&f.doc, nullptr, &f.cell, *p);
    int autoCount = 0;
    // Done by hand because the test skips Layout. It has to come before FindContentWidth, which is
    // given the count of auto margins found here.
    StyleUn::ConvertMargins(b.MargArrayO, 800, 0, b.EmSize, b.ExSize, b.MargArray, autoCount);
    // With an auto margin left in, the rows would test the sharing of auto room instead of the
    // alignment, so the case stops here if one is counted.
    ASSERT_EQ(autoCount, 0);
    EXPECT_EQ(b.FindContentWidth(f.canvas, 800, autoCount, 0), 300);
    EXPECT_EQ(b.Box(MarginLeft), k.left);
    EXPECT_EQ(b.Box(MarginRight), k.right);
  }
}

TEST(BlockWidths, FloatShrinksToItsContent) {
  TextFixture f;
  // The fake font's advance is the unit for the expected widths, so "aaaa bbbb" with its space is
  // 9 advances.
  int32_t a = f.Facts(0).Advance;
  TBlock& narrow = AddBlock(f, "float:left;margin-right:10px;padding-left:5px;padding-right:5px", u"aaaa bbbb");
  TBlock& wide = AddBlock(f, "float:right;margin-left:10px", std::u16string(200, u'x'));
  f.Layout(800);
  EXPECT_EQ(narrow.NewWidth, 9 * a);
  EXPECT_EQ(wide.NewWidth, 800 - 10);  // never wider than the room
  // Floats take no room in the flow; the left one stands in the indents
  // up to its right margin, the right one with its margin box.
  EXPECT_EQ(narrow.SectionHeight, 0);
  // Asked one pixel below the float's top, to be within its height. The sum is left padding, text,
  // right padding and right margin.
  EXPECT_EQ(f.cell.IMgr->LeftIndent(narrow.DrawY + 1), 5 + 9 * a + 5 + 10);
  EXPECT_EQ(narrow.DrawHeight, f.Facts(0).Height);
}

// The minimum is the longest word (4 advances) and the maximum the whole line (7). A fixed width
// replaces both, 200 + 10 = 210, and so does a hidden overflow of 30 pixels, giving 40. At 15
// pixels the overflow isn't hidden, and the four-letter word sets both values.
TEST(BlockWidths, MinimumAndMaximumTable) {
  struct Case {
    const char* style;
    int32_t min, max;  // in advances of "aaaa bb", plus 10 pixels of padding unless none
    int32_t pixels;
  };
  const Case cases[] = {
      {"", 4, 7, 10},
      {"width:200px", 0, 0, 210},
      {"margin-left:auto;margin-right:auto", 4, 7, 10},
      {"overflow:hidden;width:30px", 0, 0, 40},
      {"overflow:hidden;width:15px", 4, 4, 10},  // 20 pixels or less: not hidden
      {"position:absolute", 0, 0, 0},
      {"display:none", 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    TextFixture f;
    int32_t a = f.Facts(0).Advance;
    std::string style = std::string(k.style) + (k.pixels == 0 ? "" : ";padding-left:5px;padding-right:5px");
    TBlock& b = AddBlock(f, style, u"aaaa bb");
    // Started at -1 so that the rows expecting 0 fail if the call leaves the outputs untouched.
    int32_t mn = -1, mx = -1;
    b.GetMinMaxWidth(f.canvas, mn, mx);
    EXPECT_EQ(mn, k.min * a + k.pixels);
    EXPECT_EQ(mx, k.max * a + k.pixels);
  }
}

// The limit is exclusive: 20 pixels doesn't hide and 21 does. Both the overflow style and a width
// are needed, as the last two rows show by leaving out one of them.
TEST(BlockOverflow, HiddenOnlyAboveTwentyPixels) {
  struct Case {
    const char* style;
    bool hidden;
  };
  const Case cases[] = {{"overflow:hidden;width:15px", false},
                        {"overflow:hidden;width:20px", false},
                        {"overflow:hidden;width:21px", true},
                        {"overflow:hidden", false},
                        {"width:100px", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    TextFixture f;
    TBlock& b = AddBlock(f, k.style, u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    f.Layout(800);
    EXPECT_EQ(b.HideOverflow, k.hidden);
  }
}

TEST(BlockLayout, BoxGeometry) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  AddBlock(f, "", u"top");
  TBlock& b = AddBlock(f,
                       "margin-top:10px;margin-bottom:7px;padding-top:3px;padding-bottom:4px;"
                       "border-top-style:solid;border-top-width:2px;border-bottom-style:solid;"
                       "border-bottom-width:1px;margin-left:6px;padding-left:1px",
                       u"text");
  TBlock& tall = AddBlock(f, "height:100px", u"x");
  // The second argument is the y at which the layout starts, so the expected positions all count
  // from 50.
  f.Layout(400, 50);
  int32_t y = 50 + n.Height;  // below the first block
  EXPECT_EQ(b.DrawY, y);
  // Top margin, padding and border come between the block's top and its content: 10 + 3 + 2 = 15
  // pixels.
  EXPECT_EQ(b.ContentTop, y + 10 + 3 + 2);
  EXPECT_EQ(b.ContentLeft, 7);
  EXPECT_EQ(b.BoxBottom, b.ContentTop + n.Height);
  // The next block took the bottom margin into its top margin.
  EXPECT_EQ(b.Box(MarginBottom), 0);
  EXPECT_EQ(tall.Box(MarginTop), 7);
  // Below the content come only the padding of 4 and the border of 1; the margin of 7 has gone to
  // the next block.
  EXPECT_EQ(b.ContentBottom, b.BoxBottom + 4 + 1);
  EXPECT_EQ(b.SectionHeight, b.ContentBottom - y);
  // The length counts the line end: "text" is 4 + 1. In the same way "top" fills positions 0 to 3,
  // so this block starts at 4.
  EXPECT_EQ(b.Len, 5);
  EXPECT_EQ(b.StartPos, 4);
  // A height over the content's holds the box.
  EXPECT_EQ(tall.BoxBottom, tall.ContentTop + 100);
  EXPECT_TRUE(b.HasBorderStyle);
}

TEST(BlockPositioning, RelativeAbsoluteAndClear) {
  TextFixture f;
  TFontFacts n = f.Facts(0);
  TBlock& first = AddBlock(f, "", u"one");
  TBlock& relative = AddBlock(f, "position:relative;top:30px;left:7px", u"two");
  TBlock& after = AddBlock(f, "", u"three");
  TBlock& absolute = AddBlock(f, "position:absolute;top:200px;left:40px", u"four");
  TBlock& last = AddBlock(f, "", u"five");
  // The returned height covers four lines: one, two, three and five. The absolute block adds none,
  // and the relative one adds its line at its undisplaced place.
  int32_t height = f.Layout(400);
  // The relative block keeps its place in the flow; its content is 30
  // lower (and 7 to the right).
  EXPECT_EQ(relative.DrawY, n.Height);
  EXPECT_EQ(after.DrawY, 2 * n.Height);
  // Only the content carries the offset. The block after still stands at two line heights, so the
  // shift of 30 doesn't push the flow down.
  EXPECT_EQ(relative.MyCell->Items(0)->ContentTop, n.Height + 30);
  EXPECT_EQ(relative.SectionHeight, n.Height);
  // The absolute block takes no height and is laid out at its offsets.
  EXPECT_EQ(absolute.SectionHeight, 0);
  EXPECT_EQ(absolute.DrawHeight, 0);
  EXPECT_EQ(absolute.MyCell->Items(0)->ContentTop, 200);
  EXPECT_EQ(absolute.ContentLeft, 40);
  EXPECT_EQ(last.DrawY, 3 * n.Height);
  EXPECT_EQ(first.SectionHeight, n.Height);
  EXPECT_EQ(height, 4 * n.Height);
}

// Both floats start at 0, so a cleared top equals a float's height: 50 on the left, 80 on the
// right. Clearing both takes the lower bottom, 80, and clearing a side without a float moves
// nothing.
TEST(BlockPositioning, ClearTable) {
  struct Case {
    const char* floats;  // "L", "R" or "LR": floats of 50 and 80 pixels
    const char* clear;
    int32_t top;
  };
  const Case cases[] = {
      {"L", "left", 50}, {"L", "right", 0}, {"L", "both", 50}, {"R", "right", 80},
      {"R", "left", 0},  {"LR", "both", 80}, {"LR", "left", 50}, {"", "both", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.floats) + " " + k.clear);
    TextFixture f;
    std::string floats = k.floats;
    if (floats.find('L') != std::string::npos) AddBlock(f, "float:left;width:100px;height:50px");
    if (floats.find('R') != std::string::npos) AddBlock(f, "float:right;width:100px;height:80px");
    TBlock& b = AddBlock(f, std::string("clear:") + k.clear, u"x");
    f.Layout(400);
    // The block has no margin, border or padding, so its content top is exactly the y it was
    // cleared to.
    EXPECT_EQ(b.ContentTop, k.top);
  }
}

// The left edge is counted back from the right only if both right and width are given: 800 - 100 -
// 200 - 10 of padding = 490. A left value wins over right.
TEST(BlockPositioning, AbsoluteLeftFromTheRight) {
  struct Case {
    const char* style;
    int32_t left;
  };
  const Case cases[] = {
      {"position:absolute;right:100px;width:200px;padding-left:5px;padding-right:5px", 490},
      {"position:absolute;width:200px", 0},              // right auto
      {"position:absolute;right:100px", 0},              // width auto
      {"position:absolute;left:30px;right:100px;width:200px", 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    TextFixture f;
    TBlock& b = AddBlock(f, k.style, u"x");
    f.Layout(800);
    EXPECT_EQ(b.LeftP, k.left);
  }
}

TEST(BlockDrawList, ZOrderWithDocumentOrderForEqualValues) {
  TextFixture f;
  TBlock& outer = AddBlock(f, "");
  const char* z[] = {"5", "-1", "0", "2", "0"};
  std::vector<TSectionBase*> made;
  for (const char* v : z) made.push_back(&AddBlock(f, std::string("position:relative;z-index:") + v, u"x", outer.MyCell.get()));
  f.Layout(400);
  ASSERT_EQ(outer.DrawList.size(), 5u);
  // Ascending z-index: -1, 0, 0, 2, 5. The two zeros, made[2] and made[4], keep the order in which
  // they were added, so the sort must not reorder equal values.
  EXPECT_EQ(outer.DrawList, (std::vector<TSectionBase*>{made[1], made[2], made[4], made[3], made[0]}));
  for (TSectionBase* s : made) EXPECT_EQ(s->OwnerBlock, &outer);
  // A z-index of 5 is stored as 50, while a positioned block with z-index 0 has 1. That keeps it
  // above ordinary blocks at 0 and still below any higher z-index.
  EXPECT_EQ(made[0]->ZOrder, 50);
  // Built once: a section added later is not in it.
  AddBlock(f, "", u"y", outer.MyCell.get());
  f.Layout(400);
  EXPECT_EQ(outer.DrawList.size(), 5u);
}

TEST(BlockQueries, TitleOnlyInsideTheDrawnBorderBox) {
  TextFixture f;
  auto p = f.FontProperties(0);
  p->PropTitle = "tip";
  TBlock b(&f.doc, nullptr, &f.cell, *p);
  // Set by hand, since nothing is painted in this test and the query compares against the box as
  // last drawn.
  b.DrawnBorderBox = {10, 10, 50, 50};
  f.doc.scrollTop = 100;
  struct Case {
    int32_t x, y;
    bool title;
  };
  // The box is in window coordinates, so the scroll offset of 100 comes off y first: 120 becomes
  // 20 and is inside, 20 becomes -80 and is not. The right edge is exclusive: x 49 hits and x 50
  // misses.
  const Case cases[] = {{20, 120, true}, {60, 120, false}, {20, 20, false}, {49, 149, true}, {50, 120, false}};
  for (const Case& k : cases) {
    std::unique_ptr<TUrlTarget> link;
    TFormControlObj* control = nullptr;
    std::string title;
    uint32_t found = b.GetURLAt(f.canvas, k.x, k.y, link, control, title);
    // The result is a set of flags, so only the title bit is looked at.
    EXPECT_EQ((found & guTitle) != 0, k.title) << k.x << "," << k.y;
    EXPECT_EQ(title, k.title ? "tip" : "") << k.x << "," << k.y;
  }
}

TEST(BlockQueries, HiddenBlockAnswersNothingButKeepsItsY) {
  TextFixture f;
  TBlock& none = AddBlock(f, "display:none", u"hidden text");
  f.Layout(400, 33);
  EXPECT_EQ(none.SectionHeight, 0);
  EXPECT_EQ(none.DrawY, 33);
  EXPECT_EQ(none.FindText(0, u"hidden", false), -1);
  int32_t x, y;
  // x and y are left uninitialised and must not be read after a false return.
  EXPECT_FALSE(none.CursorToXY(&f.canvas, 0, x, y));
  int32_t mn, mx;
  none.GetMinMaxWidth(f.canvas, mn, mx);
  EXPECT_EQ(mn + mx, 0);
}

TEST(BlockCopy, ParagraphsEndTheirTextWithALineBreak) {
  struct Case {
    const char* tag;
    int32_t selEnd;
    std::u16string text;
  };
  // "one " in a block, then "two " after it.
  const Case cases[] = {
      {"p", 8, u"one\r\n\r\ntwo"},  // the text's line end and the paragraph's
      {"div", 8, u"one\r\ntwo"},
      {"p", 3, u"one"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tag) + " " + std::to_string(k.selEnd));
    TextFixture f;
    AddBlock(f, "", u"one", nullptr, TBlockKind::Plain, k.tag);
    f.Add(u"two");
    f.Layout(400);
    f.doc.selStart = 0;
    // "one" and its line end take positions 0 to 3 and "two" starts at 4, so 8 selects everything.
    // An end of 3 stops before the line end, and then even a paragraph adds no break.
    f.doc.selEnd = k.selEnd;
    char16_t buffer[32] = {};
    SelTextBuf copy(buffer, 32);
    // The copied text reaches the buffer through the document's visitor, so it has to be set
    // before CopySelectedText.
    f.doc.visitor = &copy;
    f.cell.CopySelectedText();
    EXPECT_EQ(std::u16string(buffer), k.text);
  }
}

TEST(BlockCopy, PrintCopyKeepsTheBoxAndLaysOutAgain) {
  TextFixture f;
  TBlock& b = AddBlock(f, "margin-top:10px;padding-left:4px;position:absolute;top:5px", u"abc");
  // The original must be laid out first, as its content top is what the copy is compared with at
  // the end.
  f.Layout(400);
  FakeTextDocument copyDoc;
  copyDoc.copy = true;
  auto copy = b.CreateCopy(&copyDoc);
  auto* c = dynamic_cast<TBlock*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Box(MarginTop), b.Box(MarginTop));
  EXPECT_EQ(c->TagClass, b.TagClass);
  EXPECT_EQ(c->MyCell->Count(), 1);
  // The copied cell must point back to the copy, not to the block it was copied from.
  EXPECT_EQ(c->MyCell->OwnerBlock, c);
  IndentManager indents;
  int32_t sw = 0, pos = 0;
  // The copy gets its own indents and the same width of 400, so a difference in position can only
  // come from what was copied.
  c->Layout(f.canvas, 0, 0, 0, 0, 400, 0, 0, indents, sw, pos);
  EXPECT_EQ(c->MyCell->Items(0)->ContentTop, b.MyCell->Items(0)->ContentTop);
}
