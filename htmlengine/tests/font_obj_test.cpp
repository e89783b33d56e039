// Font runs and font lists: look-ups by position, merging after a
// dropped character, link state fonts, one focus control per link and the
// tab order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/tests/font_doc_fake.h"
#include "htmlengine/font_obj.h"
#include "htmlengine/tab_order.h"
#include "htmlengine/tests/platform_fakes.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

std::unique_ptr<TFontObj> PlainRun(FakeFontDocument& doc, int32_t start) {
  return std::make_unique<TFontObj>(nullptr, &doc, start, TMyFont{});
}

}  // namespace

TEST(FontList, RunAtPositionAndCount) {
  FakeFontDocument doc;
  TFontList list;
  for (int32_t start : {0, 5, 10}) list.Add(PlainRun(doc, start));
  struct Row {
    int32_t position;
    int index;
    int32_t count;  // in a section of 20 characters
  } rows[] = {{0, 0, 5}, {4, 0, 1}, {5, 1, 5}, {9, 1, 1}, {10, 2, 10}, {19, 2, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.position);
    int index;
    TFontObj* run = list.GetFontAt(r.position, index);
    EXPECT_EQ(index, r.index);
    EXPECT_EQ(run, &list[r.index]);
    EXPECT_EQ(list.GetFontCountAt(r.position, 20), r.count);
  }
  int index;
  EXPECT_EQ(TFontList().GetFontAt(3, index), nullptr);
}

TEST(FontObj, MetricsFollowTheFont) {
  FakeFontSystem fonts;
  fonts.metrics = [](const TFontSpec& s) {
    TFontMetrics m;
    m.Height = 23;
    m.ExternalLeading = 2;
    m.Descent = 5;
    m.CharSet = s.CharSet == 1 ? 0 : s.CharSet;
    return m;
  };
  ScopedFonts f(&fonts);
  FakeFontDocument doc;
  TMyFont font;
  font.Style = fsItalic;
  TFontObj run(nullptr, &doc, 0, font);
  EXPECT_EQ(run.FontHeight, 25);
  EXPECT_EQ(run.tmHeight, 23);
  EXPECT_EQ(run.Descent, 5);
  EXPECT_EQ(run.Overhang, 2);         // italic: a tenth of the text height
  EXPECT_EQ(run.TheFont.Charset, 0);  // set back to what the metrics give
  int32_t descent;
  EXPECT_EQ(run.GetHeight(descent), 25);
  EXPECT_EQ(descent, 5);
  ThtFontInfo upright;
  upright.iSize = 12;
  run.ApplyFontInfo(upright);
  EXPECT_EQ(run.Overhang, 0);
  EXPECT_EQ(run.TheFont.Height, -16);
}

TEST(FontObj, LinkStateFonts) {
  FakeFontDocument doc;
  auto run = LinkRun(doc, 0, 1, "u");
  struct Step {
    bool visited, hover;
    const char* face;
  } steps[] = {
      {false, true, "hover"}, {true, true, "visited hover"}, {true, false, "visited"}, {false, false, "normal"}};
  run->TheFont.Name = "before";
  for (const auto& s : steps) {
    SCOPED_TRACE(s.face);
    run->SetVisited(s.visited);
    run->SetHover(s.hover);
    EXPECT_EQ(run->TheFont.Name, s.face);
  }
  // Runs without link fonts keep their font.
  auto plain = PlainRun(doc, 0);
  plain->TheFont.Name = "plain";
  plain->SetHover(true);
  EXPECT_EQ(plain->TheFont.Name, "plain");
  EXPECT_FALSE(plain->Hover);
}

TEST(FontObj, SplitLinkHasOneControlAndHoversTogether) {
  FakeControlFactory factory;
  FakeFontDocument doc;
  doc.factory = &factory;
  TFontList list;
  list.Add(PlainRun(doc, 0));
  // One link in three runs (a bold word inside it), then another link.
  for (int32_t start : {4, 8, 12}) list.Add(LinkRun(doc, start, 7, "http://a/"));
  list.Add(LinkRun(doc, 20, 8, "http://b/"));
  for (int i = 1; i < list.Count(); ++i) list[i].CreateFocusControl(0);
  ASSERT_EQ(factory.made.size(), 2u);
  EXPECT_NE(list[1].FocusControl(), nullptr);
  EXPECT_EQ(list[2].FocusControl(), nullptr);
  EXPECT_EQ(list[3].FocusControl(), nullptr);
  EXPECT_NE(list[4].FocusControl(), nullptr);

  list[2].SetAllHovers(doc.links, true);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(list[i].TheFont.Name, "hover") << i;
  EXPECT_FALSE(list[4].Hover);  // another link

  // Entering activates the link's runs; Enter follows it; other keys go
  // to the viewer; leaving deactivates and repaints.
  list[3].SetLinkY(140);
  EXPECT_EQ(list[1].YValue, 140);  // kept on the run owning the control
  TFocusEvents& e = factory.made[0]->events;
  e.OnEnter();
  EXPECT_TRUE(list[1].Active && list[2].Active && list[3].Active);
  EXPECT_FALSE(list[4].Active);
  uint16_t enter = 13, down = 40;
  e.OnKeyDown(enter, 0);
  e.OnKeyDown(down, ssShift);
  e.OnExit();
  EXPECT_FALSE(list[1].Active || list[2].Active || list[3].Active);
  EXPECT_EQ(doc.log, (std::vector<std::string>{"scroll 4", "follow http://a/", "key 40 1", "repaint"}));
}

