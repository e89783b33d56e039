// Printing onto metafile pages of a 300-dpi printer with unprintable
// edges, read back by their text records; and the history of pages.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "htmlengine/tests/viewer_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// The pages' texts that start with the prefix, page by page.
std::vector<std::vector<std::wstring>> Texts(const EmfPrinter& p, const std::wstring& prefix) {
  // Every page gets an entry, even an empty one, so the index is the page number less one and the
  // size is the number of pages.
  std::vector<std::vector<std::wstring>> out;
  for (const auto& page : p.pages) {
    out.emplace_back();
    for (const TEmfText& t : page->Texts)
      if (t.text.compare(0, prefix.size(), prefix) == 0) out.back().push_back(t.text);
  }
  return out;
}

// A text's place on the page in logical units, whatever the window origin.
int PageY(const TEmfText& t) { return t.at.y - t.origin.y; }

// The paragraph numbers printed inside the print area of each page.
std::vector<std::vector<int>> Numbers(const EmfPrinter& p, int areaRight) {
  // Text that starts at or beyond areaRight is not counted, so a page's list holds only what lies
  // within the width of the print area.
  std::vector<std::vector<int>> out;
  for (const auto& page : p.pages) {
    out.emplace_back();
    for (std::size_t i = 0; i < page->Texts.size(); ++i) {
      const TEmfText& t = page->Texts[i];
      if (t.at.x >= areaRight) continue;
      // The word and its number may be printed as two records, in which case the number is the
      // next one; the bounds check covers a page that ends on the word.
      if (t.text == L"Paragraph" && i + 1 < page->Texts.size()) {
        out.back().push_back(std::stoi(page->Texts[i + 1].text));
      } else if (t.text.compare(0, 10, L"Paragraph ") == 0) {
        // "Paragraph " is 10 characters long, so "Paragraph 12" leaves "12". std::stoi stops at
        // the first character that is not a digit, so text after the number does no harm.
        out.back().push_back(std::stoi(t.text.substr(10)));
      }
    }
  }
  return out;
}

// Returns the smallest y among the matching texts, so their order on the page does not matter.
// With no match the start value comes back, far larger than a page position.
int FirstY(const TEmfPage& page, const std::wstring& prefix) {
  int y = 1 << 30;
  for (const TEmfText& t : page.Texts)
    if (t.text.compare(0, prefix.size(), prefix) == 0) y = std::min<int>(y, PageY(t));
  return y;
}

}  // namespace

TEST(ViewerPrint, PagesFromTo) {
  ViewerFixture f;
  EmfPrinter printer;
  f.viewer->SetPrinter(&printer);
  // About 18 paragraphs a page: 180 are ten pages.
  f.viewer->LoadFromString(Paragraphs(180));
  TPrintArea area;
  ASSERT_TRUE(ComputePrintArea(printer.geometry, {}, 96, area));
  const int right = area.Left + area.Width;

  // The last page asked for lies past the end of the document; printing simply stops at the end.
  f.viewer->Print(1, 99);
  std::vector<std::vector<int>> all = Numbers(printer, right);
  // Pages 3 to 5 are compared with this run further down, so at least five must exist.
  ASSERT_GE(all.size(), 5u);
  EXPECT_TRUE(printer.ended);
  for (std::size_t i = 1; i < all.size(); ++i) {
    ASSERT_FALSE(all[i].empty()) << "page " << i + 1;
    // If page 1 ends with paragraph 18, page 2 must begin with 19: nothing is lost at a page break
    // and nothing printed twice.
    EXPECT_EQ(all[i].front(), all[i - 1].back() + 1) << "page " << i + 1 << " goes on where the last ended";
  }
  EXPECT_EQ(all.back().back(), 180);

  // A printer of its own keeps these pages apart from the full run. Its first page is page 3, so
  // some[0] goes with all[2] and some[2] with all[4].
  EmfPrinter part;
  f.viewer->SetPrinter(&part);
  f.viewer->Print(3, 5);
  std::vector<std::vector<int>> some = Numbers(part, right);
  ASSERT_EQ(some.size(), 3u);
  EXPECT_EQ(some[0], all[2]) << "nothing of pages 1 and 2 inside the page area";
  EXPECT_EQ(some[2], all[4]);

  // Two pages' worth: two pages, no empty third.
  EmfPrinter two;
  f.viewer->SetPrinter(&two);
  f.viewer->LoadFromString(Paragraphs(40));
  f.viewer->Print(1, 99);
  EXPECT_EQ(two.pages.size(), 2u);
}

