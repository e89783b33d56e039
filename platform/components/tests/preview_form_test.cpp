#include "platform/components/preview_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/testing/test_dib.h"
#include "host/testing/test_printer.h"
#include "platform/components/tests/test_support.h"

using namespace comp;
using test_support::AfterStart;
using test_support::PostKey;
using test_support::Pump;

namespace {

constexpr COLORREF kPageColours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};

// A renderer of pages, each filled with its own colour; with none to make
// it starts no job, as a viewer with an empty document does.
TRenderPagesEvent Pages(int count) {
  return [count](TMetafilePrinter& printer) {
    if (count == 0) return;
    printer.SetTitle(L"Colours");
    printer.BeginDoc();
    for (int i = 0; i < count; ++i) {
      if (i > 0) printer.NewPage();
      printer.Canvas().Brush().SetColor(static_cast<TColor>(kPageColours[i % 3]));
      printer.Canvas().FillRect(RECT{0, 0, printer.PageWidth(), printer.PageHeight()});
    }
    printer.EndDoc();
  };
}

std::wstring TextOf(TControl* c) {
  wchar_t text[100] = L"";
  GetWindowTextW(static_cast<TWinControl*>(c)->Handle(), text, 100);
  return text;
}

// The colour in the middle of the shown page.
COLORREF MiddleOfPage(TPreviewForm& preview) {
  TestDib dib(preview.Page->Width(), preview.Page->Height());
  dib.grab(preview.Page->Handle());
  return dib.at(dib.width() / 2, dib.height() / 2);
}

struct Owner {
  HWND window =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ~Owner() { DestroyWindow(window); }
};

TEST(PreviewForm, PagesWithKeysAndButtonsStoppingAtTheEndsAndEscapeCloses) {
  Owner owner;
  TPreviewForm preview(nullptr);
  preview.SetParentWindow(owner.window);
  preview.OnRenderPages = Pages(3);
  struct Seen {
    int page;
    std::wstring label;
    bool prior, next;
    COLORREF middle;
  };
  std::vector<Seen> seen;
  bool owner_enabled = true, escaped = false;
  auto look = [&] {
    seen.push_back({preview.CurrentPage(), TextOf(preview.PageLabel), preview.PriorButton->Enabled(),
                    preview.NextButton->Enabled(), MiddleOfPage(preview)});
  };
  AfterStart([&] {
    owner_enabled = IsWindowEnabled(owner.window) != FALSE;
    look();
    // The focused Next button goes grey at the last page: the keys still
    // reach the form afterwards.
    preview.NextButton->SetFocus();
    for (int i = 0; i < 3; ++i) {
      PostKey(VK_NEXT);
      Pump();
    }
    look();  // stopped at the last page
    PostMessageW(preview.PriorButton->Handle(), BM_CLICK, 0, 0);
    Pump();
    look();
    for (int i = 0; i < 3; ++i) {
      PostKey(VK_PRIOR);
      Pump();
    }
    look();  // stopped at the first page
    PostKey(VK_ESCAPE);
    Pump();
    escaped = preview.ModalResult() == mrCancel;
    if (!escaped) preview.SetModalResult(mrAbort);  // the test goes on
  });
  EXPECT_EQ(preview.ShowModal(), mrCancel);
  EXPECT_TRUE(escaped);
  EXPECT_TRUE(preview.Cancelled());
  EXPECT_FALSE(owner_enabled);
  EXPECT_TRUE(IsWindowEnabled(owner.window));
  EXPECT_EQ(TextOf(&preview), L"Print Preview - Colours");
  ASSERT_EQ(seen.size(), 4u);
  const Seen expected[] = {{1, L"Page 1 of 3", false, true, kPageColours[0]},
                           {3, L"Page 3 of 3", true, false, kPageColours[2]},
                           {2, L"Page 2 of 3", true, true, kPageColours[1]},
                           {1, L"Page 1 of 3", false, true, kPageColours[0]}};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].page, expected[i].page);
    EXPECT_EQ(seen[i].label, expected[i].label);
    EXPECT_EQ(seen[i].prior, expected[i].prior);
    EXPECT_EQ(seen[i].next, expected[i].next);
    EXPECT_EQ(seen[i].middle, expected[i].middle);
  }
}

TEST(PreviewForm, WithoutPagesOnlyCloseIsLeft) {
  Owner owner;
  TPreviewForm preview(nullptr);
  preview.SetParentWindow(owner.window);
  preview.OnRenderPages = Pages(0);
  std::wstring label;
  bool print = true, prior = true, next = true;
  AfterStart([&] {
    label = TextOf(preview.PageLabel);
    print = preview.PrintButton->Enabled();
    prior = preview.PriorButton->Enabled();
    next = preview.NextButton->Enabled();
    PostKey(VK_NEXT);  // nothing to page to
    Pump();
    PostMessageW(preview.CloseButton->Handle(), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(preview.ShowModal(), mrCancel);
  EXPECT_EQ(label, L"No pages");
  EXPECT_FALSE(print || prior || next);
  EXPECT_EQ(preview.CurrentPage(), 0);
}

TEST(PreviewForm, FitPageKeepsTheProportionsInTheMiddle) {
  const struct {
    RECT area;
    int width, height;
    RECT paper;
  } rows[] = {
      {{0, 0, 400, 400}, 200, 100, {0, 100, 400, 300}},   // wide page: the width limits
      {{10, 0, 410, 400}, 100, 200, {110, 0, 310, 400}},  // tall page: the height limits
      {{0, 0, 300, 600}, 2480, 3508, {0, 88, 300, 512}},  // A4 at 300 dpi
      {{5, 5, 100, 100}, 0, 100, {5, 5, 5, 5}},           // no page
      {{0, 0, -10, 50}, 100, 100, {0, 25, 0, 25}},        // no room
  };
  for (const auto& r : rows) {
    const RECT got = TPreviewPage::FitPage(r.area, r.width, r.height);
    EXPECT_TRUE(EqualRect(&got, &r.paper)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
  }
}

// The Print button plays the recorded pages as one job on the system
// printer and ends the preview.
TEST(PreviewForm, PrintPlaysEveryPageOnThePrinter) {
  default_test_printer as_default;
  ASSERT_TRUE(as_default.ok());
  TempFolder folder{"preview"};
  const std::string out = folder.file("preview.ps");
  Printer().SetHandle(nullptr, false);  // the default printer of this test
  {
    Owner owner;
    TPreviewForm preview(nullptr);
    preview.SetParentWindow(owner.window);
    preview.OnRenderPages = Pages(3);
    Printer().SetFileName(std::filesystem::path(out).wstring());  // a FILE: job without a name would ask for one
    AfterStart([&] { PostMessageW(preview.PrintButton->Handle(), BM_CLICK, 0, 0); });
    EXPECT_EQ(preview.ShowModal(), mrOk);
    EXPECT_FALSE(preview.Cancelled());
    // Laid out for the printer: its page, not the screen's.
    EXPECT_EQ(preview.MFPrinter().PageWidth(), Printer().PageWidth());
  }
  Printer().SetFileName(L"");
  Printer().SetHandle(nullptr, false);
  std::ifstream in(out, std::ios::binary);
  const std::string postscript((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(postscript.rfind("%!PS", 0), 0u);
  EXPECT_EQ(postscript_pages(postscript), 3u);
  EXPECT_NE(postscript.find("Colours"), std::string::npos);
}

}  // namespace
