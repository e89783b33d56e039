// Image objects: attributes, sizing against the available width,
// placeholders, painting through the recording canvas, hover frames, hit
// tests and floating placement.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "htmlengine/float_indents.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/style_props.h"
#include "htmlengine/tests/image_document_fake.h"
#include "htmlengine/tests/test_pictures.h"

using namespace htmlengine;
using namespace htmlengine::testing;
using Op = TRecordingCanvas::Op;

namespace {

// Runs image objects through their life without a screen: built from attributes, sized by
// ComputeSize, painted by Draw onto a recording canvas, then hovered or hit-tested. The fixture's
// FakeDocument supplies the pictures and notes what the images ask of it. The order of calls
// matters, since Draw relies on the sizes from ComputeSize, and hit tests on the place where Draw
// put the image. The last test leaves images aside and checks how IndentManager makes room for
// floats.
TAttribute A(Symbol sy, std::string text, int32_t value = 0) { return {sy, "", value, std::move(text), 1252}; }

TAttributeList Attrs(std::vector<TAttribute> list) {
  TAttributeList l;
  for (auto& a : list) l.Add(std::move(a));
  return l;
}

class ImageObjects : public ::testing::Test {
 protected:
  // Images are locals of the test bodies, so they are destroyed before doc, which their
  // destructors call.
  FakeDocument doc;
  TRecordingCanvas canvas;
  SizedPicture wide{100, 50};
  SizedPicture empty{0, 40};
  void SetUp() override {
    // The third field marks a picture whose use the image must give back through ReleasePicture;
    // the fourth, set for later.png further down, means the picture is still on its way.
    doc.pictures["file:wide.png"] = {&wide, nullptr, true, false};
    doc.pictures["file:empty.png"] = {&empty, nullptr, false, false};
  }
  std::unique_ptr<TImageObj> Image(std::vector<TAttribute> attrs) {
    return std::make_unique<TImageObj>(&doc, Attrs(std::move(attrs)), 0);
  }
};

const TPicture* Error() { return GraphicsPlatform().stock->ErrorPicture(); }

}  // namespace