TEST(ViewerPrint, HeadersFootersAndAMarginMovedByAHandler) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(60));
  int32_t footerHeight = 0;
  // Prints two pages, checks what holds with and without the change of margin, and returns where
  // the first paragraph of page 2 starts, so that two runs can be compared.
  auto run = [&](bool grow) {
    EmfPrinter printer;
    f.viewer->SetPrinter(&printer);
    f.viewer->OnPrintHeader = [&](THTMLViewer* v, HDC dc, int32_t page, int32_t w, int32_t h, bool&) {
      std::wstring text = L"Header " + std::to_wstring(page);
      TextOutW(dc, 10, h / 2, text.c_str(), static_cast<int>(text.size()));
      // The change is made while page 1 is already being printed, so its effect is measured on
      // page 2.
      if (grow && page == 1) v->PrintMarginTop = 3.0;
    };
    f.viewer->OnPrintFooter = [&](THTMLViewer*, HDC dc, int32_t page, int32_t, int32_t h, bool&) {
      // Taken from page 1 only, whose footer must have the same height in both runs.
      if (page == 1) footerHeight = h;
      std::wstring text = L"Footer " + std::to_wstring(page);
      TextOutW(dc, 10, 5, text.c_str(), static_cast<int>(text.size()));
    };
    f.viewer->Print(1, 2);
    EXPECT_EQ(f.viewer->PrintMarginTop, 2.0) << "restored after printing";
    EXPECT_EQ(Texts(printer, L"Header"), (std::vector<std::vector<std::wstring>>{{L"Header 1"}, {L"Header 2"}}));
    EXPECT_EQ(Texts(printer, L"Footer"), (std::vector<std::vector<std::wstring>>{{L"Footer 1"}, {L"Footer 2"}}));
    TPrintArea area;
    ComputePrintArea(printer.geometry, {}, 96, area);
    // The header stands above the print area; the footer's origin is
    // moved below it, and it has the rest of the page.
    EXPECT_LT(FirstY(*printer.pages[0], L"Header"), area.Top);
    // All that remains below the print area: the page's height less the part above the area and
    // the area itself. In the growing run this also shows that page 1 still used the old margin.
    EXPECT_EQ(footerHeight, area.PageHeight - area.Top - area.Height);
    return FirstY(*printer.pages[1], L"Paragraph");
  };
  int plain = run(false), moved = run(true);
  TPrintArea two, three;
  EmfPrinter probe;
  // The third margin is the top one, so the two areas differ only by the growth the handler asks
  // for. Their difference gives the expected shift in the printer's own units.
  ComputePrintArea(probe.geometry, {2, 2, 2, 2}, 96, two);
  ComputePrintArea(probe.geometry, {2, 2, 3, 2}, 96, three);
  EXPECT_EQ(moved - plain, three.Top - two.Top) << "page 2 starts lower by the margin's growth";
  // The handlers refer to the parameter of run, so they are taken off once the last run is over.
  f.viewer->OnPrintHeader = nullptr;
  f.viewer->OnPrintFooter = nullptr;
}

TEST(ViewerPrint, HtmlHeadersAndFooters) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(30));
  EmfPrinter printer;
  f.viewer->SetPrinter(&printer);
  std::vector<std::string> calls;
  // The header is a document of its own: the handler loads it into the viewer hf, and the engine
  // places the result above the print area.
  f.viewer->OnPrintHTMLHeader = [&](THTMLViewer*, THTMLViewer* hf, int32_t page, bool last, int32_t&, int32_t&, bool&) {
    calls.push_back("header " + std::to_string(page) + (last ? " last" : ""));
    hf->LoadFromString("<p>Top of page " + std::to_string(page) + "</p>");
  };
  f.viewer->OnPrintHTMLFooter = [&](THTMLViewer*, THTMLViewer* hf, int32_t page, bool, int32_t&, int32_t&, bool&) {
    calls.push_back("footer " + std::to_string(page));
    hf->LoadFromString("<p>Bottom</p>");
  };
  f.viewer->Print(1, 99);
  // Each page calls its header and then its footer, and only the final page is announced as last.
  EXPECT_EQ(calls, (std::vector<std::string>{"header 1", "footer 1", "header 2 last", "footer 2"}));
  TPrintArea area;
  ComputePrintArea(printer.geometry, {}, 96, area);
  for (const auto& page : printer.pages) {
    EXPECT_LT(FirstY(*page, L"Top"), area.Top) << "a header ends at the print area's top";
    EXPECT_GE(FirstY(*page, L"Bottom"), area.Top + area.Height) << "a footer starts at its bottom";
  }
}

