// Sections stacked in cells: the base section's answers, layout of a cell,
// hit tests and position queries walking the sections, the adoption rule
// for empty text sections, the bottom margin of the last block, floats
// extending a cell, block content and the deferred pictures of a paint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "htmlengine/attributes.h"
#include "htmlengine/block.h"
#include "htmlengine/cells.h"
#include "htmlengine/draw_list.h"
#include "htmlengine/portable_fonts.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/style_props.h"
#include "htmlengine/tests/image_document_fake.h"
#include "htmlengine/tests/layout_doc_fake.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

using Log = std::vector<std::string>;

// A section with canned answers that logs what it is asked.
class FakeSection : public TSectionBase {
 public:
  // The base gets no document; the cell that adopts the section supplies one. The log is borrowed,
  // so it must outlive the section and every copy made from it.
  FakeSection(Log* log, std::string name, int32_t height = 10, int32_t length = 0, int32_t width = 0)
      : TSectionBase(nullptr), log_(log), name_(std::move(name)), height_(height), length_(length), width_(width) {}

  // Stands in for a real layout by filling in the fields that the cell and the later queries read.
  // It advances charPos by its length but overwrites scrollWidth, so the cell has to take the
  // maximum itself. The overhang lowers DrawBottom only: height 40 with overhang 10 at y 0 gives
  // ContentBottom 40 and DrawBottom 50, and still returns 40.
  int32_t Layout(TSectionCanvas&, int32_t x, int32_t y, int32_t, int32_t, int32_t, int32_t, int32_t, IndentManager&,
                 int32_t& scrollWidth, int32_t& charPos) override {
    log_->push_back(name_ + " layout " + std::to_string(x) + "," + std::to_string(y));
    StartPos = charPos;
    Len = length_;
    charPos += length_;
    SectionHeight = height_;
    ContentTop = DrawTop = DrawY = y;
    ContentBottom = y + height_;
    DrawBottom = y + height_ + overhang;
    scrollWidth = width_;
    return height_;
  }
  // Leaves a one-pixel fill on the recording canvas before onDraw runs, so the call list shows
  // where this section's own painting stands against whatever the hook paints. The answer is the
  // section's bottom edge, which depends on Layout having set DrawY.
  int32_t Draw(TSectionCanvas& canvas, const TRect&, IndentManager&, int32_t, int32_t, int32_t) override {
    log_->push_back(name_ + " draw");
    canvas.Paint.FillRect({0, DrawY, 1, DrawY + 1}, 0);  // its "text"
    if (onDraw) onDraw(canvas);
    return DrawY + SectionHeight;
  }
  // Title and link are written only when their flag is set, so a caller can tell an untouched
  // value from an answer. The section's name serves as both texts and shows which section replied.
  uint32_t GetURLAt(TSectionCanvas&, int32_t, int32_t, std::unique_ptr<TUrlTarget>& link, TFormControlObj*&,
                    std::string& title) override {
    log_->push_back(name_ + " url");
    if (urlFlags & guTitle) title = name_;
    if (urlFlags & guUrl) {
      link = std::make_unique<TUrlTarget>();
      link->URL = name_;
    }
    return urlFlags;
  }
  // Only the return value is canned; the position, height and inside outputs stay as the caller
  // left them, so tests must not read them.
  int32_t FindCursorAt(TSectionCanvas&, int32_t, int32_t, int32_t&, int32_t&, int32_t&, bool&) override {
    log_->push_back(name_ + " cursor");
    return answer;
  }
  int32_t FindTextBackward(int32_t, const std::u16string&, bool) override {
    log_->push_back(name_ + " back");
    return answer;
  }
  int32_t SourcePosToDocPos(int32_t, bool) override {
    log_->push_back(name_ + " source");
    return answer;
  }
  // The character is set even on failure; success depends on answer alone, so the default of -1
  // means that nothing is found.
  bool GetCharAt(int32_t, char16_t& ch, TIDObject*&) override {
    log_->push_back(name_ + " char");
    ch = u'x';
    return answer >= 0;
  }
  void CopySelectedText() override { log_->push_back(name_ + " copy"); }
  // The copy writes to the same log under the name with an apostrophe added. The target document
  // is ignored here, so a copied section has its document only if the copying cell sets it.
  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument*) const override {
    log_->push_back(name_ + " copied");
    return std::make_unique<FakeSection>(log_, name_ + "'", height_, length_, width_);
  }

  // The defaults mean "nothing here": no flags and position -1. A test sets only the sections that
  // are meant to reply.
  uint32_t urlFlags = 0;
  int32_t answer = -1;
  // Extra drawn depth below the content. It makes a section overlap the next one without moving
  // it.
  int32_t overhang = 0;
  // Runs at the end of Draw, after the section's own mark, with the canvas pair that the cell
  // passed in.
  std::function<void(TSectionCanvas&)> onDraw;

 private:
  Log* log_;
  std::string name_;
  int32_t height_, length_, width_;
};