// Each row gives the image size, then the object size, which adds the border on both sides. In the
// first row 198 is half of 400 - 2 * 2, 99 keeps the 100 × 50 aspect, and the object is 198 + 4 by
// 99 + 4. A width of 33 gives a height of 16.5, rounded to 17. A failed picture without a size
// takes 24 × 24, its 16 × 16 picture with 4 on each side.
TEST_F(ImageObjects, Sizing) {
  TImageRun link;
  link.InLink = true;
  struct Row {
    const char* name;
    std::vector<TAttribute> attrs;
    const TImageRun* run;
    int32_t available;
    int32_t imageW, imageH, objW, objH;
    bool known;
  } rows[] = {
      {"50% with border 2 in 400",
       {A(SrcSy, "wide.png"), A(WidthSy, "50%"), A(BorderSy, "2", 2)},
       nullptr,
       400,
       198,
       99,
       202,
       103,
       false},
      {"both sizes",
       {A(SrcSy, "wide.png"), A(WidthSy, "60", 60), A(HeightSy, "20", 20)},
       nullptr,
       400,
       60,
       20,
       60,
       20,
       true},
      {"height keeps the aspect", {A(SrcSy, "wide.png"), A(HeightSy, "30", 30)}, nullptr, 400, 60, 30, 60, 30, true},
      {"width rounds to nearest", {A(SrcSy, "wide.png"), A(WidthSy, "33", 33)}, nullptr, 400, 33, 17, 33, 17, true},
      {"own size", {A(SrcSy, "wide.png")}, nullptr, 400, 100, 50, 100, 50, true},
      {"percentages over 100 ignored",
       {A(SrcSy, "wide.png"), A(WidthSy, "150%")},
       nullptr,
       400,
       100,
       50,
       100,
       50,
       true},
      {"linked: border 1", {A(SrcSy, "wide.png")}, &link, 400, 100, 50, 102, 52, true},
      {"linked with BORDER 0", {A(SrcSy, "wide.png"), A(BorderSy, "0", 0)}, &link, 400, 100, 50, 100, 50, true},
      {"border kept at 10", {A(SrcSy, "wide.png"), A(BorderSy, "99", 99)}, nullptr, 400, 100, 50, 120, 70, true},
      {"failed with alt text", {A(SrcSy, "gone.png"), A(AltSy, "abc\r\n")}, nullptr, 400, 16, 16, 18 + 26, 24, false},
      {"failed without alt", {A(SrcSy, "gone.png")}, nullptr, 400, 16, 16, 24, 24, false},
      {"failed with a size",
       {A(SrcSy, "gone.png"), A(WidthSy, "10", 10), A(HeightSy, "12", 12)},
       nullptr,
       400,
       10,
       12,
       10,
       12,
       true},
      {"zero-size picture stands as failed",
       {A(SrcSy, "empty.png"), A(HeightSy, "30", 30)},
       nullptr,
       400,
       30,
       30,
       30,
       30,
       false},
      {"percent of nothing", {A(SrcSy, "wide.png"), A(WidthSy, "50%")}, nullptr, -10, 0, 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto img = Image(r.attrs);
    img->ComputeSize(canvas, r.run, r.available, 300);
    EXPECT_EQ(img->ImageWidth, r.imageW);
    EXPECT_EQ(img->ImageHeight, r.imageH);
    EXPECT_EQ(img->ObjWidth, r.objW);
    EXPECT_EQ(img->ObjHeight, r.objH);
    // Known means that the size won't change with the layout or a later picture: a percentage
    // width leaves it false, while a failed picture with both sizes given in pixels has it true.
    // The empty picture with only a height stays unknown; its width of 30 comes from the square
    // error picture.
    EXPECT_EQ(img->ImageKnown, r.known);
  }
}

TEST_F(ImageObjects, Attributes) {
  // Numbers are passed in the value field beside the text, as the parser would leave them. HSPACE
  // 100 is capped at 40, and VSPACE -7 loses its sign.
  auto img = Image({A(SrcSy, "  a.gif "), A(AltSy, "Alt\r\n\r\n"), A(AlignSy, "absmiddle"), A(HSpaceSy, "100", 100),
                    A(VSpaceSy, "-7", -7), A(UseMapSy, " #map "), A(TranspSy, ""), A(NameSy, "pic")});
  EXPECT_EQ(img->Source, "a.gif");
  EXPECT_EQ(img->FAlt, "Alt");
  EXPECT_EQ(img->FAltW, u"Alt");
  EXPECT_EQ(img->ImageTitle, "Alt");
  EXPECT_EQ(img->ObjAlign, AMiddle);
  EXPECT_EQ(img->HSpaceL, 40);
  EXPECT_EQ(img->HSpaceR, 40);
  EXPECT_EQ(img->VSpaceT, 7);
  EXPECT_EQ(img->VSpaceB, 7);
  EXPECT_TRUE(img->UseMap);
  EXPECT_EQ(img->MapName, "MAP");
  EXPECT_EQ(img->Transparent, LLCorner);
  // The constructor enters the image under its NAME, here looked up in upper case.
  EXPECT_EQ(doc.ids.Find("PIC"), img.get());

  // INT_MIN has no positive counterpart in 32 bits, so dropping its sign needs care; the result
  // must still be the cap of 40. The given HSPACE also wins over the 3 that floats get by default.
  auto extreme = Image({A(HSpaceSy, "", INT_MIN), A(VSpaceSy, "", INT_MIN), A(AlignSy, "right")});
  EXPECT_EQ(extreme->HSpaceL, 40);
  EXPECT_EQ(extreme->VSpaceB, 40);
  EXPECT_EQ(Image({A(AlignSy, "RIGHT")})->HSpaceL, 3);  // floats keep 3 without HSPACE
  EXPECT_EQ(Image({A(AlignSy, "top")})->HSpaceL, 0);
  // A lone "#" is kept as the name, since removing it would leave nothing.
  EXPECT_EQ(Image({A(UseMapSy, "#")})->MapName, "#");
  // An ALIGN value that isn't recognised leaves the image bottom-aligned.
  EXPECT_EQ(Image({A(AlignSy, "center")})->ObjAlign, ABottom);
}

TEST_F(ImageObjects, PercentagesFollowTheLayoutAndPlaceholdersWaitForPictures) {
  auto img = Image({A(SrcSy, "wide.png"), A(WidthSy, "50%")});
  img->ComputeSize(canvas, nullptr, 400, 300);
  EXPECT_EQ(img->ImageWidth, 200);
  // A second layout must work from the percentage again, not from the 200 found before: half of
  // 100 is 50, and the height follows.
  img->ComputeSize(canvas, nullptr, 100, 300);
  EXPECT_EQ(img->ImageWidth, 50);
  EXPECT_EQ(img->ImageHeight, 25);

  // Pending: the waiting picture, registered as missing, sized again later.
  doc.pictures["file:later.png"] = {nullptr, nullptr, false, true};
  auto later = Image({A(SrcSy, "later.png")});
  later->ComputeSize(canvas, nullptr, 400, 300);
  EXPECT_EQ(later->Image, GraphicsPlatform().stock->WaitPicture());
  EXPECT_TRUE(later->Pending);
  // The document gets the source as written, not the expanded "file:later.png".
  EXPECT_EQ(doc.missingAdded, std::vector<std::string>{"later.png"});
  EXPECT_FALSE(later->ImageKnown);
  later->Image = &wide;  // the viewer delivers it
  // Sizing again is what replaces the placeholder's size with the picture's own, because
  // ImageKnown was still false.
  later->ComputeSize(canvas, nullptr, 400, 300);
  EXPECT_EQ(later->ObjWidth, 100);
  EXPECT_TRUE(later->ImageKnown);

  // A source already missing is not asked for again.
  doc.missing.insert("FILE:WIDE.PNG");
  auto again = Image({A(SrcSy, "wide.png")});
  again->ComputeSize(canvas, nullptr, 400, 300);
  // pictures does hold an answer for wide.png, so Pending shows that the missing list is consulted
  // first, with the expanded name in upper case.
  EXPECT_TRUE(again->Pending);

  // Pictures off: the waiting picture is measured, nothing is asked for.
  doc.show = false;
  doc.missingAdded.clear();
  auto off = Image({A(SrcSy, "other.png")});
  off->ComputeSize(canvas, nullptr, 400, 300);
  // No picture is attached, yet the object still takes the 24-wide placeholder box, so the layout
  // has room for it.
  EXPECT_EQ(off->Image, nullptr);
  EXPECT_EQ(off->ObjWidth, 24);
  EXPECT_TRUE(doc.missingAdded.empty());
}

TEST_F(ImageObjects, PaintingPlaceholdersAndBorders) {
  struct Row {
    const char* name;
    std::vector<TAttribute> attrs;
    bool stockDrawn;
    bool frameRect;
    int textLeft;
  } rows[] = {
      {"24 wide: error picture 4 in", {A(SrcSy, "gone.png")}, true, false, -1},
      {"23 wide: no error picture",
       {A(SrcSy, "gone.png"), A(WidthSy, "23", 23), A(HeightSy, "40", 40)},
       false,
       false,
       -1},
      {"alt text beside the picture", {A(SrcSy, "gone.png"), A(AltSy, "hello")}, true, false, 10 + 24},
      {"border: pen frame, text from X + 24",
       {A(SrcSy, "gone.png"), A(AltSy, "x"), A(BorderSy, "2", 2)},
       true,
       true,
       10 + 2 + 24},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // All rows share one canvas, and the counts below would otherwise include calls from earlier
    // rows.
    canvas.Calls.clear();
    auto img = Image(r.attrs);
    img->ComputeSize(canvas, nullptr, 400, 300);
    TImageRun run;
    run.Color = 0x0000FF;
    // The last two arguments are the baseline, used for bottom alignment, and the top of the line,
    // used by ALIGN=top below.
    img->Draw(canvas, 10, &run, 100, 60);
    auto pictures = canvas.Of(Op::Picture);
    // The error picture needs 4 + 16 + 4 pixels of width. At 23 it is left out although the height
    // of 40 would do.
    ASSERT_EQ(pictures.size(), r.stockDrawn ? 1u : 0u);
    int b = img->BorderSize;
    if (r.stockDrawn) {
      EXPECT_EQ(pictures[0].picture, Error());
      EXPECT_EQ(pictures[0].mask, GraphicsPlatform().stock->ErrorMask());
      // For the first row the object is 24 high, so DrawYY is 100 - 24 = 76 and the picture goes
      // to (14, 80) – (30, 96).
      EXPECT_EQ(pictures[0].rect, (TRect{10 + b + 4, img->DrawYY + 4, 10 + b + 4 + 16, img->DrawYY + 4 + 16}));
    }
    // Bottom alignment: the object sits on the baseline.
    EXPECT_EQ(img->DrawYY, 100 - img->ObjHeight + b);
    EXPECT_EQ(canvas.Of(Op::FrameRect).size(), r.frameRect ? 1u : 0u);
    // The two frames exclude each other: an image with a border gets one rectangle, one without
    // gets the two polylines.
    EXPECT_EQ(canvas.Of(Op::Polyline).size(), r.frameRect ? 0u : 2u);  // the sunken frame
    auto texts = canvas.Of(Op::WrapText);
    ASSERT_EQ(texts.size(), r.textLeft < 0 ? 0u : 1u);
    if (r.textLeft >= 0) {
      EXPECT_EQ(texts[0].rect.Left, r.textLeft);
      EXPECT_EQ(texts[0].color, 0x0000FFu);
    }
  }

  // A real picture is stretched to its size; an active link adds a focus
  // rectangle round the object box; Y is in window coordinates.
  canvas.Calls.clear();
  // A scroll offset of 40 moves only what is painted; DrawYY below stays in document coordinates.
  doc.yoff = 40;
  auto img = Image({A(SrcSy, "wide.png"), A(WidthSy, "50", 50), A(AlignSy, "top"), A(VSpaceSy, "3", 3)});
  TImageRun active;
  active.InLink = true;
  active.LinkActive = true;
  img->ComputeSize(canvas, &active, 400, 300);
  img->Draw(canvas, 10, &active, 100, 60);
  // Line top 60, plus VSPACE 3, plus the border of 1 that a link brings: DrawYY is the top of the
  // picture inside the border.
  EXPECT_EQ(img->DrawYY, 60 + 3 + 1);
  auto pictures = canvas.Of(Op::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].picture, &wide);
  // The width of 50 gives a height of 25. Left is 10 + 1, top is 64 - 40 = 24, so the picture ends
  // at (61, 49); the focus rectangle is one pixel larger on each side.
  EXPECT_EQ(pictures[0].rect, (TRect{11, 24, 61, 49}));
  auto focus = canvas.Of(Op::FocusRect);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].rect, (TRect{10, 23, 62, 50}));
}

