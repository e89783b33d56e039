// The document on the fake fonts: its edge cases (past the end, outside
// the text, empty selections, repeated layouts, empty inline elements,
// print copies), the tab order, the road of a picture request and the
// animation timer.
#include <gtest/gtest.h>

#include "htmlengine/picture_platform.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/control_fakes.h"
#include "htmlengine/tests/doc_fixture.h"
#include "htmlengine/tests/platform_fakes.h"
#include "htmlengine/tests/test_pictures.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Every file the engine reads for document content.
class FileSpy : public IContentFiles {
 public:
  FileSpy() { SetContentFiles(this); }
  ~FileSpy() override { SetContentFiles(nullptr); }
  bool Read(const std::string& path, std::vector<uint8_t>& data) override {
    reads.push_back(path);
    auto it = files.find(path);
    if (it == files.end()) return false;
    data = it->second;
    return true;
  }
  std::vector<std::string> reads;
  std::map<std::string, Bytes> files;
};

Bytes RedGif() { return EncodeGif(2, 2, {0xFF0000, 0x00FF00}, {Frame(0, 0, 2, 2, {0, 0, 0, 0})}); }

class Stop : public ITabStop {
 public:
  explicit Stop(std::string name, bool window = true) : Name(std::move(name)), window_(window) {}
  bool TakeTabOrder(int order) override {
    if (!window_) return false;
    Order = order;
    return true;
  }
  std::string Name;
  int Order = -1;

 private:
  bool window_;
};

}  // namespace

TEST(Document, EdgeCases) {
  DocFixture f;
  f.Text(f.doc, u"abc def");
  f.Text(f.doc, u"ghi");
  f.Layout(400);
  int32_t length = f.doc.DocumentLength();
  ASSERT_EQ(length, 12);  // each section keeps a trailing blank

  // Past the end: the last character's place, 15 pixels on.
  int32_t x = 0, y = 0, lastX = 0, lastY = 0;
  ASSERT_TRUE(f.doc.CursorToXY(&f.canvas, length - 1, lastX, lastY));
  ASSERT_TRUE(f.doc.CursorToXY(&f.canvas, length, x, y));
  EXPECT_EQ(x, lastX + 15);
  EXPECT_EQ(y, lastY);
  // A source position in no text: the document's length.
  EXPECT_EQ(f.doc.FindDocPos(99999, false), length);
  EXPECT_EQ(f.doc.FindDocPos(0, false), 0);

  // An empty selection copies nothing and writes an empty string.
  FakeClipboard clipboard;
  clipboard.unicode = u"sentinel";
  ScopedPlatform platform(nullptr, nullptr, nullptr, nullptr, &clipboard);
  f.doc.SelB = f.doc.SelE = 3;
  EXPECT_EQ(f.doc.GetSelLength(), 0);
  f.doc.CopyToClipboard(10);
  EXPECT_EQ(clipboard.unicode, u"sentinel");
  char16_t buffer[8] = {u'x', u'x'};
  EXPECT_EQ(f.doc.GetSelTextBuf(buffer, 8), 0);
  EXPECT_EQ(buffer[0], 0);
  // A real one: "c d" and the copy on the clipboard.
  f.doc.SelB = 2;
  f.doc.SelE = 5;
  EXPECT_EQ(f.doc.GetSelLength(), 3);
  EXPECT_EQ(f.doc.GetSelTextBuf(buffer, 8), 4);  // with the terminator
  EXPECT_EQ(std::u16string(buffer), u"c d");
  f.doc.CopyToClipboard(f.doc.GetSelLength());
  EXPECT_EQ(clipboard.unicode.substr(0, 3), u"c d");

  // A second layout does not list the sections again.
  std::size_t positions = f.doc.PositionList.size();
  EXPECT_EQ(positions, 2u);
  f.Layout(300);
  EXPECT_EQ(f.doc.PositionList.size(), positions);
  int32_t entryY = 0;
  int index = 0;
  EXPECT_EQ(f.doc.FindPositionEntry(20, entryY, index), f.doc.PositionList[1]);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(f.doc.FindPositionEntry(-5, entryY, index), nullptr);
}

