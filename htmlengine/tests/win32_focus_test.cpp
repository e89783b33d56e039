// Links' tab stops on a paint panel, driven by keyboard messages: one
// control per link, its window made only when Tab reaches it, Tab order by
// tab index, Enter follows the link, hover switches the fonts of all of a
// link's runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/components/edits.h"
#include "platform/components/forms.h"
#include "platform/components/panels.h"
#include "htmlengine/win32/focus_control.h"
#include "htmlengine/tests/font_doc_fake.h"
#include "htmlengine/win32/gdi_fonts.h"
#include "platform/components/tests/test_support.h"
#include "htmlengine/win32/win_platform.h"

using namespace htmlengine;
using namespace htmlengine::testing;
using test_support::Pump;

namespace {

class FocusControls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallWin32Platform();
    InstallWin32Fonts();
    form = new comp::TForm(nullptr);
    form->SetClientSize(400, 300);
    edit = new comp::TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(0, 0, 100, 22);
    form->Show();
  }
  static void TearDownTestSuite() { delete form; }
  void SetUp() override {
    panel = new comp::TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 40, 300, 200);
    factory = std::make_unique<PanelControlFactory>(panel);
    doc.factory = factory.get();
    edit->SetFocus();
    Pump();
  }
  void TearDown() override {
    list.reset();
    delete panel;
  }

  TFontObj& AddLink(int32_t start, int32_t id, const std::string& url) {
    if (!list) list = std::make_unique<TFontList>();
    auto run = LinkRun(doc, start, id, url);
    const char* faces[] = {"Arial", "Times New Roman", "Courier New", "Courier New"};
    for (int i = 0; i < 4; ++i) run->FIArray()->Ar[static_cast<std::size_t>(i)].iName = faces[i];
    list->Add(std::move(run));
    return (*list)[list->Count() - 1];
  }
  comp::TWinControl* Tab(TFontObj& run) { return TabControlOf(run.FocusControl()); }
  // The key goes to the form's active control, as the keyboard would send
  // it; the focus is read from the form, so another test program taking
  // the activation meanwhile changes nothing.
  static void Key(WORD key) {
    test_support::SetShift(false);
    HWND target = form->ActiveControl()->Handle();
    UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000);
    Pump();
  }
  int TabControlsOnPanel() {
    int n = 0;
    for (int i = 0; i < panel->ControlCount(); ++i)
      if (dynamic_cast<ThtTabcontrol*>(panel->Controls(i))) ++n;
    return n;
  }
  int TabWindowsOnPanel() {
    int n = 0;
    for (HWND w = FindWindowExW(panel->Handle(), nullptr, L"ThtTabcontrol", nullptr); w;
         w = FindWindowExW(panel->Handle(), w, L"ThtTabcontrol", nullptr))
      ++n;
    return n;
  }

  static comp::TForm* form;
  static comp::TEdit* edit;
  comp::TPanel* panel = nullptr;
  std::unique_ptr<PanelControlFactory> factory;
  FakeFontDocument doc;
  std::unique_ptr<TFontList> list;
};
comp::TForm* FocusControls::form = nullptr;
comp::TEdit* FocusControls::edit = nullptr;

std::wstring FaceOf(const TMyFont& font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontHandle(font.Realised()));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return face;
}

}  // namespace

TEST_F(FocusControls, SplitLinkTabEnterAndHover) {
  for (int32_t start : {4, 8, 12}) AddLink(start, 7, "http://a/").CreateFocusControl(0);
  TFontList& runs = *list;
  ASSERT_EQ(TabControlsOnPanel(), 1);
  EXPECT_EQ(TabWindowsOnPanel(), 0);
  ThtTabcontrol* tab = TabControlOf(runs[0].FocusControl());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->Left(), -4000);
  EXPECT_EQ(tab->Width(), 1);
  EXPECT_EQ(tab->Height(), 1);

  Key(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), Tab(runs[0]));
  ASSERT_EQ(TabWindowsOnPanel(), 1);
  EXPECT_EQ(GetFocus(), tab->Handle());
  RECT at;
  GetWindowRect(tab->Handle(), &at);
  MapWindowPoints(nullptr, panel->Handle(), reinterpret_cast<POINT*>(&at), 2);
  EXPECT_EQ(at.left, -4000);
  EXPECT_EQ(at.right - at.left, 1);
  EXPECT_EQ(SendMessageW(tab->Handle(), WM_GETDLGCODE, 0, 0), 1);
  EXPECT_TRUE(runs[0].Active && runs[1].Active && runs[2].Active);
  Key(VK_RETURN);
  Key(VK_DOWN);
  Key(VK_TAB);  // back round to the edit
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_FALSE(runs[0].Active || runs[1].Active || runs[2].Active);
  EXPECT_EQ(doc.log, (std::vector<std::string>{"scroll 4", "follow http://a/", "key 40 0", "repaint"}));

  runs[1].SetAllHovers(doc.links, true);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].TheFont.Name, "Courier New");
    EXPECT_EQ(FaceOf(runs[i].TheFont), L"Courier New");
  }
  runs[0].SetAllHovers(doc.links, false);
  EXPECT_EQ(FaceOf(runs[2].TheFont), L"Arial");
}