TEST_F(ImageObjects, HoverFrames) {
  const std::vector<uint32_t> colors = {0xFF0000, 0x00FF00, 0x0000FF, 0};
  auto frames = [&](int n) {
    std::vector<GifFrameSpec> f;
    for (int i = 0; i < n; ++i) f.push_back(Frame(0, 0, 1, 1, {uint8_t(i % 3)}));
    return TGifImage::Decode(EncodeGif(1, 1, colors, f));
  };
  // Declared before the images that point at them, so they are destroyed after those images.
  auto three = frames(3), two = frames(2), four = frames(4);
  doc.pictures["file:3.gif"] = {three.get(), nullptr, true, false};
  // Only 3.gif has the release flag set, which the check of doc.released at the end depends on.
  doc.pictures["file:2.gif"] = {two.get(), nullptr, false, false};
  doc.pictures["file:4.gif"] = {four.get(), nullptr, false, false};

  auto img = Image({A(SrcSy, "3.gif"), A(ActiveSy, "")});
  img->ComputeSize(canvas, nullptr, 400, 300);
  // Hover frames are set on the picture itself. With a copy, one image under the mouse doesn't
  // change others that show the same cached GIF.
  ASSERT_NE(img->Image, three.get());  // a copy of the cached picture
  auto* gif = static_cast<const TGifImage*>(img->Image);
  EXPECT_FALSE(gif->Animate());
  EXPECT_TRUE(doc.animated.empty());
  int frameShown[4];
  frameShown[0] = gif->CurrentFrame();
  img->SetHover(1);
  frameShown[1] = gif->CurrentFrame();
  img->SetHover(2);
  frameShown[2] = gif->CurrentFrame();
  img->SetHover(0);
  frameShown[3] = gif->CurrentFrame();
  // With three frames, hover state n shows frame n + 1, and leaving the image returns it to frame
  // 1.
  EXPECT_EQ(std::vector<int>(frameShown, frameShown + 4), (std::vector<int>{1, 2, 3, 1}));
  // One repaint for each of the three SetHover calls.
  EXPECT_EQ(doc.invalidated, 3);
  EXPECT_EQ(three->CurrentFrame(), 1);  // the cache's own picture is untouched

  auto twoImg = Image({A(SrcSy, "2.gif"), A(ActiveSy, "")});
  twoImg->ComputeSize(canvas, nullptr, 400, 300);
  // A two-frame GIF isn't copied, so hovering moves the cached picture. It has no third frame, and
  // hover state 2 stays on frame 2.
  EXPECT_EQ(twoImg->Image, two.get());
  twoImg->SetHover(2);
  EXPECT_EQ(two->CurrentFrame(), 2);

  auto fourImg = Image({A(SrcSy, "4.gif"), A(ActiveSy, "")});
  fourImg->ComputeSize(canvas, nullptr, 400, 300);
  // With four frames there is no fixed frame for each state: hovering starts the animation and
  // enters the GIF with the document, and leaving undoes both.
  fourImg->SetHover(1);
  EXPECT_TRUE(four->Animate());
  EXPECT_TRUE(doc.animated.count(four.get()));
  fourImg->SetHover(0);
  EXPECT_FALSE(four->Animate());
  EXPECT_FALSE(doc.animated.count(four.get()));

  // Without ACTIVE a GIF animates with the document; it leaves with the picture.
  auto plain = Image({A(SrcSy, "2.gif")});
  plain->ComputeSize(canvas, nullptr, 400, 300);
  EXPECT_TRUE(doc.animated.count(two.get()));
  plain.reset();
  // The document keeps a plain pointer, so an image has to withdraw its GIF before the picture can
  // go away.
  EXPECT_FALSE(doc.animated.count(two.get()));

  // The cached picture's use ends with the image.
  img.reset();
  // The expanded name is what gets released, once. Resetting plain added nothing, as its answer
  // didn't carry the flag.
  EXPECT_EQ(doc.released, std::vector<std::string>{"file:3.gif"});
}