// The pair refers to the two canvases beside it, so they must be declared first. What a section
// paints through the pair can then be read back from paint.
struct Canvas {
  PortableTextCanvas measure;
  TRecordingCanvas paint;
  TSectionCanvas pair{measure, paint};
};

// A cell of fake sections laid out from y 0 with an indent manager.
struct Stack {
  // The order of the members matters: they are destroyed in reverse, so the cell and its sections
  // go before the log, the indents and the document they point to.
  FakeLayoutDocument doc;
  Log log;
  IndentManager indents;
  TCellBasic cell{&doc};
  Canvas canvas;
  // Sections receive the indent manager by reference during layout, so the cell needs one before
  // the first Layout call.
  Stack() { cell.IMgr = &indents; }
  // The reference is taken before ownership moves to the cell and stays valid because the section
  // itself does not move. These sections are not text sections, so the cell keeps them even at
  // length 0.
  FakeSection& Add(std::string name, int32_t height = 10, int32_t length = 0, int32_t width = 0) {
    auto s = std::make_unique<FakeSection>(&log, std::move(name), height, length, width);
    FakeSection& ref = *s;
    cell.AddSection(std::move(s), 0);
    return ref;
  }
  // For tests that only need the sections placed: the scroll width and the end position are
  // dropped, and text positions start at 0.
  int32_t Layout(int32_t y = 0) {
    int32_t width = -1, pos = 0;
    return cell.Layout(canvas.pair, y, 300, 0, 0, width, pos);
  }
};

}  // namespace

TEST(SectionBase, AnswersOfASectionWithoutText) {
  FakeLayoutDocument doc;
  TSectionBase s(&doc);
  EXPECT_EQ(s.GetYPosition(), 999999999);  // not placed yet

  Canvas c;
  IndentManager indents;
  // Values other than zero show which outputs are written: the width must drop to 0 while the
  // position must stay at 7.
  int32_t width = 55, pos = 7;
  EXPECT_EQ(s.Layout(c.pair, 4, 100, 0, 0, 300, 0, 0, indents, width, pos), 0);
  EXPECT_EQ(pos, 7);  // holds no text
  EXPECT_EQ(s.StartPos, 7);
  EXPECT_EQ(width, 0);
  // With no height, all the edges fall together on the y passed in, not on the x of 4 or the width
  // of 300.
  for (int32_t v : {s.ContentTop, s.ContentBottom, s.DrawTop, s.DrawBottom, s.DrawY}) EXPECT_EQ(v, 100);
  EXPECT_FALSE(s.Covers(100));  // nothing to hit at its zero height
  EXPECT_EQ(s.Draw(c.pair, {}, indents, 0, 0, 0), 100);

  std::unique_ptr<TUrlTarget> link;
  TFormControlObj* control = nullptr;
  // A section that finds nothing must leave the title alone, since an earlier one may have filled
  // it.
  std::string title = "kept";
  TIDObject* object = nullptr;
  int32_t x = 0, y = 0, h = 0;
  bool inside = false;
  char16_t ch = 0;
  EXPECT_EQ(s.GetURLAt(c.pair, 0, 100, link, control, title), 0u);
  EXPECT_EQ(title, "kept");
  EXPECT_FALSE(s.FindObjectAt(0, 100, object, x, y));
  EXPECT_EQ(s.FindCursorAt(c.pair, 0, 100, x, y, h, inside), -1);
  EXPECT_EQ(s.FindText(0, u"a", false), -1);
  EXPECT_EQ(s.FindTextBackward(0, u"a", false), -1);
  EXPECT_EQ(s.DocPosToSourcePos(7), -1);
  EXPECT_EQ(s.SourcePosToDocPos(7, true), -1);
  EXPECT_FALSE(s.CursorToXY(nullptr, 7, x, y));
  EXPECT_FALSE(s.GetCharAt(7, ch, object));
  // Both limits start at 5 to prove that they are overwritten with 0 and not merely left alone.
  int32_t mn = 5, mx = 5;
  s.GetMinMaxWidth(c.pair, mn, mx);
  EXPECT_EQ(mn, 0);
  EXPECT_EQ(mx, 0);
  s.AddToPositionList();
  ASSERT_EQ(doc.positions.size(), 1u);
  EXPECT_EQ(doc.positions[0], &s);
}