TEST_F(FocusControls, FourHundredLinksGetControlsOneMoreNone) {
  // The parse counts links as it reads them: the 401st takes the stops of
  // the 400 before it away (out of the tab order too) and makes none.
  for (int links : {400, 401}) {
    SCOPED_TRACE(links);
    doc.noTabStops = false;
    int stops = doc.tabOrder.Count();
    for (int i = 0; i < links; ++i) {
      if (i == 400) {
        doc.noTabStops = true;
        for (TFontObj* run : doc.links) run->DropFocusControl();
      }
      AddLink(2 * i, 100 + i, "u").CreateFocusControl(i < 2 ? 5 : 0);
    }
    EXPECT_EQ(TabControlsOnPanel(), links == 400 ? 400 : 0);
    EXPECT_EQ(doc.tabOrder.Count() - stops, links == 400 ? 2 : 0);
    EXPECT_EQ(TabWindowsOnPanel(), 0);
    list.reset();
    doc.links.clear();
    EXPECT_EQ(TabControlsOnPanel(), 0);
  }
}

TEST_F(FocusControls, TabIndicesOrderTheStops) {
  TFontObj& wide = AddLink(0, 1, "a");
  TFontObj& narrower = AddLink(2, 2, "b");
  TFontObj& none = AddLink(4, 3, "c");
  wide.CreateFocusControl(100000);
  narrower.CreateFocusControl(99999);
  none.CreateFocusControl(0);
  EXPECT_EQ(doc.tabOrder.Count(), 2);
  doc.tabOrder.AssignTabOrders();
  std::vector<comp::TWinControl*> order;
  for (int i = 0; i < 3; ++i) {
    Key(VK_TAB);
    order.push_back(form->ActiveControl());
  }
  EXPECT_EQ(order, (std::vector<comp::TWinControl*>{Tab(narrower), Tab(wide), Tab(none)}));
  // Shift+Tab walks back through windows made on the way forward.
  test_support::SetShift(true);
  HWND target = form->ActiveControl()->Handle();
  PostMessageW(target, WM_KEYDOWN, VK_TAB, 1);
  Pump();
  test_support::SetShift(false);
  EXPECT_EQ(form->ActiveControl(), Tab(wide));
  EXPECT_EQ(GetFocus(), Tab(wide)->Handle());
}

// A panel whose window is made again keeps its tab stops windowless until
// they are reached, and a stop that had a window gets a new one with focus.
TEST_F(FocusControls, PanelWindowMadeAgain) {
  TFontObj& first = AddLink(0, 1, "a");
  TFontObj& second = AddLink(2, 2, "b");
  first.CreateFocusControl(0);
  second.CreateFocusControl(0);
  Key(VK_TAB);
  ASSERT_EQ(form->ActiveControl(), Tab(first));
  edit->SetFocus();
  Pump();
  panel->RecreateWnd();
  EXPECT_EQ(TabWindowsOnPanel(), 0);
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), Tab(second));
  EXPECT_EQ(GetFocus(), Tab(second)->Handle());
  EXPECT_EQ(doc.log, (std::vector<std::string>{"scroll 0", "repaint", "scroll 0", "repaint", "scroll 2"}));
}

TEST_F(FocusControls, PanelFreedBeforeTheRuns) {
  TFontObj& run = AddLink(0, 1, "a");
  run.CreateFocusControl(4);
  IFocusControl* control = run.FocusControl();
  delete panel;  // takes its controls along
  panel = nullptr;
  EXPECT_EQ(TabControlOf(control), nullptr);
  EXPECT_FALSE(control->TakeTabOrder(0));
  doc.tabOrder.AssignTabOrders();
  list.reset();
}