TEST(FontObj, NoControlsForDocumentsWithTooManyLinksOrCopies) {
  FakeControlFactory factory;
  FakeFontDocument doc;
  doc.factory = &factory;
  doc.noTabStops = true;
  auto run = LinkRun(doc, 0, 1, "u");
  run->CreateFocusControl(3);
  EXPECT_EQ(run->FocusControl(), nullptr);
  EXPECT_EQ(doc.tabOrder.Count(), 0);
  doc.noTabStops = false;
  doc.factory = nullptr;  // a print copy
  run->CreateFocusControl(3);
  EXPECT_EQ(run->FocusControl(), nullptr);

  // A copy takes the normal link font and the target, not the state.
  doc.factory = &factory;
  run->CreateFocusControl(0);
  run->SScript = 9;
  run->SetHover(true);
  auto copy = TFontObj::CreateCopy(nullptr, &doc, *run);
  EXPECT_EQ(copy->TheFont.Name, "normal");
  EXPECT_EQ(copy->GetURL(), "u");
  EXPECT_EQ(copy->SScript, 9);
  EXPECT_FALSE(copy->Hover);
  EXPECT_EQ(copy->FIArray(), nullptr);
  EXPECT_EQ(copy->FocusControl(), nullptr);
}

TEST(FontList, DecrementMergesRunsAndHandsOverTheControl) {
  FakeControlFactory factory;
  FakeFontDocument doc;
  doc.factory = &factory;
  TFontList list;
  list.Add(PlainRun(doc, 0));
  list.Add(LinkRun(doc, 3, 7, "same"));
  list.Add(LinkRun(doc, 4, 7, "same"));
  list.Add(PlainRun(doc, 8));
  list[1].CreateFocusControl(2);
  IFocusControl* control = list[1].FocusControl();
  ASSERT_NE(control, nullptr);

  // The character at 3 goes: the run at 4 moves onto 3 and replaces it.
  list.Decrement(3, &doc);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1].Pos, 3);
  EXPECT_EQ(list[2].Pos, 7);
  EXPECT_EQ(list[1].FocusControl(), control);
  EXPECT_EQ(doc.links, (std::vector<TFontObj*>{&list[1]}));
  EXPECT_TRUE(doc.tabOrder.Contains(control));
  uint16_t enter = 13;
  factory.made[0]->events.OnKeyDown(enter, 0);  // still follows the link
  factory.made[0]->events.OnEnter();
  EXPECT_TRUE(list[1].Active);
  EXPECT_EQ(doc.log, (std::vector<std::string>{"follow same", "scroll 3"}));

  // A run of another link replaces one with a control: the control leaves
  // the tab order and goes.
  TFontList other;
  other.Add(LinkRun(doc, 0, 9, "first"));
  other.Add(LinkRun(doc, 1, 10, "second"));
  other[0].CreateFocusControl(5);
  ASSERT_EQ(factory.alive, 2);
  other.Decrement(0, &doc);
  ASSERT_EQ(other.Count(), 1);
  EXPECT_EQ(other[0].GetURL(), "second");
  EXPECT_EQ(other[0].FocusControl(), nullptr);
  EXPECT_EQ(factory.alive, 1);
  EXPECT_EQ(doc.tabOrder.Count(), 1);
}

TEST(TabOrderList, NumericKeys) {
  FakeControlFactory factory;
  // Tab index first, then order of creation; wide tab indices and more
  // than a thousand entries keep their places.
  std::vector<int32_t> indices = {100000, 99999, 5, 99999};
  for (int i = 0; i < 1200; ++i) indices.push_back(7);
  indices.push_back(6);
  TTabOrderList list;
  std::vector<std::unique_ptr<IFocusControl>> controls;
  for (int32_t t : indices) {
    controls.push_back(factory.CreateFocusControl());
    list.Add(t, controls.back().get());
  }
  std::vector<ITabStop*> order = list.InOrder();
  ASSERT_EQ(order.size(), indices.size());
  EXPECT_EQ(order[0], controls[2].get());      // 5
  EXPECT_EQ(order[1], controls.back().get());  // 6
  for (int i = 0; i < 1200; ++i) ASSERT_EQ(order[2 + i], controls[4 + i].get()) << i;
  EXPECT_EQ(order[1202], controls[1].get());  // 99,999, first made
  EXPECT_EQ(order[1203], controls[3].get());  // 99,999
  EXPECT_EQ(order[1204], controls[0].get());  // 100,000
  EXPECT_TRUE(list.Remove(controls[2].get()));
  EXPECT_FALSE(list.Remove(controls[2].get()));
  list.AssignTabOrders();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(factory.made[0]->tabOrder, 1203);
  EXPECT_EQ(factory.made[5]->tabOrder, 2);
  EXPECT_EQ(factory.made[2]->tabOrder, -1);
}