TEST(ViewerPrint, ErrorsAbortTheJob) {
  ViewerFixture f;
  f.viewer->LoadFromString(Paragraphs(60));
  {
    EmfPrinter printer;
    f.viewer->SetPrinter(&printer);
    // The two side margins together use up the page's width, so Print must throw before the
    // printer gets a page.
    f.viewer->PrintMarginLeft = f.viewer->PrintMarginRight = 11;
    EXPECT_THROW(f.viewer->Print(1, 99), std::runtime_error);
    EXPECT_TRUE(printer.pages.empty()) << "no job for an area of no width";
    // Set by the test and not by a print handler, so the test has to put them back itself.
    f.viewer->PrintMarginLeft = f.viewer->PrintMarginRight = 2;
  }
  EmfPrinter printer;
  f.viewer->SetPrinter(&printer);
  // Page 1 goes through with a changed margin, and the exception comes on page 2, when part of the
  // job is already printed.
  f.viewer->OnPrintHeader = [&](THTMLViewer* v, HDC, int32_t page, int32_t, int32_t, bool&) {
    v->PrintMarginTop = 5;
    if (page == 2) throw std::runtime_error("header failed");
  };
  EXPECT_THROW(f.viewer->Print(1, 99), std::runtime_error);
  EXPECT_TRUE(printer.ended) << "pages were printed: the job ends";
  // The handler had set 5, so the old margin must come back on the error path too and not only
  // after a complete print.
  EXPECT_EQ(f.viewer->PrintMarginTop, 2.0);
  f.viewer->OnPrintHeader = nullptr;
  // A flag left set by the exception would leave the viewer looking busy for good.
  EXPECT_FALSE(f.viewer->Processing());
}

TEST(ViewerPrint, LoadsDuringThePrintWait) {
  ViewerFixture f;
  f.viewer->LoadFromString("<p>first</p>" + Paragraphs(60));
  EmfPrinter printer;
  f.viewer->SetPrinter(&printer);
  f.viewer->OnPrintHeader = [&](THTMLViewer* v, HDC, int32_t page, int32_t, int32_t, bool&) {
    // Both calls come in the middle of printing, when replacing the document would take away what
    // is being printed. They have to wait until Print is done.
    if (page == 1) {
      v->LoadFromString("<p>second</p>");
      v->Clear();
    }
  };
  f.viewer->Print(1, 3);
  f.viewer->OnPrintHeader = nullptr;
  // Texts gives one entry a page, so this says that all three pages asked for were printed.
  EXPECT_EQ(Texts(printer, L"Paragraph").size(), 3u);
  EXPECT_EQ(Texts(printer, L"first")[0], (std::vector<std::wstring>{L"first"}));
  // Carried out once the print was over: the load, then the clear.
  EXPECT_EQ(f.viewer->SourceText(), "");
  EXPECT_EQ(f.viewer->Document().Count(), 0);
}

TEST(ViewerPrint, PreviewCountsPagesAndCanLeaveTextOut) {
  ViewerFixture f;
  f.viewer->LoadFromString("<title>Preview</title>" + Paragraphs(40));
  EmfPrinter preview;
  int32_t pages = f.viewer->RenderPreview(preview, false);
  EXPECT_EQ(pages, static_cast<int32_t>(preview.pages.size()));
  EXPECT_GE(preview.pages.size(), 2u);
  EXPECT_EQ(preview.title, L"Preview");
  EmfPrinter textOff;
  // Leaving the text out must not change the layout: the page count stays the same while no text
  // record is written.
  EXPECT_EQ(f.viewer->RenderPreview(textOff, true), pages);
  for (const auto& page : textOff.pages) EXPECT_TRUE(page->Texts.empty());
}