TEST(SectionBase, CopyTakesHeightAndZOrderForAnotherDocument) {
  FakeLayoutDocument doc, print;
  TSectionBase s(&doc);
  s.SectionHeight = 30;
  s.ZOrder = 20;
  Canvas c;
  IndentManager indents;
  int32_t width = 0, pos = 0;
  // The source section is placed at y 50 before it is copied; otherwise the "not placed" answer of
  // the copy would prove nothing.
  s.Layout(c.pair, 0, 50, 0, 0, 300, 0, 0, indents, width, pos);
  auto copy = s.CreateCopy(&print);
  EXPECT_EQ(copy->Document, &print);
  EXPECT_EQ(copy->SectionHeight, 30);
  EXPECT_EQ(copy->ZOrder, 20);
  EXPECT_EQ(copy->GetYPosition(), 999999999);  // laid out again in the copy
}

TEST(CellBasic, EmptyCell) {
  Stack st;
  // The stale width of 77 must be reset even though there is no section to report one, while
  // position 12 is taken over as the start of the empty cell.
  int32_t width = 77, pos = 12;
  EXPECT_EQ(st.cell.Layout(st.canvas.pair, 40, 300, 0, 0, width, pos), 0);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(st.cell.Len, 0);
  EXPECT_EQ(st.cell.StartPos, 12);
  EXPECT_EQ(st.cell.Draw(st.canvas.pair, {}, 0, 0, 40, 0, 0), 40);
}

TEST(CellBasic, StacksSectionsAndKeepsTheWidest) {
  Stack st;
  st.Add("a", 10, 3, 120);
  st.Add("b", 25, 0, 300);
  st.Add("c", 5, 4, 80);
  int32_t width = 0, pos = 10;
  // Each section starts where the one before ended: 100, 100 + 10 = 110, 110 + 25 = 135, and the
  // heights add up to 40. The width is the maximum of 120, 300 and 80, and the position moves from
  // 10 by 3 + 0 + 4 to 17.
  EXPECT_EQ(st.cell.Layout(st.canvas.pair, 100, 300, 0, 0, width, pos), 40);
  EXPECT_EQ(st.log, (Log{"a layout 0,100", "b layout 0,110", "c layout 0,135"}));
  EXPECT_EQ(width, 300);
  EXPECT_EQ(pos, 17);
  EXPECT_EQ(st.cell.TopY, 100);
  EXPECT_EQ(st.cell.StartPos, 10);
  EXPECT_EQ(st.cell.Len, 7);
  st.log.clear();
  // The last section lies at 135 and is 5 high, hence 140.
  EXPECT_EQ(st.cell.Draw(st.canvas.pair, {}, 0, 0, 100, 0, 0), 140);  // the last section's answer
  EXPECT_EQ(st.log, (Log{"a draw", "b draw", "c draw"}));
}

