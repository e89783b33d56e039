// Printing: the document laid out again for a device's resolution and
// paper, cut into pages, each painted as the window paints it (without the
// selection, the caret or the background). A printer's DC prints; a
// metafile's makes a preview.
#pragma once

#include "platform/ter32/layout/pages.h"
#include "platform/ter32/ter32/gdi_device.h"

#include <windows.h>

#include <vector>

namespace ter {

struct Control;

class Printout {
 public:
  // Inches of paper above and below the text; left and right are the
  // control's margins.
  static constexpr int32_t kTopBottomMargin = 1440;  // twips

  // `paper` in the DC's device units.
  Printout(Control& control, HDC dc, const RECT& paper);
  Printout(const Printout&) = delete;
  Printout& operator=(const Printout&) = delete;

  int page_count() const { return static_cast<int>(pages_.size()); }
  void paint(int page);

 private:
  Control& c_;
  HDC dc_;
  GdiMeasurer measurer_;
  Layout layout_;
  RECT area_{};
  std::vector<PageRange> pages_;
};

// Prints on the default printer; false when there is none.
bool print_document(HWND hwnd);

}  // namespace ter