TEST(Document, EmptyInlineElementCoversOnePosition) {
  DocFixture f;
  TProperties& p = f.Props("border:1px solid black", "span");
  f.doc.MarkInlineBorder(3, p, true);
  f.doc.MarkInlineBorder(3, p, false);
  f.Text(f.doc, u"abcdef");
  f.Layout(400);
  ASSERT_EQ(f.doc.InlineList().Count(), 1);
  EXPECT_EQ(f.doc.InlineList().StartPos(0), 2);
  EXPECT_EQ(f.doc.InlineList().EndPos(0), 3);
  EXPECT_EQ(f.doc.InlineList().StartPos(5), kNoInlinePos);
}

TEST(Document, PrintCopy) {
  DocFixture f;
  FakeControlFactory factory;
  f.viewer.factory = &factory;
  TSection& s = f.Text(f.doc, u"abc");
  TFormControlObj* input = s.AddFormControl(InputSy, f.Props(), 1, &f.doc, TagAttributes("<input>"));
  f.Text(f.doc, u"more text");
  f.Layout(400);
  ASSERT_EQ(f.viewer.timers.size(), 1u);
  IControlWindow* window = input->GetControl();
  ASSERT_NE(window, nullptr);
  // Not drawn yet: shown far to the left, so that it can take the focus.
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Left(), -4000);
  window->SetBounds(7, 9, 50, 20);

  auto copy = TSectionList::CreateCopy(f.doc);
  EXPECT_TRUE(copy->IsCopy());
  EXPECT_EQ(copy->BitmapList, f.doc.BitmapList);
  EXPECT_EQ(&copy->InlineList(), &f.doc.InlineList());
  EXPECT_EQ(copy->IDNameList(), nullptr);
  EXPECT_EQ(copy->ControlFactory(), nullptr);
  int32_t sw = 0, pos = 0;
  copy->PrintingOn = true;
  copy->Layout(f.canvas, 0, 400, 0, 0, sw, pos);
  copy->Draw(f.canvas, {0, 0, 400, 400}, 400, 0, 0, 0, 0);
  EXPECT_EQ(f.viewer.timers.size(), 1u);  // no timer of its own
  EXPECT_TRUE(copy->PositionList.empty());
  EXPECT_EQ(window->Left(), 7);
  EXPECT_EQ(window->Top(), 9);
  EXPECT_EQ(copy->Count(), f.doc.Count());
}

TEST(Document, TabOrder) {
  DocFixture f;
  std::vector<std::unique_ptr<Stop>> stops;
  auto add = [&](int32_t tabIndex, const std::string& name, bool window = true) {
    stops.push_back(std::make_unique<Stop>(name, window));
    f.doc.TabOrder.Add(tabIndex, stops.back().get());
  };
  add(2, "two");
  add(1, "one");
  add(0, "none");
  add(1, "one again");
  add(-1, "minus one");
  add(1, "no window", false);
  for (int i = 0; i < 1001; ++i) add(100000, "late " + std::to_string(i));
  f.Layout(400);
  EXPECT_EQ(f.doc.TabOrder.Count(), 0);
  EXPECT_EQ(stops[4]->Order, 0);   // -1
  EXPECT_EQ(stops[2]->Order, 1);   // none
  EXPECT_EQ(stops[1]->Order, 2);   // 1
  EXPECT_EQ(stops[3]->Order, 3);   // 1, made later
  EXPECT_EQ(stops[5]->Order, -1);  // no window: passed over
  EXPECT_EQ(stops[0]->Order, 4);   // 2
  for (int i = 0; i < 1001; ++i) EXPECT_EQ(stops[static_cast<std::size_t>(6 + i)]->Order, 5 + i);
}