TEST(ViewerHistory, LoadsAndLinks) {
  TempFolder dir("viewer_history");
  std::vector<std::string> files;
  // Every file has its own title, so PageTitle tells which page is really shown and not only which
  // name is current.
  for (int i = 0; i < 5; ++i)
    files.push_back(dir.write("p" + std::to_string(i) + ".htm", "<title>Page " + std::to_string(i) + "</title>" +
                                                                    Paragraphs(40) + "<p><a href=\"#top\">up</a></p>"));
  ViewerFixture f;
  int changes = 0;
  f.viewer->OnHistoryChange = [&](THTMLViewer*) { ++changes; };
  for (const auto& file : files) f.viewer->LoadFromFile(file);
  EXPECT_EQ(changes, 0) << "a maximum of 0 keeps no history";
  EXPECT_EQ(f.viewer->History().Count(), 0);

  f.viewer->SetHistoryMaxCount(3);
  for (const auto& file : files) f.viewer->LoadFromFile(file);
  // Five loads with room for three: the two oldest fall out. Entry 0 is the newest, so the list is
  // now files 4, 3, 2.
  ASSERT_EQ(f.viewer->History().Count(), 3);
  EXPECT_EQ(f.viewer->History().Entry(0).File, files[4]);
  EXPECT_EQ(f.viewer->History().Entry(2).File, files[2]);
  changes = 0;
  f.viewer->LoadFromFile(files[4]);
  EXPECT_EQ(changes, 0) << "the same file, kind and place";

  // Back two pages, then a new load: the forward pages go.
  f.viewer->SetHistoryIndex(2);
  // Going to index 2 loads that page again but keeps the newer entries, which is why index 1 can
  // be reached afterwards.
  EXPECT_EQ(f.viewer->CurrentFile(), files[2]);
  EXPECT_EQ(f.viewer->PageTitle(), "Page 2");
  f.viewer->SetHistoryIndex(1);
  EXPECT_EQ(f.viewer->CurrentFile(), files[3]) << "and forward again";
  f.viewer->LoadFromFile(files[0]);
  // From files 4, 3, 2 at index 1, the load drops the forward entry 4 and puts file 0 in front:
  // files 0, 3, 2, with the index back at 0.
  ASSERT_EQ(f.viewer->History().Count(), 3);
  EXPECT_EQ(f.viewer->History().Entry(0).File, files[0]);
  EXPECT_EQ(f.viewer->History().Entry(1).File, files[3]);
  EXPECT_EQ(f.viewer->History().Index(), 0);
  // Lowering the maximum empties it.
  f.viewer->SetHistoryMaxCount(1);
  EXPECT_EQ(f.viewer->History().Count(), 0);
}

TEST(ViewerPrint, TableHeadAndFootRowsOnEveryPage) {
  ViewerFixture f;
  std::string table =
      "<table border=1><thead><tr><td>HeadRow</td></tr></thead>"
      "<tfoot><tr><td>FootRow</td></tr></tfoot><tbody>";
  // Eighty rows are enough to run over one page, which the assertion on the page count makes sure
  // of.
  for (int i = 1; i <= 80; ++i) table += "<tr><td>Row " + std::to_string(i) + "</td></tr>";
  f.viewer->LoadFromString(table + "</tbody></table>");
  EmfPrinter printer;
  f.viewer->SetPrinter(&printer);
  f.viewer->Print(1, 99);
  ASSERT_GE(printer.pages.size(), 2u);
  TPrintArea area;
  ComputePrintArea(printer.geometry, {}, 96, area);
  for (const auto& page : printer.pages) {
    int heads = 0, feet = 0;
    for (const TEmfText& t : page->Texts) {
      // As in Numbers, text that starts right of the print area does not count.
      if (t.at.x >= area.Left + area.Width) continue;
      heads += t.text == L"HeadRow";
      feet += t.text == L"FootRow";
    }
    // Exactly one: a missing row and one printed twice on the same page both fail.
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(feet, 1);
  }
}

TEST(ViewerPrint, ThePageBackgroundOnlyWhenAskedFor) {
  ViewerFixture f;
  f.viewer->LoadFromString("<body bgcolor=\"#00FF00\">" + Paragraphs(10) + "</body>");
  // The first page played back one to one: how much of it is green.
  auto greenPixels = [&](bool option) {
    // The options are put back after printing, so the second call starts from the same state as
    // the first.
    ThtmlViewerOptions saved = f.viewer->htOptions();
    if (option) f.viewer->SetHtOptions(saved | htPrintBackground);
    EmfPrinter printer;
    f.viewer->SetPrinter(&printer);
    f.viewer->Print(1, 1);
    f.viewer->SetHtOptions(saved);
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(printer.pages[0]->Handle(), sizeof header, &header);
    // The bounds in a metafile header include their last row and column, hence the 1 added to get
    // a width and a height.
    RECT r{0, 0, header.rclBounds.right + 1, header.rclBounds.bottom + 1};
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down. With 32 bits a pixel its rows have no
    // padding, so it can be read below as one array of width times height pixels.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    // Without a fill, places the page does not paint would keep the bitmap's initial contents;
    // white is what bare paper should look like.
    PatBlt(dc, 0, 0, r.right, r.bottom, WHITENESS);
    PlayEnhMetaFile(dc, printer.pages[0]->Handle(), &r);
    // GDI may hold drawing calls back in a batch, so they must be finished before the bits are
    // read directly.
    GdiFlush();
    int green = 0;
    auto* p = static_cast<const uint32_t*>(bits);
    // The mask drops the unused top byte, so only the colour decides.
    for (int i = 0; i < r.right * r.bottom; ++i) green += (p[i] & 0xFFFFFF) == 0x00FF00;
    // A bitmap cannot be deleted while it is selected into a context. Its bits go with it, which
    // is why the counting comes first.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return green;
  };
  EXPECT_EQ(greenPixels(false), 0);
  EXPECT_GT(greenPixels(true), 10000);
}
