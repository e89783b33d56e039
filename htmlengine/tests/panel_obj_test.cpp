// Embedded panels: attributes, sizing against the available room and the
// host's intrinsic size, the host's events, and printing with the host's
// handler or as a frame with the alternative text.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "htmlengine/panel_obj.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/control_fakes.h"
#include "htmlengine/tests/layout_doc_fake.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// The factory is declared before the document that points at it, so it is destroyed after it. The
// create handler captures this, so a Panels must stay where it was built. Panels returned by Make
// hold a pointer to doc and have to go before it, which the tests get by declaring them later.
struct Panels {
  FakeControlFactory factory;
  FakeLayoutDocument doc;
  std::vector<std::string> created;
  Panels() {
    doc.factory = &factory;
    // The host makes its panels 100 x 50.
    doc.panelEvents.OnPanelCreate = [this](const std::string& name, IPanelWindow& w, const std::string& src,
                                           const std::string& type) {
      created.push_back(name + "|" + src + "|" + type);
      w.SetBounds(w.Left(), w.Top(), 100, 50);
    };
  }
  std::unique_ptr<TPanelObj> Make(const std::string& tag, bool suppress = false) {
    return std::make_unique<TPanelObj>(&doc, suppress, TagAttributes(tag), 3);
  }
};

}  // namespace

TEST(PanelObj, SizedFromAttributesAndTheIntrinsicSize) {
  // All cases share a room of 400 x 300 and a host size of 100 x 50. With one side given, the
  // other follows the 2:1 shape: width=50% is 200, so the height is 200 * 50 / 100 = 100. With
  // both given, each stands alone. The left-aligned case without hspace gets 3 at the sides, while
  // an explicit hspace=0 on the right-aligned one stays 0.
  struct Case {
    const char* tag;
    int32_t width, height;
    int32_t hspace, vspace;
    uint8_t align;
  } cases[] = {
      {"<panel width=50%>", 200, 100, 0, 0, ABottom},   // of 400, as high as the host's aspect
      {"<panel height=50%>", 300, 150, 0, 0, ABottom},  // of 300
      {"<panel width=50% height=10%>", 200, 30, 0, 0, ABottom},
      {"<panel width=80 height=40>", 80, 40, 0, 0, ABottom},
      {"<panel width=80>", 80, 40, 0, 0, ABottom},
      {"<panel height=10>", 20, 10, 0, 0, ABottom},
      {"<panel>", 100, 50, 0, 0, ABottom},
      {"<panel width=250%>", 400, 200, 0, 0, ABottom},  // clamped to 100
      {"<panel width=0%>", 4, 2, 0, 0, ABottom},        // clamped to 1
      {"<panel height=-5>", 2, 1, 0, 0, ABottom},       // at least 1 pixel
      {"<panel hspace=-60 vspace=7>", 100, 50, 40, 7, ABottom},
      {"<panel align=left>", 100, 50, 3, 0, ALeft},
      {"<panel align=RIGHT hspace=0>", 100, 50, 0, 0, ARight},
      {"<panel align=absmiddle>", 100, 50, 0, 0, AMiddle},
      {"<panel align=top>", 100, 50, 0, 0, ATop},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    // A fresh document for each case keeps the panel list and host events of one case out of the
    // next.
    Panels p;
    auto panel = p.Make(k.tag);
    TRecordingCanvas canvas;
    panel->ComputeSize(canvas, nullptr, 400, 300);
    EXPECT_EQ(panel->ObjWidth, k.width);
    EXPECT_EQ(panel->ObjHeight, k.height);
    EXPECT_EQ(panel->HSpaceL, k.hspace);
    EXPECT_EQ(panel->HSpaceR, k.hspace);
    EXPECT_EQ(panel->VSpaceT, k.vspace);
    EXPECT_EQ(panel->VSpaceB, k.vspace);
    EXPECT_EQ(panel->ObjAlign, k.align);
    // The window takes the size, where it stands.
    EXPECT_EQ(panel->Window()->Width(), k.width);
    EXPECT_EQ(panel->Window()->Height(), k.height);
    // ComputeSize changes the size only; the window keeps its parked position.
    EXPECT_EQ(panel->Window()->Left(), kParkedX);
  }
}