TEST_F(ImageObjects, HitTestsAndMaps) {
  TMapItem map;
  // "#map" is looked up without the "#" and in upper case, so the key must be "MAP".
  doc.maps["MAP"] = &map;
  TImageObjList list;
  auto first = Image({A(SrcSy, "wide.png"), A(UseMapSy, "#map"), A(BorderSy, "1", 1)});
  // Pos is the image's place in the text, set by hand here; the list functions below search by it.
  first->Pos = 3;
  first->ComputeSize(canvas, nullptr, 400, 300);
  first->Draw(canvas, 10, nullptr, 200, 100);  // inner 11,149 – 111,199
  // The list takes ownership on Add, so the address is kept for the comparison below.
  TImageObj* firstPtr = first.get();
  list.Add(std::move(first));
  auto second = Image({A(SrcSy, "wide.png"), A(IsMapSy, "")});
  second->Pos = 7;
  second->ComputeSize(canvas, nullptr, 400, 300);
  second->Draw(canvas, 200, nullptr, 200, 100);
  list.Add(std::move(second));

  TImageObj* hit = nullptr;
  TMapItem* found = nullptr;
  bool inMap = false, isMap = false;
  int32_t pos = -1, x = -1, y = -1;
  // The point comes back relative to the picture inside the border, as map areas expect: (11, 149)
  // becomes (0, 0).
  ASSERT_TRUE(list.PtInImage(11, 149, hit, found, inMap, isMap, pos, x, y));
  EXPECT_EQ(hit, firstPtr);
  EXPECT_EQ(found, &map);
  EXPECT_TRUE(inMap);
  EXPECT_FALSE(isMap);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(list.PtInImage(10, 149, hit, found, inMap, isMap, pos, x, y));  // the border
  // The right edge is exclusive: the picture covers x from 11 to 110.
  EXPECT_FALSE(list.PtInImage(111, 150, hit, found, inMap, isMap, pos, x, y));
  // The second image has no border and spans x 200 – 299 and y 150 – 199, so this is its last
  // pixel.
  ASSERT_TRUE(list.PtInImage(299, 199, hit, found, inMap, isMap, pos, x, y));
  EXPECT_TRUE(isMap);
  EXPECT_FALSE(inMap);
  EXPECT_EQ(x, 99);

  uint8_t align = 0;
  TFloatingObj* object = nullptr;
  // The height includes the border, 50 + 2; a position without an image gives -1.
  EXPECT_EQ(list.GetHeightAt(3, align, object), 52);
  EXPECT_EQ(list.GetHeightAt(4, align, object), -1);
  // Despite its name, this gives the distance to the next image: 7 - 4 = 3. Past the last image it
  // gives a number too large to be reached, so a caller taking the nearest stop needs no special
  // case.
  EXPECT_EQ(list.GetImageCountAt(4), 3);
  EXPECT_EQ(list.GetImageCountAt(8), 99999999);
  // Moves back by one the images behind position 5, as when a character is taken out: 7 becomes 6,
  // and 3 stays.
  list.Decrement(5);
  EXPECT_EQ(list.Items(1)->Pos, 6);
  EXPECT_EQ(list.Items(0)->Pos, 3);
}

