// Printing and previews page by page from a copy of the document, with
// the owner's headers and footers; and the history of shown pages.
#include "htmlengine/win32/viewer_internal.h"

#include <algorithm>
#include <stdexcept>

#include "base/scope_exit.h"
#include "htmlengine/border_drawing.h"
#include "htmlengine/colors.h"
#include "htmlengine/int_math.h"
#include "htmlengine/table.h"
#include "platform/components/application.h"
#include "platform/components/printers.h"

namespace htmlengine {
namespace {

// The system's default printer through the component layer's printer.
class SystemPrinter : public IViewerPrinter {
 public:
  TPrinterGeometry Geometry() override {
    HDC dc = comp::Printer().Handle();
    return TPrinterGeometry{GetDeviceCaps(dc, LOGPIXELSX),      GetDeviceCaps(dc, LOGPIXELSY),
                            GetDeviceCaps(dc, PHYSICALWIDTH),   GetDeviceCaps(dc, PHYSICALHEIGHT),
                            GetDeviceCaps(dc, HORZRES),         GetDeviceCaps(dc, VERTRES),
                            GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
  }
  void SetTitle(const std::wstring& title) override { comp::Printer().SetTitle(title); }
  void BeginDoc() override { comp::Printer().BeginDoc(); }
  void NewPage() override { comp::Printer().NewPage(); }
  void EndDoc() override { comp::Printer().EndDoc(); }
  void Abort() override { comp::Printer().Abort(); }
  bool Printing() override { return comp::Printer().Printing(); }
  HDC Canvas() override { return comp::Printer().Canvas().Handle(); }
};

// Makes one logical unit 1/s of an inch on both axes: with s = 96 and a 600 dpi printer, logical
// 48 lands 300 device pixels from the origin. An originY of -area.Top moves logical 0 down to the
// top of the print area.
void MapPrinter(HDC dc, int32_t s, const TPrinterGeometry& g, int32_t originY = 0) {
  // The mode has to come first, because the extents are ignored in the fixed mapping modes.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, s, s, nullptr);
  SetViewportExtEx(dc, g.DpiX, g.DpiY, nullptr);
  SetWindowOrgEx(dc, 0, originY, nullptr);
}

}  // namespace

// Null when there is no printer handle and the default printer cannot be opened either; Print
// turns that into an exception.
std::unique_ptr<IViewerPrinter> SystemViewerPrinter() {
  if (!comp::Printer().Handle() && !comp::Printer().OpenDefaultPrinter()) return nullptr;
  return std::make_unique<SystemPrinter>();
}

// ---- Printing

void THTMLViewer::Print(int32_t fromPage, int32_t toPage) {
  // Printing while the viewer is busy, or with nothing loaded, returns without an error.
  if (processing_ || doc_->Count() == 0) return;
  std::unique_ptr<IViewerPrinter> own;
  // A printer set in printer_ wins over the system's; own keeps the system one alive until the
  // pages are done.
  IViewerPrinter* printer = printer_;
  if (!printer) {
    own = SystemViewerPrinter();
    if (!own) throw std::runtime_error("There is no printer");
    printer = own.get();
  }
  PrintPagesThenDeferred(*printer, fromPage, toPage, false);
}

// Takes the same path as Print, but on the caller's printer and over pages 1 to 9999. Returns the
// number of pages produced, 0 when busy or empty.
int32_t THTMLViewer::RenderPreview(IViewerPrinter& printer, bool textOff) {
  if (processing_ || doc_->Count() == 0) return 0;
  return PrintPagesThenDeferred(printer, 1, 9999, textOff);
}

// Runs the requests held back during printing once PrintPages has returned and its processing
// scope has closed, also when it throws. The local weak pointer can be tested even after the
// viewer is destroyed, so no member is touched before the test.
int32_t THTMLViewer::PrintPagesThenDeferred(IViewerPrinter& printer, int32_t fromPage, int32_t toPage, bool textOff) {
  std::weak_ptr<bool> alive = alive_;
  int32_t pages = 0;
  try {
    pages = PrintPages(printer, fromPage, toPage, textOff);
  } catch (...) {
    if (!alive.expired() && *alive.lock()) RunDeferred();
    throw;
  }
  if (!alive.expired() && *alive.lock()) RunDeferred();
  return pages;
}

// Lays out a private copy of the document once, then walks down it: each page starts at the row
// where the last Draw stopped. Pages before fromPage must be drawn too, since only drawing shows
// where they end. Returns the number of pages produced within the range, and throws when the
// margins leave no print area.
int32_t THTMLViewer::PrintPages(IViewerPrinter& printer, int32_t fromPage, int32_t toPage, bool textOff) {
  const TPrinterGeometry g = printer.Geometry();
  const int32_t S = PrintUnitsPerInch(ScreenFacts().pixelsPerInch, printScale_);
  TPrintArea area;
  if (!ComputePrintArea(g, {PrintMarginLeft, PrintMarginRight, PrintMarginTop, PrintMarginBottom}, S, area))
    throw std::runtime_error("The margins leave no room to print on");

  // Handlers and the queue pumped between pages may ask for loads, clears
  // or the viewer's end: they wait until the print is over.
  std::weak_ptr<bool> alive = alive_;
  // To be asked after each event handler or message pump and before the next use of a member, as
  // either may have ended the viewer.
  auto gone = [&] { return alive.expired() || !*alive.lock(); };
  TScopedProcessing processing(*this);
  ++pumping_;
  // Event handlers may change the top margin while pages print; the clean-up puts this value back.
  const double savedTop = PrintMarginTop;
  std::unique_ptr<TSectionList> copy = TSectionList::CreateCopy(*doc_);
  copy->SetScrollTop(0);
  copy->PrintingOn = true;
  copy->BackgroundColor = 0xFFFFFF;
  copy->ScaleXValue = 100.0 / g.DpiX;
  copy->ScaleYValue = 100.0 / g.DpiY;
  copy->NoOutputOn = textOff;
  bool startedJob = false, reachedFrom = false;
  int32_t produced = 0;
  HRGN clip = nullptr;
  std::unique_ptr<THTMLViewer> headerViewer, footerViewer;
  // Runs on each way out from here, exceptions included. A job begun here is ended if a page of
  // the range was reached and aborted otherwise; a job that was already open stays open for
  // whoever began it. Members are restored only while the viewer still lives.
  ScopeExit cleanUp([&] {
    headerViewer.reset();
    footerViewer.reset();
    if (clip) DeleteObject(clip);
    if (startedJob) {
      if (reachedFrom) printer.EndDoc();
      else printer.Abort();
    }
    if (!gone()) {
      PrintMarginTop = savedTop;
      printPage_ = 0;
      --pumping_;
    }
  });

  printPage_ = 1;
  if (!title_.empty()) printer.SetTitle(Widen(title_));
  // Inside a running job the document starts on a fresh page, so several documents can share one
  // job.
  if (printer.Printing()) {
    printer.NewPage();
  } else {
    printer.BeginDoc();
    startedJob = true;
  }
  int32_t sw = 0, pos = 0;
  const int32_t H = copy->Layout(Measuring(), 0, area.Width, area.Height, 0, sw, pos);
  // The page's own background, printed only when asked for.
  const bool pageBackground = (options_ & htPrintBackground) != 0;
  const uint32_t background = pageBackground ? HTMLUn2::ResolveColor(doc_->BackgroundColor) : 0xFFFFFF;
  TBackgroundTiles tiles;
  // The tiles cover the whole document or one page, whichever is taller. If memory runs out, the
  // page keeps its plain background colour.
  if (pageBackground && doc_->ShowImagesOn && doc_->BackgroundBitmap) {
    try {
      tiles.Prepare(*doc_->BackgroundBitmap, doc_->BackgroundMask, area.Width, std::max(H, area.Height),
                    doc_->BackgroundPos);
    } catch (const std::bad_alloc&) {
      tiles.Reset();
    }
  }
  // docTop is the document row at the top of r, so the tiling carries on from page to page. With a
  // tile box of 1500 rows, r 900 high and docTop 900, only min(900, 600) = 600 rows are asked for,
  // and the lower 300 keep the plain colour.
  auto paintBackground = [&](TGdiCanvas& paint, const TRect& r, int32_t docTop) {
    paint.FillRect(r, background);
    if (!tiles.Prepared() || docTop >= tiles.BoxHeight()) return;
    TTileDrawing d;
    d.Dest = r;
    d.Printing = true;
    d.Background = background;
    int32_t rows = std::min(r.Height(), tiles.BoxHeight() - std::max(docTop, 0));
    if (rows > 0 && tiles.Band(std::max(docTop, 0), rows, d)) paint.DrawTiles(d);
  };

  // The region is in device pixels, which the mapping mode does not affect, and reaches one pixel
  // past the margins. Selecting a region copies it, so the old one can be deleted here.
  auto makeClip = [&] {
    if (clip) DeleteObject(clip);
    clip = CreateRectRgn(area.MarginLeft - 1, area.MarginTop - 1, g.PrintableWidth - area.MarginRight + 1,
                         g.PrintableHeight - area.MarginBottom + 1);
  };
  makeClip();
  comp::Application().ProcessMessages();
  if (gone()) return 0;

  // Builds a hidden viewer for the header or footer handler to fill. It takes its parent window,
  // fonts and background from this viewer, but has no vertical margin, so the band's height is
  // that of its content.
  auto hfViewer = [&](std::unique_ptr<THTMLViewer>& v) {
    v = std::make_unique<THTMLViewer>(nullptr);
    v->SetVisible(false);
    if (Parent()) v->SetParent(Parent());
    else if (ParentWindow()) v->SetParentWindow(ParentWindow());
    v->SetDefBackground(defBackground_);
    v->DefFontName = DefFontName;
    v->DefFontSize = DefFontSize;
    v->DefFontColor = DefFontColor;
    v->CharSet = CharSet;
    v->MarginHeight = 0;
    v->SetHtOptions(v->htOptions() | htPrintTableBackground | htPrintBackground);
  };
  if (OnPrintHTMLHeader) hfViewer(headerViewer);
  if (OnPrintHTMLFooter) hfViewer(footerViewer);

  bool stop = false;
  int32_t startY = 0;
  for (int32_t page = 1; page <= toPage && !stop; ++page) {
    printPage_ = page;
    HDC dc = printer.Canvas();
    // Compared after the handlers have run, so a margin changed by one of them takes effect from
    // the next page.
    const double topAtStart = PrintMarginTop;
    // Logical 0 is the print area's top while the page is drawn.
    MapPrinter(dc, S, g, -area.Top);
    SelectClipRgn(dc, clip);
    const bool printed = page >= fromPage;
    // A page before the range is drawn three area widths to the right, outside the clip region:
    // with Left 50 and Width 700, at x = 2150. Nothing shows, yet Draw still finds the page's end.
    // The sum is made in 64 bits so that it cannot overflow before Sat narrows it.
    const int32_t x = printed ? area.Left : Sat(int64_t{area.Left} + 3 * int64_t{area.Width});
    const int32_t right = Sat(int64_t{x} + area.Width);
    int32_t nextY = 0;
    {
      GdiTextCanvas measure(dc);
      TGdiCanvas paint(dc);
      TSectionCanvas pair{measure, paint};
      if (printed && pageBackground) paintBackground(paint, {x, 0, right, area.Height}, startY);
      // A table cut at the last page end repeats its head rows at the top.
      int32_t headHeight = 0;
      if (ThtmlTable* t = copy->Pass.PrintingTable; t && t->TablePartRec.TablePart == TTablePart::DoHead) {
        headHeight = std::clamp(t->TablePartRec.PartHeight, 0, area.Height);
        copy->SetScrollTop(t->TablePartRec.PartStart);
        copy->Draw(pair, {x, 0, right, headHeight}, area.Width, x, 0, 0, 0);
      }
      // Logical 0 is the print area's top; the page's content goes below the head.
      copy->SetScrollTop(Sat(int64_t{startY} - headHeight));
      TRect r{x, headHeight, right, area.Height};
      copy->Draw(pair, r, area.Width, x, 0, 0, 0);
      nextY = copy->Pass.PageBottom;
      // A page cut short leaves the rest of its area for the next page.
      int32_t last = Sat(int64_t{nextY} - copy->YOffset);
      // Must come before the foot rows are drawn, which go into this same space and would
      // otherwise be painted over.
      if (last < r.Bottom) {
        TRect rest{r.Left, std::max(last, r.Top), r.Right, r.Bottom};
        if (printed && pageBackground) paintBackground(paint, rest, Sat(int64_t{nextY} + rest.Top - last));
        else paint.FillRect(rest, 0xFFFFFF);
      }
      // ... and a table cut there closes with its foot rows below the last row.
      if (ThtmlTable* t = copy->Pass.PrintingTable; t && t->TablePartRec.TablePart == TTablePart::DoFoot) {
        int32_t top = std::clamp(last, 0, area.Height);
        copy->SetScrollTop(Sat(int64_t{t->TablePartRec.PartStart} - top));
        copy->Draw(pair, {x, top, right, Sat(int64_t{top} + t->TablePartRec.PartHeight)}, area.Width, x, 0, 0, 0);
      }
    }
    if (printed) {
      reachedFrom = true;
      ++produced;
      // The handlers get logical 0 at the top of the printable page and no clipping, because
      // headers and footers lie outside the print area.
      MapPrinter(dc, S, g);
      SelectClipRgn(dc, nullptr);
      SetTextAlign(dc, TA_LEFT | TA_TOP);
      if (OnPrintHeader) OnPrintHeader(this, dc, page, area.Width, area.Top, stop);
      if (gone()) return produced;
      if (OnPrintFooter) {
        // For the footer handler logical 0 is the lower edge of the print area, and the height
        // passed is what remains below it.
        MapPrinter(dc, S, g, -Sat(int64_t{area.Top} + area.Height));
        OnPrintFooter(this, dc, page, area.Width, area.PageHeight - area.Top - area.Height, stop);
        if (gone()) return produced;
        MapPrinter(dc, S, g);
      }
      bool lastPage = nextY >= H;
      if (headerViewer) PrintHtmlBand(*headerViewer, true, dc, area, page, lastPage, g, S, stop);
      if (footerViewer) PrintHtmlBand(*footerViewer, false, dc, area, page, lastPage, g, S, stop);
      if (gone()) return produced;
    }
    // Only the area and clip region are worked out again; the layout stays as it is. A margin that
    // leaves no room is passed over and the old area kept.
    if (PrintMarginTop != topAtStart) {
      TPrintArea moved;
      if (ComputePrintArea(g, {PrintMarginLeft, PrintMarginRight, PrintMarginTop, PrintMarginBottom}, S, moved)) {
        area = moved;
        makeClip();
      }
    }
    // Ends once no more than the bottom margin is left: with H 2000 and MarginHeight 5, from row
    // 1995 on. The second test stops a page that made no progress, which would otherwise repeat
    // the same rows up to toPage.
    if (nextY >= H - MarginHeight || nextY <= startY) break;
    startY = nextY;
    // Skipped pages use up no paper: with fromPage 3, page 3 goes on the sheet that pages 1 and 2
    // left blank.
    if (page >= fromPage && page < toPage) printer.NewPage();
    comp::Application().ProcessMessages();
    if (gone()) return produced;
  }
  return produced;
}

// Lets the owner's handler fill hf and narrow xl and xr, then prints a copy of hf's document at
// that width, above the print area for a header and below it for a footer. Nothing is drawn if the
// handler leaves no width or no content.
void THTMLViewer::PrintHtmlBand(THTMLViewer& hf, bool header, HDC dc, const TPrintArea& area, int32_t page,
                                bool lastPage, const TPrinterGeometry& g, int32_t S, bool& stop) {
  int32_t xl = area.Left, xr = Sat(int64_t{area.Left} + area.Width);
  try {
    if (header) OnPrintHTMLHeader(this, &hf, page, lastPage, xl, xr, stop);
    else OnPrintHTMLFooter(this, &hf, page, lastPage, xl, xr, stop);
    if (xr <= xl || hf.doc_->Count() == 0) return;

    std::unique_ptr<TSectionList> copy = TSectionList::CreateCopy(*hf.doc_);
    copy->PrintingOn = true;
    copy->ScaleXValue = 100.0 / g.DpiX;
    copy->ScaleYValue = 100.0 / g.DpiY;
    int32_t sw = 0, pos = 0;
    int32_t h = copy->Layout(hf.Measuring(), 0, xr - xl, 300, 0, sw, pos);
    TRect r =
        header ? TRect{xl, 0, xr, area.Top} : TRect{xl, Sat(int64_t{area.Top} + area.Height), xr, area.PageHeight};
    // A header sits on the print area's upper edge: 30 high with area.Top 100, it scrolls to -70
    // and fills rows 70 to 100. At 130 high it scrolls to 30 and loses its first 30 rows. A footer
    // starts right at r.Top.
    copy->SetScrollTop(header ? h - area.Top : -r.Top);
    MapPrinter(dc, S, g);
    GdiTextCanvas measure(dc);
    TGdiCanvas paint(dc);
    TSectionCanvas pair{measure, paint};
    paint.FillRect(r, HTMLUn2::ResolveColor(static_cast<uint32_t>(hf.paintPanel_->Color())));
    copy->Draw(pair, r, xr - xl, xl, 0, 0, 0);
  } catch (...) {
    // A header or footer that fails leaves the page printed without it.
  }
}

// ---- History

void THTMLViewer::RecordHistory(const std::string& oldFile, const std::string& oldTitle, uint8_t oldKind,
                                std::unique_ptr<TFormData> formData, TViewPosition oldPos) {
  TShownPage current{currentFile_, title_, fileType_, GetPosition()};
  TShownPage old{oldFile, oldTitle, oldKind, oldPos};
  if (history_.Record(historyMaxCount_, current, old, std::move(formData)) && OnHistoryChange) OnHistoryChange(this);
}

// An index that is out of range or already current is ignored. If Defer takes the request, the
// lambda calls this method again later, and the index is checked afresh then.
void THTMLViewer::SetHistoryIndex(int index) {
  if (processing_ || index == history_.Index() || index < 0 || index >= history_.Count()) return;
  if (Defer([this, index] { SetHistoryIndex(index); })) return;
  THistoryEntry& leaving = history_.Entry(history_.Index());
  // Position and title are saved only if the entry still names the file on show; otherwise it
  // would get those of another page.
  if (leaving.File == currentFile_) {
    leaving.Position.Pos = GetPosition();
    leaving.Title = title_;
  }
  const THistoryEntry& going = history_.Entry(index);
  // Copied out, so that nothing below relies on a reference into the history while a load runs.
  std::string file = going.File;
  uint8_t kind = going.Position.FileType;
  TViewPosition pos = going.Position.Pos;
  // Moving within the same file and kind only scrolls. The index is set last, so a load that
  // throws leaves the history where it was.
  if (file != currentFile_ || kind != fileType_) LoadFile(file, kind);
  SetPosition(pos);
  history_.SetIndex(index);
  if (OnHistoryChange) OnHistoryChange(this);
}

void THTMLViewer::EmptyHistory() {
  bool had = history_.Clear();
  if (had && OnHistoryChange) OnHistoryChange(this);
}

}  // namespace htmlengine