TEST(PanelObj, HostEventsAndTheDocumentsList) {
  Panels p;
  std::vector<IPanelWindow*> destroyed;
  // The handler refers to the local vector, so the vector is declared before the panels and
  // outlives them.
  p.doc.panelEvents.OnPanelDestroy = [&](IPanelWindow& w) { destroyed.push_back(&w); };
  auto panel = p.Make("<panel name=Viewer1 src=\"obj.dat\" type=x/y alt=\"Some text\r\n\r\n\">");
  ASSERT_EQ(p.created, (std::vector<std::string>{"Viewer1|obj.dat|x/y"}));
  auto* window = dynamic_cast<FakePanel*>(panel->Window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->name, "Viewer1");
  EXPECT_EQ(window->text, u"");
  // The line breaks at the end of the alt attribute are trimmed, in both the narrow and the wide
  // string.
  EXPECT_EQ(panel->FAlt, "Some text");
  EXPECT_EQ(panel->FAltW, u"Some text");
  // The intrinsic size is the one the create handler gave the window, so it must be read after
  // that event has run.
  EXPECT_EQ(panel->IntrinsicWidth, 100);
  EXPECT_EQ(panel->IntrinsicHeight, 50);
  EXPECT_EQ(p.doc.panels, (std::vector<TPanelObj*>{panel.get()}));

  auto quiet = p.Make("<panel name=\"two words\">", true);  // a name the window refuses
  // The suppress flag keeps the create event from firing, so the count stays at one and no handler
  // resizes this window.
  EXPECT_EQ(p.created.size(), 1u);
  EXPECT_EQ(dynamic_cast<FakePanel*>(quiet->Window())->name, "");
  EXPECT_EQ(quiet->IntrinsicWidth, 30);  // the window's own size

  // Destroying the panel fires the destroy event and takes it off the document's list. From here
  // on window serves only as an address to compare.
  panel.reset();
  EXPECT_EQ(destroyed, (std::vector<IPanelWindow*>{window}));
  EXPECT_EQ(p.doc.panels, (std::vector<TPanelObj*>{quiet.get()}));
}

// The host prints into a bitmap of the printed size while its window has
// that size; the window gets its size back, also when the host fails.
TEST(PanelObj, PrintsThroughTheHostsHandler) {
  for (bool fail : {false, true}) {
    Panels p;
    auto panel = p.Make("<panel width=60 height=30>");
    TRecordingCanvas canvas;
    panel->ComputeSize(canvas, nullptr, 400, 300);
    IPanelWindow* window = panel->Window();
    // A size unlike the computed 60 x 30 is needed here: otherwise a window left at its printed
    // size would look restored.
    window->SetBounds(window->Left(), window->Top(), 77, 33);  // as shown now
    int seenWidth = 0, seenHeight = 0;
    p.doc.panelEvents.OnPanelPrint = [&](IPanelWindow& w, TPictureBitmap& bitmap) {
      seenWidth = w.Width();
      seenHeight = w.Height();
      EXPECT_EQ(bitmap.Width(), 60);
      EXPECT_EQ(bitmap.Height(), 30);
      // Throws only after the sizes are recorded, so the checks after the branch hold in both
      // passes.
      if (fail) throw std::runtime_error("host failed");
      bitmap.SetPixel(0, 0, 0xFF00FF00u);
    };
    // The copy shares the window of the panel it came from, so it must not outlive that panel.
    auto copy = panel->CreateCopy(nullptr);  // for a print document
    auto& printed = dynamic_cast<TPanelObj&>(*copy);
    EXPECT_EQ(printed.Window(), window);  // prints from the source's window
    if (fail) {
      EXPECT_THROW(printed.Print(canvas, 5, 7), std::runtime_error);
    } else {
      printed.Print(canvas, 5, 7);
      auto pictures = canvas.Of(TRecordingCanvas::Op::Picture);
      ASSERT_EQ(pictures.size(), 1u);
      // The printed size is added to the position: 5 + 60 = 65 and 7 + 30 = 37.
      EXPECT_EQ(pictures[0].drawing.Dest, (TRect{5, 7, 65, 37}));
      EXPECT_TRUE(pictures[0].drawing.Printing);
    }
    EXPECT_EQ(seenWidth, 60);
    EXPECT_EQ(seenHeight, 30);
    // Checked outside the branch, so giving the size back is proved for the throwing pass too.
    EXPECT_EQ(window->Width(), 77);
    EXPECT_EQ(window->Height(), 33);
  }
}

TEST(PanelObj, PrintsAFrameWithTheAltTextWithoutAHandler) {
  Panels p;
  auto panel = p.Make("<panel width=120 height=60 alt=\"An object\">");
  TRecordingCanvas canvas;
  panel->ComputeSize(canvas, nullptr, 400, 300);
  panel->Print(canvas, 10, 20);
  auto fills = canvas.Of(TRecordingCanvas::Op::FillRect);
  auto frames = canvas.Of(TRecordingCanvas::Op::FrameRect);
  auto texts = canvas.Of(TRecordingCanvas::Op::WrapText);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, (TRect{10, 20, 130, 80}));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rect, (TRect{10, 20, 130, 80}));
  EXPECT_EQ(frames[0].color, 0u);  // black
  ASSERT_EQ(texts.size(), 1u);
  // The text is set 5 pixels inside the frame on each side: 10 + 5 = 15 and 130 - 5 = 125.
  EXPECT_EQ(texts[0].rect, (TRect{15, 25, 125, 75}));
  EXPECT_EQ(texts[0].text, u"An object");

  // A hidden panel prints nothing.
  panel->Window()->SetVisible(false);
  // Without this the calls of the first print would still be in the list and the check for none
  // would fail.
  canvas.Calls.clear();
  panel->Print(canvas, 10, 20);
  EXPECT_TRUE(canvas.Calls.empty());
}