TEST_F(ImageObjects, StyleProperties) {
  TProperties p;
  p.Props[MarginLeft] = TStyleValue::Text("5px");
  p.Props[MarginTop] = TStyleValue::Text("2px");
  p.Props[Width] = TStyleValue::Text("50%");
  p.Props[Float] = TStyleValue::Text("right");
  p.Props[BorderStyle] = TStyleValue::Text("none");
  auto img = Image({A(BorderSy, "4", 4), A(HSpaceSy, "9", 9)});
  // Styles override attributes side by side: margin-left replaces HSPACE on the left only, so the
  // right keeps 9.
  img->ProcessProperties(p);
  EXPECT_EQ(img->ObjAlign, ARight);
  EXPECT_EQ(img->HSpaceL, 5);
  EXPECT_EQ(img->HSpaceR, 9);
  EXPECT_EQ(img->VSpaceT, 2);
  EXPECT_TRUE(img->PercentWidth);
  // With PercentWidth set this is a percentage, not pixels.
  EXPECT_EQ(img->SpecWidth, 50);
  EXPECT_TRUE(img->NoBorder);  // any border-style text, "none" included
  EXPECT_EQ(img->BorderSize, 0);

  TProperties solid;
  solid.Props[BorderStyle] = TStyleValue::Text("solid");
  solid.Props[BorderLeftWidth] = TStyleValue::Text("3px");
  solid.Props[BorderLeftStyle] = TStyleValue::Text("solid");
  solid.Props[Width] = TStyleValue::Text("auto");
  auto framed = Image({A(WidthSy, "80", 80)});
  framed->ProcessProperties(solid);
  // No HSPACE or margin is given, so the 3 comes wholly from the left border's width, which is
  // added to the space outside the picture.
  EXPECT_EQ(framed->HSpaceL, 3);
  // A width of auto cancels the WIDTH attribute of 80; -1 stands for no width given.
  EXPECT_EQ(framed->SpecWidth, -1);
}

