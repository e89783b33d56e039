/*
 * Keeps the visited pages with the newest at the front, and turns a printer's geometry and margins
 * into a print area. Record first updates the entry of the page being left, then drops the entries
 * in front of it and inserts the new page. The print functions are independent of the history; the
 * units per inch are an input to the area's calculation.
 */
#include "htmlengine/viewer_history.h"

#include <algorithm>
#include <cmath>

#include "htmlengine/int_math.h"

namespace htmlengine {

bool THistory::Record(int maxCount, const TShownPage& current, const TShownPage& old,
                      std::unique_ptr<TFormData> formData) {
  if (maxCount < 1 || current.File.empty() ||
      (current.File == old.File && current.FileType == old.FileType && current.Pos == old.Pos))
    return false;
  if (!entries_.empty() && !old.File.empty()) {
    // SetIndex stores any value, so the index is brought into range before use. With entries D, C,
    // B, A and index 2, B is updated, D and C go, and a new page E gives E, B, A.
    index_ = std::clamp(index_, 0, Count() - 1);
    THistoryEntry& at = entries_[static_cast<std::size_t>(index_)];
    bool fileChanged = old.File != current.File;
    at.File = old.File;
    at.Title = old.Title;
    at.Position.Pos = old.Pos;
    at.Position.FileType = old.FileType;
    // Within one file the entry keeps the form data it already had.
    if (fileChanged) at.Position.FormData = std::move(formData);
    // The pages forward of the one left are gone.
    entries_.erase(entries_.begin(), entries_.begin() + index_);
  }
  index_ = 0;
  THistoryEntry top;
  top.File = current.File;
  top.Title = current.Title;
  top.Position.Pos = current.Pos;
  top.Position.FileType = current.FileType;
  entries_.insert(entries_.begin(), std::move(top));
  if (Count() > maxCount) entries_.erase(entries_.begin() + maxCount);
  return true;
}

bool THistory::Clear() {
  bool had = !entries_.empty();
  entries_.clear();
  index_ = 0;
  return had;
}

int32_t PrintUnitsPerInch(int32_t screenDpi, double scale) {
  return Sat(static_cast<int64_t>(std::nearbyint(screenDpi * scale)));
}

bool ComputePrintArea(const TPrinterGeometry& p, const TPrintMargins& m, int32_t S, TPrintArea& a) {
  // Guards the divisions below; the area is left untouched here, whereas a false at the end leaves
  // it filled in.
  if (p.DpiX <= 0 || p.DpiY <= 0 || S <= 0) return false;
  const int32_t unprintRight = std::max(0, p.PhysicalWidth - p.PrintableWidth - p.OffsetX);
  const int32_t unprintBottom = std::max(0, p.PhysicalHeight - p.PrintableHeight - p.OffsetY);
  auto px = [](double cm, int32_t dpi) { return Sat(static_cast<int64_t>(std::trunc(cm / 2.54 * dpi))); };
  a.S = S;
  // At 300 dpi, 2 cm is 236 pixels; an offset of 50 leaves 186, which is 59 units at S = 96. A
  // margin smaller than the unprintable strip comes out negative.
  a.MarginLeft = px(m.Left, p.DpiX) - p.OffsetX;
  a.MarginRight = px(m.Right, p.DpiX) - unprintRight;
  a.MarginTop = px(m.Top, p.DpiY) - p.OffsetY;
  a.MarginBottom = px(m.Bottom, p.DpiY) - unprintBottom;
  int64_t w = int64_t{p.PrintableWidth} - a.MarginLeft - a.MarginRight;
  int64_t h = int64_t{p.PrintableHeight} - a.MarginTop - a.MarginBottom;
  a.Width = Sat(w * S / p.DpiX);
  a.Height = Sat(h * S / p.DpiY);
  a.Left = Sat(int64_t{a.MarginLeft} * S / p.DpiX);
  a.Top = Sat(int64_t{a.MarginTop} * S / p.DpiY);
  a.PageHeight = Sat(int64_t{p.PrintableHeight} * S / p.DpiY);
  return a.Width > 0 && a.Height > 0;
}

}  // namespace htmlengine
