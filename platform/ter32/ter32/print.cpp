/*
 * Lays the document out for a device and paints it page by page. Building a Printout measures with
 * the target DC, works out the text area and cuts the pages; paint then shifts the layout so that
 * one page's rows fall into that area. Printout keeps a reference to the control and the DC
 * handle, so both must outlast it.
 */
#include "platform/ter32/ter32/print.h"

#include "platform/ter32/ter32/control.h"
#include "platform/ter32/ter32/view.h"

#include <commdlg.h>

#include <algorithm>

namespace ter {

namespace {

ObjectSizer sizer_of(Control& c) {
  // The control is captured by reference and its view read at each call; without a view objects
  // take no room.
  return [&c](uint32_t id, const InlineObject& o, int32_t column, int32_t dpi) {
    return c.view ? c.view->object_size(id, o, column, dpi) : Size{};
  };
}

}  // namespace

Printout::Printout(Control& control, HDC dc, const RECT& paper)
    : c_(control), dc_(dc), measurer_(dc, sizer_of(control)), layout_(control.doc, measurer_) {
  int32_t dpi = measurer_.dpi();
  int32_t width = paper.right - paper.left, height = paper.bottom - paper.top;
  // Margins from callers may together pass the paper: the text keeps at
  // least a pixel.
  int32_t left = std::clamp(twips_to_pixels(c_.margin_left, dpi), 0, std::max(width - 1, 0));
  // On paper 100 pixels wide with margins of 150 each, left becomes 99 and right 0, which leaves
  // one pixel.
  int32_t right = std::clamp(twips_to_pixels(c_.margin_right, dpi), 0, std::max(width - left - 1, 0));
  // Used above and below alike: a height of 100 caps it at 49, which leaves two pixels.
  int32_t top = std::clamp(twips_to_pixels(kTopBottomMargin, dpi), 0, std::max(height / 2 - 1, 0));
  area_ = RECT{paper.left + left, paper.top + top, paper.right - right, paper.bottom - top};
  layout_.set_empty_font(c_.default_font);
  layout_.set_width(std::max<int32_t>(area_.right - area_.left, 1));
  pages_ = paginate(layout_, std::max<int32_t>(area_.bottom - area_.top, 1));
}

void Printout::paint(int page) {
  if (page < 0 || page >= page_count()) return;
  const PageRange& range = pages_[static_cast<size_t>(page)];
  // For rows 900 to 1750 and an area starting at 100, the clip ends at 950 and the layout is drawn
  // from -800, which puts row 900 at 100.
  Rect clip{area_.left, area_.top, area_.right, area_.top + (range.bottom - range.top)};
  int saved = SaveDC(dc_);
  // Rows the next page starts with are cut off here.
  IntersectClipRect(dc_, clip.left, clip.top, clip.right, clip.bottom);
  PaintStyle style;
  style.text_colour = c_.text_colour;
  style.rule_colour = 0x808080;
  {
    View* view = c_.view.get();
    GdiCanvas canvas(
        dc_, measurer_.fonts(),
        [view](HDC d, const Rect& r, uint32_t id, const InlineObject& o) {
          if (view) view->draw_object(d, r, id, o);
        },
        0);
    ter::paint(layout_, c_.doc, canvas, area_.left, area_.top - range.top, clip, style);
  }
  RestoreDC(dc_, saved);
}

bool print_document(HWND hwnd) {
  Control* c = control_of(hwnd);
  if (!c) return false;
  // The default printer's DC, without a dialog.
  PRINTDLGW choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = hwnd;
  // PD_RETURNDEFAULT needs both handles null on entry, as the zeroed structure has them; the ones
  // it returns are freed here.
  choice.Flags = PD_RETURNDEFAULT | PD_RETURNDC | PD_NOWARNING;
  if (!PrintDlgW(&choice)) return false;
  if (choice.hDevMode) GlobalFree(choice.hDevMode);
  if (choice.hDevNames) GlobalFree(choice.hDevNames);
  HDC dc = choice.hDC;
  if (!dc) return false;
  bool done = false;
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = L"Document";
  if (StartDocW(dc, &info) > 0) {
    RECT paper{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    // Lives in this inner block, so it is destroyed before DeleteDC.
    Printout printout(*c, dc, paper);
    done = true;
    for (int page = 0; page < printout.page_count() && done; ++page) {
      done = StartPage(dc) > 0;
      if (done) printout.paint(page);
      done = done && EndPage(dc) > 0;
    }
    // A page that fails ends the loop with done false, and the whole job is then aborted.
    if (done) EndDoc(dc);
    else AbortDoc(dc);
  }
  DeleteDC(dc);
  return done;
}

}  // namespace ter