TEST(FloatIndents, FloatingObjectsTakeTheirRoom) {
  IndentManager m;
  // The text runs from x = 10 to 410, and the expected values below start from these edges.
  m.Init(10, 410);
  int owner = 0;
  m.CurrentID = &owner;
  // The overrides only make the type concrete; each test object sets its measures by hand.
  struct Obj : TFloatingObj {
    void ComputeSize(IEngineCanvas&, const TImageRun*, int32_t, int32_t) override {}
    std::unique_ptr<TFloatingObj> CreateCopy(TImageDocument*) const override { return nullptr; }
  };
  Obj left;
  left.ObjAlign = ALeft, left.ObjWidth = 50, left.ObjHeight = 20, left.HSpaceL = 3, left.HSpaceR = 4, left.VSpaceT = 1,
  left.VSpaceB = 2;
  m.AddFloatObject(100, left);
  EXPECT_EQ(left.Indent, 3);
  // The float takes 3 + 50 + 4 = 57 across and 1 + 20 + 2 = 23 down, so lines at y 100 to 122 are
  // indented and 123 is free again.
  EXPECT_EQ(m.LeftIndent(100), 10 + 57);
  EXPECT_EQ(m.LeftIndent(122), 10 + 57);
  EXPECT_EQ(m.LeftIndent(123), 10);
  EXPECT_EQ(m.ImageBottom(), 123);  // no owner: it counts for clearing

  // The copy brings along left's Indent too, which AddFloatObject then overwrites.
  Obj right = left;
  right.ObjAlign = ARight;
  m.AddFloatObject(100, right);
  EXPECT_EQ(m.RightSide(100), 410 - 57);
  // The room starts at 410 - 57 = 353 and the left space puts the object at 356; Indent is
  // measured from the left edge at 10, hence 346.
  EXPECT_EQ(right.Indent, 410 + 3 - 57 - 10);

  m.AddBlockFloat(200, 30, ALeft, 10);
  // The 30 counts as a position, not as a width added to 10; on the right, 100 is taken off 410 as
  // a width.
  EXPECT_EQ(m.LeftIndent(205), 30);
  EXPECT_TRUE(m.L.back().BlockFloat);
  m.AddBlockFloat(200, 100, ARight, 10);
  EXPECT_EQ(m.RightSide(205), 310);
  Obj inline_;
  m.AddFloatObject(0, inline_);  // bottom-aligned: nothing
  // The two entries are the left float and the left block float; those on the right aren't counted
  // in L.
  EXPECT_EQ(m.L.size(), 2u);
}