TEST(Document, AnimationTimer) {
  DocFixture f;
  f.Text(f.doc, u"abc");
  f.Layout(400);
  f.Layout(400);
  ASSERT_EQ(f.viewer.timers.size(), 1u);
  FakeViewer::Timer& timer = *f.viewer.timers[0];
  EXPECT_EQ(timer.intervals, (std::vector<int32_t>{50}));
  EXPECT_FALSE(timer.enabled);  // nothing animates
  timer.tick();
  timer.tick();
  EXPECT_EQ(timer.intervals, (std::vector<int32_t>{50, 40}));
}

TEST(Document, PictureRequests) {
  FileSpy files;
  files.files["pictures/local.gif"] = RedGif();
  struct Owner {
    std::vector<std::string> calls;
    TPictureStream::TKind answer = TPictureStream::Bytes;
  };
  auto install = [](DocFixture& f, Owner& owner, bool bitmaps, bool streams) {
    if (bitmaps)
      f.doc.PictureHandlers.BitmapRequest = [&owner](const std::string& name, std::unique_ptr<TPicture>&, int32_t& c) {
        owner.calls.push_back("bitmap " + name);
        EXPECT_EQ(c, -1);
      };
    if (streams)
      f.doc.PictureHandlers.ImageRequest = [&owner](const std::string& name) {
        owner.calls.push_back("stream " + name);
        TPictureStream s;
        s.Kind = owner.answer;
        if (s.Kind == TPictureStream::Bytes) s.Data = RedGif();
        return s;
      };
  };
  uint8_t t = 0;

  {  // The order: the request handler, then the stream handler; a hit asks no one.
    DocFixture f;
    Owner owner;
    install(f, owner, true, true);
    TImageDocument::TPictureAnswer a = f.doc.GetPicture(" image001.gif ", t);
    ASSERT_NE(a.Picture, nullptr);
    EXPECT_FALSE(a.FromCache);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"bitmap  image001.gif ", "stream  image001.gif "}));
    TImageDocument::TPictureAnswer b = f.doc.GetPicture("IMAGE001.GIF", t);
    EXPECT_TRUE(b.FromCache);
    EXPECT_EQ(b.Picture, a.Picture);
    EXPECT_EQ(owner.calls.size(), 2u);
    f.doc.ReleasePicture("IMAGE001.GIF");
    EXPECT_TRUE(files.reads.empty());
  }
  {  // The wait stream: pending, and the picture on the missing list.
    DocFixture f;
    Owner owner;
    owner.answer = TPictureStream::Wait;
    install(f, owner, false, true);
    TImageObj image(&f.doc, "later.png");
    image.ComputeSize(f.canvas.Paint, nullptr, 100, 100);
    EXPECT_TRUE(image.Pending);
    EXPECT_EQ(image.Image, GraphicsPlatform().stock->WaitPicture());
    EXPECT_TRUE(f.doc.IsMissing("LATER.PNG"));
  }
  {  // No stream from an assigned handler: the error picture, no file read.
    DocFixture f;
    Owner owner;
    owner.answer = TPictureStream::NotAvailable;
    install(f, owner, false, true);
    TImageObj image(&f.doc, "../../local.gif");
    image.ComputeSize(f.canvas.Paint, nullptr, 100, 100);
    EXPECT_EQ(image.Image, GraphicsPlatform().stock->ErrorPicture());
    EXPECT_TRUE(files.reads.empty());
    EXPECT_TRUE(f.viewer.expanded.empty());
  }
  {  // Without handlers the engine reads the file the viewer names...
    DocFixture f;
    EXPECT_NE(f.doc.GetPicture("local.gif", t).Picture, nullptr);
    EXPECT_EQ(files.reads, (std::vector<std::string>{"pictures/local.gif"}));
    // ...and none the viewer refuses.
    f.viewer.refuseNames = true;
    files.reads.clear();
    EXPECT_EQ(f.doc.GetPicture("\\\\host\\share\\x.gif", t).Picture, nullptr);
    EXPECT_TRUE(files.reads.empty());
  }
  {  // Two documents with the same bare name: the owner is asked twice.
    DocFixture f;
    Owner owner;
    install(f, owner, false, true);
    {
      TImageObj first(&f.doc, "image001.jpg");
      first.ComputeSize(f.canvas.Paint, nullptr, 100, 100);
    }
    f.doc.Clear();
    TImageObj second(&f.doc, "image001.jpg");
    second.ComputeSize(f.canvas.Paint, nullptr, 100, 100);
    EXPECT_EQ(owner.calls.size(), 2u);
  }
}