// Two sections overlap at y 45 (the first overhangs by 10): the earlier
// answers; one that does not cover y is not asked.
TEST(CellBasic, EarlierSectionAnswersWhereTheyOverlap) {
  Stack st;
  FakeSection& a = st.Add("a", 40);
  FakeSection& b = st.Add("b", 40);
  FakeSection& c = st.Add("c", 40);
  // Must be set before Layout, which works it into DrawBottom. The sections then cover 0 to 50, 40
  // to 80 and 80 to 120.
  a.overhang = 10;
  a.urlFlags = b.urlFlags = guUrl | guTitle;
  a.answer = 1;
  b.answer = 2;
  st.Layout();
  std::unique_ptr<TUrlTarget> link;
  // Any pointer that is not null will do; it is compared but not dereferenced.
  TFormControlObj* control = reinterpret_cast<TFormControlObj*>(&c);  // cleared by the cell
  std::string title;
  st.log.clear();
  EXPECT_EQ(st.cell.GetURLAt(st.canvas.pair, 0, 45, link, control, title), guUrl | guTitle);
  EXPECT_EQ(control, nullptr);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->URL, "a");
  int32_t x, y, h;
  bool inside;
  EXPECT_EQ(st.cell.FindCursorAt(st.canvas.pair, 0, 45, x, y, h, inside), 1);
  // At y 55 the overhang of the first section has ended at 50, so only the second is asked.
  EXPECT_EQ(st.cell.FindCursorAt(st.canvas.pair, 0, 55, x, y, h, inside), 2);
  EXPECT_EQ(st.log, (Log{"a url", "a cursor", "b cursor"}));

  // Nothing found: -1, and the empty answers of the others are passed by.
  st.log.clear();
  // Only the third section covers y 100, and it still has the default answers.
  EXPECT_EQ(st.cell.FindCursorAt(st.canvas.pair, 0, 100, x, y, h, inside), -1);
  EXPECT_EQ(st.cell.GetURLAt(st.canvas.pair, 0, 100, link, control, title), 0u);
  // The link still held "a" from the query above, so the cell must clear it even when no section
  // replies.
  EXPECT_FALSE(link);
  EXPECT_EQ(st.log, (Log{"c cursor", "c url"}));
}

TEST(CellBasic, BackwardQueriesAskTheLastSectionFirst) {
  Stack st;
  st.Add("a").answer = 3;
  st.Add("b").answer = 8;
  st.Add("c");
  st.log.clear();
  // With true the walk starts at the end: "c" answers -1 and is passed over, then "b" ends it with
  // 8. With false it starts at the front and ends at once with the 3 of "a". No layout is needed,
  // as these queries do not go by y.
  EXPECT_EQ(st.cell.SourcePosToDocPos(5, true), 8);
  EXPECT_EQ(st.cell.SourcePosToDocPos(5, false), 3);
  EXPECT_EQ(st.cell.FindTextBackward(9, u"x", false), 8);
  EXPECT_EQ(st.log, (Log{"c source", "b source", "a source", "c back", "b back"}));
}

// Positions 10 ... 15 belong to the cell; 16, just past its text, is
// asked of the sections too.
TEST(CellBasic, CharactersAskedUpToJustPastTheText) {
  Stack st;
  // An answer of 0 makes the section succeed whenever it is asked, so the cell's result tells
  // directly whether the position passed its range check.
  st.Add("a", 10, 6).answer = 0;
  int32_t width = 0, pos = 10;
  st.cell.Layout(st.canvas.pair, 0, 300, 0, 0, width, pos);
  char16_t ch = 0;
  TIDObject* object = nullptr;
  struct Case {
    int32_t pos;
    bool asked;
  } cases[] = {{9, false}, {10, true}, {16, true}, {17, false}};
  // The text starts at 10 and is 6 long, so the check lets through 10 to 10 + 6 = 16. Both ends
  // are tested from either side.
  for (const Case& k : cases) {
    st.log.clear();
    EXPECT_EQ(st.cell.GetCharAt(k.pos, ch, object), k.asked) << k.pos;
    EXPECT_EQ(st.log.size(), k.asked ? 1u : 0u) << k.pos;
  }
}

