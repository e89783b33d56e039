// Form controls as real windows on a paint panel, driven by window
// messages: what a form submits, what triggers it, radio groups and their
// arrow keys, the Tab order, the Tab key held while a radio takes the
// focus, and the printed look of the controls.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/tests/dib_surface.h"
#include "htmlengine/tests/emf_page.h"
#include "htmlengine/tests/win32_form_page.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/win_platform.h"

using namespace htmlengine;
using namespace htmlengine::testing;
TEST(WineForms, WhatAFormSubmits) {
  struct Case {
    const char* what;
    std::vector<const char*> tags;
    std::function<void(Page&)> act;
    std::vector<std::string> submitted;
  } cases[] = {
      {"a disabled field is left out; a named submit comes last",
       {"<input name=a value=1>", "<input name=b value=2 disabled>", "<input type=hidden name=h value=x>",
        "<input type=submit name=go value=Send>"},
       [](Page& p) { p.Click(3); },
       {"a=1&h=x&go=Send"}},
      {"an unnamed submit adds nothing",
       {"<input name=a value=1>", "<input type=submit value=Send>"},
       [](Page& p) { p.Click(1); },
       {"a=1"}},
      {"a check box is \"on\" without a value",
       {"<input type=checkbox name=c>", "<input type=checkbox name=d value=yes checked>",
        "<input type=checkbox name=e>", "<input type=submit>"},
       [](Page& p) {
         p.Click(0);
         p.Click(3);
       },
       {"c=on&d=yes"}},
      {"radios whose names differ in case are one group",
       {"<input type=radio name=Color value=red checked>", "<input type=radio name=color value=blue>",
        "<input type=radio name=other value=x checked>", "<input type=submit>"},
       [](Page& p) {
         p.Click(1);
         EXPECT_FALSE(p.Checked(0));
         EXPECT_TRUE(p.Checked(2));
         p.Click(3);
       },
       {"color=blue&other=x"}},
      {"a picture clicked at (12, 34) submits its place once",
       {"<input name=t value=v>", "<input type=image name=pic>"},
       [](Page& p) {
         auto* image = static_cast<TImageFormControlObj*>(p.controls[1]);
         image->XTmp = 12;
         image->YTmp = 34;
         image->ImageClick();
         EXPECT_EQ(p.Active(), p.Control(1));  // its hidden button took the focus
         image->MyForm->SubmitForm(std::nullopt);
       },
       {"t=v&pic.x=12&pic.y=34", "t=v"}},
      {"a picture without a name gives only the numbers",
       {"<input type=image>", "<input type=image name=off disabled>"},
       [](Page& p) {
         for (int i : {1, 0}) {
           auto* image = static_cast<TImageFormControlObj*>(p.controls[static_cast<std::size_t>(i)]);
           image->XTmp = 12;
           image->YTmp = 34;
           image->ImageClick();  // a disabled one is no trigger
         }
       },
       {"x=12&y=34"}},
      {"Enter in a text edit submits; in a text area it makes a line",
       {"<input name=q value=find>", "<textarea name=m>"},
       [](Page& p) {
         p.Focus(0);
         p.Key(VK_RETURN);
         EXPECT_EQ(p.Control(0)->Text(), L"find");  // the key was swallowed
         p.Focus(1);
         p.Key(VK_RETURN);
         EXPECT_EQ(p.Control(1)->Text(), L"\r\n");
       },
       {"q=find&m="}},
      {"a reset button resets its form",
       {"<input name=a value=1>", "<input type=reset>", "<input type=submit>"},
       [](Page& p) {
         SetWindowTextW(p.Window(0), L"changed");
         p.Click(1);
         p.Click(2);
       },
       {"a=1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Page page;
    for (const char* tag : k.tags) page.Add(tag);
    k.act(page);
    EXPECT_EQ(page.doc.Submitted(), k.submitted);
  }
}

// Focus, blur and change scripts: a change is what differs from the
// contents at the focus; the page repaints and shows the focused control.
TEST(WineForms, FocusBlurAndChangeEvents) {
  Page page;
  page.Add("<input name=e value=old onfocus=F1 onblur=B1 onchange=C1>");
  page.Add("<input type=checkbox name=c onchange=C2>");
  page.Add("<select name=s multiple onchange=C3>", {u"a", u"b"});
  page.Add("<input name=plain>");
  std::vector<std::string> events;
  auto record = [&](const char* kind) {
    return [&events, kind](TFormControlObj& c, const std::string& script) {
      events.push_back(std::string(kind) + " " + c.Name + " " + script);
    };
  };
  page.doc.formEvents.OnObjectFocus = record("focus");
  page.doc.formEvents.OnObjectBlur = record("blur");
  page.doc.formEvents.OnObjectChange = record("change");
  page.doc.formEvents.OnObjectClick = record("click");

  page.Focus(0);
  EXPECT_TRUE(page.controls[0]->Active);
  page.Focus(3);  // nothing changed
  EXPECT_FALSE(page.controls[0]->Active);
  page.Focus(0);
  SetWindowTextW(page.Window(0), L"new");
  page.Focus(1);
  page.Click(1);
  page.Focus(2);  // the check box changed
  SendMessageW(page.Window(2), LB_SETSEL, TRUE, 1);
  page.Focus(3);
  EXPECT_EQ(events, (std::vector<std::string>{"focus e F1", "blur e B1", "focus e F1", "change e C1", "blur e B1",
                                              "click c ", "change c C2", "change s C3"}));
  EXPECT_EQ(page.doc.log[0], "repaint");
  EXPECT_EQ(page.doc.log[1], "enter e");
  EXPECT_EQ(SendMessageW(page.Window(1), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST(WineForms, MethodIsCutToFourCharacters) {
  Page page;
  page.OpenForm("<form method=POSTAL action=/find>");
  page.Add("<input name=a value=1>");
  page.doc.current->SubmitForm(std::nullopt);
  EXPECT_EQ(page.doc.methods, (std::vector<std::string>{"POST"}));
  page.OpenForm("<form>");
  page.Add("<input name=b value=2>");
  page.doc.current->SubmitForm(std::nullopt);
  EXPECT_EQ(page.doc.methods.back(), "Get");
}

// Of a group built with several checked radios the last stays checked
// and alone is a tab stop; without one checked the first is the tab stop.
TEST(WineForms, OneRadioOfAGroupStaysChecked) {
  Page page;
  page.Add("<input type=radio name=g value=a>");
  page.Add("<input type=radio name=G value=b checked>");
  page.Add("<input type=radio name=g value=c checked>");
  page.Add("<input type=radio name=h value=d>");
  page.Add("<input type=radio name=h value=e>");
  std::vector<bool> checked, stops;
  for (int i = 0; i < 5; ++i) {
    checked.push_back(page.Checked(i));
    stops.push_back(page.Control(i)->TabStop());
  }
  EXPECT_EQ(checked, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(stops, (std::vector<bool>{false, false, true, true, false}));
  page.doc.forms[0]->ResetControls();
  EXPECT_TRUE(page.Checked(2));
  EXPECT_FALSE(page.Checked(1));
}

// The arrow keys move through the group in form order, checking as they
// go, and stop at either end; other keys go to the viewer.
TEST(WineForms, ArrowKeysMoveWithinTheRadioGroup) {
  Page page;
  for (const char* v : {"a", "b", "c"}) page.Add(std::string("<input type=radio name=g value=") + v + ">");
  page.Add("<input type=radio name=other value=z>");
  page.Focus(0);
  page.Key(VK_LEFT);
  EXPECT_EQ(page.Active(), page.Control(0));
  page.Key(VK_RIGHT);
  EXPECT_EQ(page.Active(), page.Control(1));
  page.Key(VK_DOWN);
  EXPECT_EQ(page.Active(), page.Control(2));
  page.Key(VK_RIGHT);
  EXPECT_EQ(page.Active(), page.Control(2));  // not into the next group
  page.Key(VK_UP);
  EXPECT_EQ(page.Active(), page.Control(1));
  page.Key(VK_NEXT);
  EXPECT_EQ(page.doc.log.back(), "key 34");
  EXPECT_EQ(SendMessageW(page.Window(0), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

namespace {

// Holds Tab down through the key-state seam until it goes.
class TabHeld : public IKeyState {
 public:
  TabHeld() { SetEngineKeyState(this); }
  ~TabHeld() override { InstallWin32Platform(); }
  bool TabDown() override { return down; }
  bool down = true;
};

}  // namespace

TEST(WineForms, RadioKeepsItsStateWhileTabIsDown) {
  Page page;
  page.Add("<input type=radio name=g value=a checked>");
  page.Add("<input type=radio name=g value=b>");
  {
    TabHeld tab;
    page.Click(1);
    page.Focus(1);
    EXPECT_FALSE(page.Checked(1));
    EXPECT_TRUE(page.Checked(0));
  }
  page.Click(1);
  EXPECT_TRUE(page.Checked(1));
  EXPECT_FALSE(page.Checked(0));
  // Only the checked radio of a group is a tab stop.
  EXPECT_FALSE(page.Control(0)->TabStop());
  EXPECT_TRUE(page.Control(1)->TabStop());
}

// Tab walks the controls with a tab index first, by index, then the rest.
TEST(WineForms, TabOrderByIndexThenCreation) {
  Page page;
  page.Add("<input name=a tabindex=2>");
  page.Add("<input name=b>");
  page.Add("<input name=c tabindex=1>");
  page.Add("<input name=d tabindex=2>");
  page.doc.tabOrder.AssignTabOrders();
  HostForm().edit->SetFocus();
  Pump();
  std::vector<comp::TWinControl*> visited;
  for (int i = 0; i < 4; ++i) {
    page.Key(VK_TAB);
    visited.push_back(page.Active());
  }
  EXPECT_EQ(visited,
            (std::vector<comp::TWinControl*>{page.Control(2), page.Control(0), page.Control(3), page.Control(1)}));
}

// An edit prints its text inside its box; a password prints as stars.
TEST(WineForms, PrintedEditsHideAPassword) {
  Page page;
  page.Add("<input name=a value=visible>");
  page.Add("<input type=password name=p value=secret>");
  page.doc.forms[0]->SetSizes(*EngineFonts().ScreenCanvas());
  TEmfPage emf;
  {
    TGdiCanvas canvas(emf.DC());
    page.controls[0]->Draw(canvas, 10, 10);
    page.controls[1]->Draw(canvas, 10, 50);
  }
  emf.Close();
  ASSERT_EQ(emf.Texts.size(), 2u);
  EXPECT_EQ(emf.Texts[0].text, L"visible");
  EXPECT_EQ(emf.Texts[1].text, L"******");
  IControlWindow* edit = page.controls[0]->GetControl();
  EXPECT_EQ(emf.Texts[0].clip.left, 14);  // framed: 4 inside
  EXPECT_EQ(emf.Texts[0].clip.right, 10 + edit->Width() - 4);
}

// Printed on a device: the check mark's strokes and the radio's rim and
// dot where the drawing puts them, and the live button's own picture.
TEST(WineForms, PrintedControls) {
  Page page;
  page.Add("<input type=checkbox checked>");
  page.Add("<input type=radio name=r checked>");
  page.Add("<input type=submit value=Go>");
  page.doc.forms[0]->SetSizes(*EngineFonts().ScreenCanvas());
  TDibSurface dib(200, 60);
  {
    TGdiCanvas canvas(dib.DC());
    page.controls[0]->Draw(canvas, 10, 10);
    page.controls[1]->Draw(canvas, 40, 10);
    page.controls[2]->Draw(canvas, 80, 10);
  }
  // Check mark: (13, 16) -> (15, 18) -> (19, 14), M = 10 + 13 / 2.
  for (POINT p : {POINT{13, 16}, POINT{14, 17}, POINT{15, 18}, POINT{17, 16}, POINT{18, 15}})
    EXPECT_EQ(dib.At(p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
  EXPECT_EQ(dib.At(12, 12), RGB(255, 255, 255));
  EXPECT_EQ(dib.At(19, 14), RGB(255, 255, 255));  // the end point is not drawn
  // Radio at (40, 10): the dot in (45, 45 + 4), white around it, the rim
  // in the shadow colour above and silver below.
  EXPECT_EQ(dib.At(46, 16), RGB(0, 0, 0));
  EXPECT_EQ(dib.At(47, 17), RGB(0, 0, 0));
  EXPECT_EQ(dib.At(44, 17), RGB(255, 255, 255));
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), silver = RGB(0xC0, 0xC0, 0xC0);
  EXPECT_GT(dib.Count(shadow, 40, 10, 47, 14), 3);  // upper left
  EXPECT_EQ(dib.Count(silver, 40, 10, 47, 14), 0);
  EXPECT_GT(dib.Count(silver, 47, 20, 54, 24), 3);  // lower right
  EXPECT_EQ(dib.Count(shadow, 47, 20, 54, 24), 0);
  // The button, parked off screen, is printed from its own picture.
  IControlWindow* button = page.controls[2]->GetControl();
  EXPECT_EQ(button->Left(), kParkedX);
  ASSERT_NE(page.controls[2]->PrintPicture, nullptr);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  int w = button->Width(), h = button->Height();
  EXPECT_GT(dib.Count(face, 80, 10, 80 + w, 10 + h), w * h / 2);
  EXPECT_GT(dib.Count(RGB(0, 0, 0), 80, 10, 80 + w, 10 + h), 10);  // the caption, the frame
  EXPECT_EQ(dib.Count(RGB(255, 255, 255), 80 + w, 0, 200, 60), (200 - 80 - w) * 60);
}