TEST(Document, CachePicturesOutliveALoadWhileACopyPrints) {
  DocFixture f;
  f.doc.PictureHandlers.ImageRequest = [](const std::string&) {
    TPictureStream s;
    s.Kind = TPictureStream::Bytes;
    s.Data = RedGif();
    return s;
  };
  uint8_t t = 0;
  TPicture* picture = f.doc.GetPicture("a.gif", t).Picture;
  ASSERT_NE(picture, nullptr);
  auto copy = TSectionList::CreateCopy(f.doc);
  f.doc.Clear();  // a load arriving while the copy prints
  EXPECT_EQ(f.doc.BitmapList->Count(), 0);
  // Still there for the copy: its pixels can be read.
  EXPECT_EQ(picture->Width(), 2);
  copy.reset();
  EXPECT_NE(f.doc.GetPicture("a.gif", t).Picture, nullptr);
}

TEST(Document, PaletteOnlyOnPaletteScreens) {
  for (int bits : {32, 8}) {
    SCOPED_TRACE(bits);
    FakeScreen screen;
    screen.bits = bits;
    ScopedPlatform platform(nullptr, &screen);
    DocFixture f;
    f.Text(f.doc, u"abc");
    f.Layout(400);
    auto& canvas = dynamic_cast<TRecordingCanvas&>(f.canvas.Paint);
    f.Draw();
    EXPECT_EQ(canvas.PaletteSelections, bits == 8 ? (std::vector<bool>{true, false}) : std::vector<bool>{});
  }
}

TEST(Document, BodyBackground) {
  DocFixture f;
  int asked = 0;
  f.doc.PictureHandlers.ImageRequest = [&asked](const std::string&) {
    ++asked;
    TPictureStream s;
    s.Kind = TPictureStream::Wait;
    return s;
  };
  std::string style = "background-color:#00ff00;background-image:url(page.png)";
  for (const char* side : {"top", "right", "bottom", "left"}) style += std::string(";margin-") + side + ":8px";
  auto body = std::make_unique<TBodyBlock>(&f.doc, nullptr, &f.doc, f.Props(style, "body"));
  TBodyBlock& ref = *body;
  f.doc.AddSection(std::move(body), 0);
  f.Text(*ref.MyCell, u"text");
  // The colour and picture go to the document; the body paints neither.
  EXPECT_EQ(f.doc.Background() & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(f.doc.BitmapName, "page.png");
  f.Layout(400);
  EXPECT_EQ(ref.MyCell->Items(0)->ContentTop, 8);
  EXPECT_EQ(ref.SectionHeight, 8 + 16 + 8);
  f.Draw();
  auto& canvas = dynamic_cast<TRecordingCanvas&>(f.canvas.Paint);
  EXPECT_TRUE(canvas.Of(TRecordingCanvas::Op::FillRect).empty());
  auto runs = canvas.Of(TRecordingCanvas::Op::TextRun);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].points[0].X, 8);
  // Loaded once, whatever the outcome; awaited, it waits on the missing list.
  f.doc.GetBackgroundBitmap();
  f.doc.GetBackgroundBitmap();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(f.doc.BitmapLoaded);
  EXPECT_TRUE(f.doc.IsMissing("PAGE.PNG"));
}