TEST(CellBasic, SelectionCopiedFromTheSectionsItTouches) {
  struct Case {
    int32_t start, end;
    Log copied;
  } cases[] = {
      {12, 14, {"c copy"}},          // starts inside the last section
      {3, 7, {"a copy", "b copy"}},  // ends inside the second
      {5, 5, {}},                    // empty
      {8, 2, {}},                    // backwards
  };
  // Each case gets a new stack. The selection 3 to 7 must stop before "c", which starts at 10,
  // while 12 to 14 must pass over "a" and "b", which end before 12.
  for (const Case& k : cases) {
    Stack st;
    st.Add("a", 10, 5);  // 0 .. 4
    st.Add("b", 10, 5);  // 5 .. 9
    st.Add("c", 10, 5);  // 10 .. 14
    st.Layout();
    // The selection is read from the document, not passed to the copy call.
    st.doc.selStart = k.start;
    st.doc.selEnd = k.end;
    st.log.clear();
    st.cell.CopySelectedText();
    EXPECT_EQ(st.log, k.copied) << k.start << ".." << k.end;
  }
}

TEST(CellBasic, CopyForAnotherDocumentCopiesEverySection) {
  Stack st;
  st.cell.OwnerTag = "li";
  st.Add("a");
  st.Add("b");
  FakeLayoutDocument print;
  // The copy constructor takes the tag and asks each section for a copy in order. As the fake
  // sections ignore the document handed to them, the check on Items(0) shows that the cell itself
  // attaches the new one.
  TCellBasic copy(&print, st.cell);
  EXPECT_EQ(copy.OwnerTag, "li");
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Items(0)->Document, &print);
  EXPECT_EQ(st.log, (Log{"a copied", "b copied"}));
}

namespace {

// A text section as a cell adopts it.
class FakeText : public TSectionBase, public TCellTextSection {
 public:
  // The length is held back until Finish, so a cell that judged emptiness any earlier would not
  // see the text.
  FakeText(Log* log, int32_t lengthWhenFinished, bool pre, uint8_t clear, bool anchor)
      : TSectionBase(nullptr),
        log_(log),
        finishedLength_(lengthWhenFinished),
        pre_(pre),
        clear_(clear),
        anchor_(anchor) {}
  // True until Finish has run, which marks the section as still waiting to be completed by the
  // cell that adopts it.
  bool HoldsSourceIndices() const override { return !finished_; }
  void Finish(int32_t tagPosition) override {
    finished_ = true;
    Len = finishedLength_;
    log_->push_back("finish " + std::to_string(tagPosition));
  }
  bool IsPreformatted() const override { return pre_; }
  uint8_t ClearSetting() const override { return clear_; }
  bool HasAnchorMark() const override { return anchor_; }
  // Logged apart from the destructor so that the order shows: the document's lists must let go of
  // a section before it is freed, or they would keep a dangling pointer.
  void RemoveFromDocumentLists() override { log_->push_back("removed"); }
  ~FakeText() override { log_->push_back("freed"); }

 private:
  Log* log_;
  bool finished_ = false;
  int32_t finishedLength_;
  bool pre_;
  uint8_t clear_;
  bool anchor_;
};

}  // namespace

