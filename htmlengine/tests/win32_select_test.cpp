// List boxes, drop-down lists and text areas as real controls: what they
// submit and restore, the lines of a hard-wrapped text area as the
// control shows them, and the printed items clipped to the box.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "htmlengine/tests/emf_page.h"
#include "htmlengine/tests/win32_form_page.h"
#include "htmlengine/win32/gdi_canvas.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Each wchar_t is cut down to one char, so this holds only for characters that fit in a char, as
// the ASCII texts of these tests do.
std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// The memo's lines as the control reports them.
std::vector<std::wstring> ShownLines(HWND memo) {
  std::vector<std::wstring> lines;
  LRESULT count = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // EM_GETLINE reads the buffer's size from its first WORD, so the length must be stored there
    // before every call: 255 of the 256 characters.
    wchar_t buffer[256] = {};
    *reinterpret_cast<WORD*>(buffer) = 255;
    // The control writes no terminating null. The string is therefore built from the returned
    // count, which is 0 for an empty line.
    LRESULT n = SendMessageW(memo, EM_GETLINE, i, reinterpret_cast<LPARAM>(buffer));
    lines.emplace_back(buffer, static_cast<std::size_t>(n));
  }
  return lines;
}

}  // namespace

TEST(WineSelects, WhatListsAndTextAreasSubmit) {
  // One run of the loop below: tag and options build the control, act changes or checks it, and
  // submitted gives the one string the form must then send.
  struct Case {
    const char* what;
    const char* tag;
    // A leading * marks an option as selected from the start: {a, *b} gives a drop-down list whose
    // current index is 1.
    std::vector<std::u16string> options;  // or the text of a text area
    std::function<void(Page&)> act;
    // A function and not a fixed string, because the hard-wrapped case has to ask the live control
    // where its lines broke.
    std::function<std::string(Page&)> submitted;
  } cases[] = {
      {"an option without text or value is a blank",
       "<select name=s size=3>",
       {u"", u"b"},
       nullptr,
       [](Page&) { return "s= "; }},
      {"three of a multiple list",
       "<select name=m multiple>",
       {u"*a", u"*b", u"c", u"*d"},
       [](Page& p) {
         // Parked off screen, the window keeps items and selection.
         EXPECT_EQ(SendMessageW(p.Window(0), LB_GETCOUNT, 0, 0), 4);
         // LB_GETSELCOUNT works only on a multiple-selection list box, so this also shows that the
         // multiple attribute reached the window.
         EXPECT_EQ(SendMessageW(p.Window(0), LB_GETSELCOUNT, 0, 0), 3);
       },
       [](Page&) { return "m=a&m=b&m=d"; }},
      {"a single list with nothing selected shows the first",
       "<select name=s size=2>",
       {u"x", u"y"},
       [](Page& p) { EXPECT_EQ(SendMessageW(p.Window(0), LB_GETCURSEL, 0, 0), 0); },
       [](Page&) { return "s=x"; }},
      {"a list restored: every match selected after the first is reset",
       "<select name=m multiple>",
       {u"*a", u"B", u"c", u"b"},
       [](Page& p) { p.controls[0]->SetData(0, "b"); },
       [](Page&) { return "m=B&m=b"; }},
      {"a drop-down list restored with an unknown value keeps its item",
       "<select name=c>",
       {u"a", u"*b"},
       [](Page& p) {
         // "zzz" matches neither "a" nor "b", so index 1 stays current and "b" is submitted.
         p.controls[0]->SetData(0, "zzz");
         EXPECT_EQ(SendMessageW(p.Window(0), CB_GETCURSEL, 0, 0), 1);
       },
       [](Page&) { return "c=b"; }},
      {"a drop-down list restored by value in any case",
       "<select name=c>",
       {u"a", u"*b"},
       [](Page& p) { p.controls[0]->SetData(0, "A"); },
       [](Page&) { return "c=a"; }},
      {"a soft-wrapped text area submits its text as typed",
       "<textarea name=t cols=10>",
       {u"alpha beta gamma delta"},
       nullptr,
       [](Page&) { return "t=alpha beta gamma delta"; }},
      {"a hard-wrapped one submits the lines it shows",
       "<textarea name=t cols=10 wrap=hard>",
       {u"alpha beta gamma delta"},
       nullptr,
       [](Page& p) {
         std::vector<std::wstring> lines = ShownLines(p.Window(0));
         // Without a break the next lines would compare the text with itself and show nothing
         // about wrapping.
         EXPECT_GT(lines.size(), 1u);
         std::wstring joined;
         // CR LF stands between lines only: at i = 0 the bare line is added, and no break follows
         // the last one.
         for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? L"\r\n" : L"") + lines[i];
         return "t=" + Narrow(joined);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Page page;
    page.Add(k.tag, k.options);
    page.doc.forms[0]->SetSizes(*EngineFonts().ScreenCanvas());
    Pump();
    // Cases that only submit leave act null, and calling an empty std::function would throw.
    if (k.act) k.act(page);
    page.doc.forms[0]->SubmitForm(std::nullopt);
    // Comparing the whole vector also checks that exactly one submission was made, with its fields
    // joined by &.
    EXPECT_EQ(page.doc.Submitted(), (std::vector<std::string>{k.submitted(page)}));
  }
}

TEST(WineSelects, OptionValueFromItsAttributes) {
  Page page;
  auto p = Properties("");
  TAttributeList a = TagAttributes("<select name=s size=2>");
  auto* list = NewFormControl<TListBoxFormControlObj>(&page.doc, *p, a, 0);
  // The attribute names differ in case, and Value must win over the visible text "shown" in what
  // is submitted.
  std::vector<std::string> lines{"SELECTED=", "Value=v1"};
  list->AddOption(u"shown", true, 1252, &lines);
  list->ResetToValue();
  list->MyForm->SubmitForm(std::nullopt);
  EXPECT_EQ(page.doc.Submitted(), (std::vector<std::string>{"s=v1"}));
}

// Printed from the top item, no more rows than it shows, each clipped to
// the box less the margin on the left and top and twice it on the right
// and bottom.
TEST(WineSelects, PrintedItemsAreClippedToTheBox) {
  Page page;
  std::vector<std::u16string> options;
  // The remainder keeps every label one digit long: i = 10 gives "option 0".
  for (int i = 1; i <= 10; ++i) options.push_back(u"option " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
  page.Add("<select name=s size=3>", options);
  page.Add("<select name=c>", {u"first", u"*second"});
  page.doc.forms[0]->SetSizes(*EngineFonts().ScreenCanvas());
  IControlWindow* list = page.controls[0]->GetControl();
  IControlWindow* combo = page.controls[1]->GetControl();
  // Index 2 is the third item, so the three visible rows are options 3, 4 and 5, which the loop
  // below expects as '3' + i.
  SendMessageW(page.Window(0), LB_SETTOPINDEX, 2, 0);
  TEmfPage emf;
  {
    TGdiCanvas canvas(emf.DC());
    page.controls[0]->Draw(canvas, 20, 30);
    page.controls[1]->Draw(canvas, 20, 200);
  }
  emf.Close();
  // Three rows of the list box and the one selected item of the drop-down list. An assertion, as
  // the indexes below rely on it.
  ASSERT_EQ(emf.Texts.size(), 4u);
  int32_t right = 20 + list->Width(), bottom = 30 + list->Height();
  for (int i = 0; i < 3; ++i) {
    const TEmfText& t = emf.Texts[static_cast<std::size_t>(i)];
    EXPECT_EQ(t.text, L"option " + std::wstring(1, static_cast<wchar_t>(L'3' + i)));
    EXPECT_TRUE(t.clipped);
    // The list was drawn at (20, 30) with a margin of 4: 20 + 4 = 24 and 30 + 4 = 34, then 2 * 4 =
    // 8 less on the far sides.
    EXPECT_EQ(t.clip.left, 24);
    EXPECT_EQ(t.clip.top, 34);
    EXPECT_EQ(t.clip.right, right - 8);
    EXPECT_EQ(t.clip.bottom, bottom - 8);
    EXPECT_EQ(t.at.x, 24);
  }
  const TEmfText& selected = emf.Texts[3];
  EXPECT_EQ(selected.text, L"second");
  EXPECT_EQ(selected.at.x, 24);
  EXPECT_EQ(selected.at.y, 204);
  EXPECT_EQ(selected.clip.right, 20 + combo->Width() - 8);
  // The drop-down list gives up 3 at the bottom, unlike the list box's 8; its right side keeps the
  // 8.
  EXPECT_EQ(selected.clip.bottom, 200 + combo->Height() - 3);
}