TEST(CellBasic, EmptyTextSectionsAreDroppedUnlessSomethingKeepsThem) {
  // clang-format off
  struct Case {
    const char* what;
    int32_t length;
    bool pre;
    uint8_t clear;
    bool anchor;
    bool kept;
  } cases[] = {
      {"empty", 0, false, 0, false, false}, {"text", 3, false, 0, false, true},
      {"pre", 0, true, 0, false, true},     {"clear", 0, false, 2, false, true},
      {"anchor", 0, false, 0, true, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    // Declared before the cell because the destructor of a kept section writes to it when the cell
    // goes out of scope.
    Log log;
    FakeLayoutDocument doc;
    TCellBasic cell(&doc);
    cell.AddSection(std::make_unique<FakeText>(&log, k.length, k.pre, k.clear, k.anchor), 42);
    EXPECT_EQ(cell.Count(), k.kept ? 1 : 0) << k.what;
    // A kept section shows no "freed" here, since the cell still owns it when the logs are
    // compared. A dropped one is finished, removed and freed within AddSection.
    Log expected = k.kept ? Log{"finish 42"} : Log{"finish 42", "removed", "freed"};
    EXPECT_EQ(log, expected) << k.what;
    if (k.kept) EXPECT_EQ(cell.Items(0)->Document, &doc) << k.what;
  }
  // Adding a null section is allowed and leaves the cell empty, here even without a document.
  TCellBasic cell(nullptr);
  cell.AddSection(nullptr, 0);
  EXPECT_EQ(cell.Count(), 0);
}

namespace {

class FakeBlock : public TBlock {
 public:
  // Every fake block gets a bottom margin of 14, so a cleared margin can be told from one left
  // alone; bottomAuto says whether it may be cleared.
  FakeBlock(TSectionDocument* doc, bool bottomAuto, uint8_t positioning = posStatic, bool listItem = false)
      : TBlock(doc, nullptr), listItem_(listItem) {
    BottomAuto = bottomAuto;
    Positioning = positioning;
    Box(MarginBottom) = 14;
  }
  bool IsListItem() const override { return listItem_; }
  // Takes the height it was given, as a section of fixed height.
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t width,
                 int32_t height, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override {
    // Goes past TBlock's own layout to the base section, which answers with the SectionHeight that
    // the test has set.
    return TSectionBase::Layout(canvas, x, y, xRef, yRef, width, height, blockHeight, indents, scrollWidth, charPos);
  }

 private:
  bool listItem_;
};

}  // namespace

TEST(ClearLastBlockBottomMargin, LastBlockNotPositionedAbsolutely) {
  FakeLayoutDocument doc;
  Log log;
  {  // the last block counts; sections after it are passed over
    TCellBasic cell(&doc);
    // The raw pointers are kept for the checks below; the cell takes ownership in AddSection, so
    // they are valid only within this scope.
    auto* first = new FakeBlock(&doc, true);
    auto* last = new FakeBlock(&doc, true);
    cell.AddSection(std::unique_ptr<TSectionBase>(first), 0);
    cell.AddSection(std::unique_ptr<TSectionBase>(last), 0);
    cell.AddSection(std::make_unique<FakeSection>(&log, "text"), 0);
    EXPECT_TRUE(Htmlsubs::ClearLastBlockBottomMargin(cell));
    EXPECT_EQ(last->Box(MarginBottom), 0);
    EXPECT_EQ(first->Box(MarginBottom), 14);
  }
  {  // an absolute block is skipped; a margin that was not automatic stays
    TCellBasic cell(&doc);
    auto* plain = new FakeBlock(&doc, false);
    cell.AddSection(std::unique_ptr<TSectionBase>(plain), 0);
    // Its margin is automatic, so taking this block by mistake would return true. The search goes
    // on to the plain block before it, whose margin is not automatic, and the result is false.
    cell.AddSection(std::make_unique<FakeBlock>(&doc, true, posAbsolute), 0);
    EXPECT_FALSE(Htmlsubs::ClearLastBlockBottomMargin(cell));
    EXPECT_EQ(plain->Box(MarginBottom), 14);
  }
  {  // a list item answers from its content
    TCellBasic cell(&doc);
    // The item's own margin is not automatic, so the true result can come only from the block
    // inside its cell. The item keeps its 14.
    auto* li = new FakeBlock(&doc, false, posStatic, true);
    auto* inner = new FakeBlock(&doc, true);
    li->MyCell->AddSection(std::unique_ptr<TSectionBase>(inner), 0);
    cell.AddSection(std::unique_ptr<TSectionBase>(li), 0);
    EXPECT_TRUE(Htmlsubs::ClearLastBlockBottomMargin(cell));
    EXPECT_EQ(inner->Box(MarginBottom), 0);
    EXPECT_EQ(li->Box(MarginBottom), 14);
  }
  TCellBasic none(&doc);
  EXPECT_FALSE(Htmlsubs::ClearLastBlockBottomMargin(none));
}

namespace {

// Text 20 high beside a left float 80 high.
class FloatSection : public FakeSection {
 public:
  using FakeSection::FakeSection;
  // The float is registered at the same y before the text is laid out. The indent manager goes on
  // using the picture after this call, so it is a member and not a local.
  int32_t Layout(TSectionCanvas& c, int32_t x, int32_t y, int32_t xr, int32_t yr, int32_t w, int32_t ah, int32_t bh,
                 IndentManager& indents, int32_t& sw, int32_t& pos) override {
    picture.ObjAlign = ALeft;
    picture.ObjWidth = 50;
    picture.ObjHeight = 80;
    indents.AddFloatObject(y, picture);
    return FakeSection::Layout(c, x, y, xr, yr, w, ah, bh, indents, sw, pos);
  }
  // An empty ComputeSize leaves the size set in Layout as it is.
  struct Picture : TFloatingObj {
    void ComputeSize(IEngineCanvas&, const TImageRun*, int32_t, int32_t) override {}
    std::unique_ptr<TFloatingObj> CreateCopy(TImageDocument*) const override { return nullptr; }
  } picture;
};

}  // namespace

TEST(Cell, FloatTallerThanTheTextExtendsTheCell) {
  FakeLayoutDocument doc;
  Log log;
  TCell cell(&doc);
  cell.AddSection(std::make_unique<FloatSection>(&log, "text", 20), 0);
  Canvas c;
  int32_t width = 0, pos = 0;
  // The text ends at 30 + 20 = 50, but the float reaches 30 + 80 = 110, so the cell is 110 - 30 =
  // 80 high. No indent manager is assigned here: this cell type brings its own.
  EXPECT_EQ(cell.Layout(c.pair, 30, 400, 0, 0, width, pos), 80);
  // Only the float is left in the bookkeeping; painting spans the width.
  EXPECT_EQ(cell.IMgr->L.size(), 1u);
  EXPECT_TRUE(cell.IMgr->R.empty());
  // At y 40 the float still stands on the left, so lines start after its width of 50.
  EXPECT_EQ(cell.IMgr->LeftIndent(40), 50);
  cell.Draw(c.pair, {}, 333, 10, 30, 0, 0);
  EXPECT_EQ(cell.IMgr->LfEdge, 10);
  // The right edge is the drawing x of 10 plus the layout width of 400; the clip width of 333 is
  // stored but does not narrow it.
  EXPECT_EQ(cell.IMgr->RtEdge, 410);
  EXPECT_EQ(cell.IMgr->ClipWidth, 333);
  EXPECT_EQ(cell.DrawYY, 30);
}

TEST(BlockCell, ContentBottomAndDrawExtent) {
  FakeLayoutDocument doc;
  Log log;
  TBlock block(&doc, nullptr);
  IndentManager indents;
  TBlockCell& cell = *block.MyCell;
  cell.IMgr = &indents;
  Canvas c;
  int32_t width = 0, pos = 0;
  // Laying out the empty cell first shows the starting value of DrawTop, which later layouts lower
  // to the top of the sections.
  cell.Layout(c.pair, 5, 100, 0, 0, 200, 0, 0, width, pos);
  EXPECT_EQ(cell.DrawTop, kBlockCellDrawTop);  // nothing lowered it

  auto text = std::make_unique<FakeSection>(&log, "text", 40, 2, 150);
  text->overhang = 30;
  cell.AddSection(std::move(text), 0);
  // An absolutely positioned block reaches far down but does not carry
  // the content bottom with it.
  auto absolute = std::make_unique<FakeBlock>(&doc, false, posAbsolute);
  // It is stacked below the text from 140 to 640, which makes it the lowest thing drawn.
  absolute->SectionHeight = 500;
  cell.AddSection(std::move(absolute), 0);
  // The total is 40 + 500 = 540, counting the absolute block, while ContentBottom stays at 100 +
  // 40 = 140. DrawBottom is the larger of the text's 170 and the block's 640.
  EXPECT_EQ(cell.Layout(c.pair, 5, 100, 0, 0, 200, 0, 0, width, pos), 540);
  EXPECT_EQ(log, (Log{"text layout 5,100"}));
  EXPECT_EQ(cell.ContentBottom, 140);
  EXPECT_EQ(cell.DrawTop, 100);
  EXPECT_EQ(cell.DrawBottom, 640);
  EXPECT_EQ(cell.TotalHeight, 540);
  EXPECT_EQ(width, 150);
  EXPECT_EQ(cell.Len, 2);

  // With overflow hidden the cell reports the width it was offered, 200, and not the widest
  // section's 150.
  block.HideOverflow = true;
  cell.Layout(c.pair, 5, 100, 0, 0, 200, 0, 0, width, pos);
  EXPECT_EQ(width, 200);
}

TEST(CellObjCell, CellTitleAndLinkWhereTheSectionsFoundNone) {
  struct Case {
    uint32_t sections;
    int32_t x, y;
    uint32_t result;
    const char* title;
    const char* url;
  } cases[] = {
      {0, 20, 130, guTitle | guUrl, "cell title", "cell.htm"},
      {guUrl, 20, 130, guTitle | guUrl, "cell title", "text"},
      {guTitle, 20, 130, guTitle | guUrl, "text", "cell.htm"},
      {0, 20, 30, 0, "", ""},    // above the cell once the scroll is taken off
      {0, 120, 130, 0, "", ""},  // right of it
  };
  for (const Case& k : cases) {
    FakeLayoutDocument doc;
    doc.scrollTop = 100;
    Log log;
    TCellObjCell cell(&doc);
    // The rectangle is in document coordinates, while queries arrive with the scroll included: y
    // 130 less the scroll of 100 is 30, inside 20 to 60. In the fourth case y 30 becomes -70 and
    // misses.
    cell.CellRect = {10, 20, 110, 60};
    cell.Title = "cell title";
    cell.Url = "cell.htm";
    cell.Target = "_top";
    // At 200 high the section covers every y in the table, so it is asked in each case and only
    // the cell's own rectangle decides whether title and link are filled in.
    auto s = std::make_unique<FakeSection>(&log, "text", 200);
    s->urlFlags = k.sections;
    cell.AddSection(std::move(s), 0);
    Canvas c;
    int32_t width = 0, pos = 0;
    cell.Layout(c.pair, 0, 300, 0, 0, width, pos);
    std::unique_ptr<TUrlTarget> link;
    TFormControlObj* control = nullptr;
    std::string title;
    EXPECT_EQ(cell.GetURLAt(c.pair, k.x, k.y, link, control, title), k.result | k.sections);
    EXPECT_EQ(title, k.title);
    EXPECT_EQ(link ? link->URL : "", k.url);
    // The target belongs to the cell's own link; a link found by a section must not be given it.
    if (link && link->URL == "cell.htm") EXPECT_EQ(link->Target, "_top");
  }
}

// Pictures added to the draw list while the sections paint come after
// every section's text, in the order they were added.
TEST(DrawList, PicturesAfterTheTextInTheOrderAdded) {
  Stack st;
  FakeDocument images;
  SizedPicture pa(4, 4), pb(6, 6);
  images.pictures["file:a.gif"] = {&pa};
  images.pictures["file:b.gif"] = {&pb};
  TImageObj a(&images, "a.gif"), b(&images, "b.gif");
  // The hooks below hold this list by reference and run only during Draw, so it has to live until
  // then.
  TDrawList list;
  // The first section adds picture b and the second adds a, so the expected order differs from the
  // order in which the pictures were created.
  st.Add("one").onDraw = [&](TSectionCanvas& c) { list.AddDeferredPicture(b, c.Paint, 10, 0, 4, TImageRun{}); };
  st.Add("two").onDraw = [&](TSectionCanvas& c) { list.AddDeferredPicture(a, c.Paint, 20, 10, 14, TImageRun{}); };
  st.Layout();
  for (TImageObj* p : {&a, &b}) p->ComputeSize(st.canvas.paint, nullptr, 300, 0);
  st.cell.Draw(st.canvas.pair, {}, 0, 0, 0, 0, 0);
  // The list paints on the canvas it was given with each picture, so that canvas must still exist
  // here.
  list.PaintDeferred();
  std::vector<TRecordingCanvas::Op> ops;
  std::vector<const TPicture*> pictures;
  // Only fills and pictures are collected; other recorded calls have no bearing on the order and
  // are passed over.
  for (const auto& call : st.canvas.paint.Calls)
    if (call.op == TRecordingCanvas::Op::FillRect || call.op == TRecordingCanvas::Op::Picture) {
      ops.push_back(call.op);
      if (call.picture) pictures.push_back(call.picture);
    }
  using Op = TRecordingCanvas::Op;
  // Painting the pictures at once would give fill, picture, fill, picture. Both fills coming first
  // proves that they were held back until PaintDeferred.
  EXPECT_EQ(ops, (std::vector<Op>{Op::FillRect, Op::FillRect, Op::Picture, Op::Picture}));
  EXPECT_EQ(pictures, (std::vector<const TPicture*>{&pb, &pa}));
}
