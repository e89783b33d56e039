// The pages a viewer has shown, most recent first, with their scroll
// positions and form data; and the print area of a page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/viewer_scroll.h"

namespace htmlengine {

// Every form's submission data, as the document hands it out.
using TFormData = std::vector<std::vector<std::string>>;

struct PositionObj {
  TViewPosition Pos = 0;
  uint8_t FileType = 0;  // 0 HTML, 1 text, 2 picture
  std::unique_ptr<TFormData> FormData;
};

struct THistoryEntry {
  std::string File, Title;
  PositionObj Position;
};

struct TShownPage {
  std::string File, Title;
  uint8_t FileType = 0;
  TViewPosition Pos = 0;
};

class THistory {
 public:
  // Records that the viewer went from old to current; true when the
  // history changed (the owner is told then).
  bool Record(int maxCount, const TShownPage& current, const TShownPage& old, std::unique_ptr<TFormData> formData);
  // Lowering the maximum clears the history; true when it held entries.
  bool Clear();
  int Count() const { return static_cast<int>(entries_.size()); }
  const THistoryEntry& Entry(int i) const { return entries_.at(static_cast<std::size_t>(i)); }
  THistoryEntry& Entry(int i) { return entries_.at(static_cast<std::size_t>(i)); }
  int Index() const { return index_; }
  void SetIndex(int i) { index_ = i; }

 private:
  std::vector<THistoryEntry> entries_;
  int index_ = 0;
};

// A printer's geometry in its own pixels.
struct TPrinterGeometry {
  int32_t DpiX = 0, DpiY = 0;
  int32_t PhysicalWidth = 0, PhysicalHeight = 0;
  int32_t PrintableWidth = 0, PrintableHeight = 0;  // HORZRES, VERTRES
  int32_t OffsetX = 0, OffsetY = 0;                 // unprintable left and top
};

struct TPrintMargins {
  double Left = 2.0, Right = 2.0, Top = 2.0, Bottom = 2.0;  // centimetres
};

// The print area: S logical units per inch; margins in printer pixels
// (from the printable area's edge); the area in logical units.
struct TPrintArea {
  int32_t S = 96;
  int32_t MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;  // logical
  int32_t PageHeight = 0;                            // logical, the printable height
};

// S = screen dpi × scale to the nearest whole number, halves to even.
int32_t PrintUnitsPerInch(int32_t screenDpi, double scale);
// False when margins leave no area to print in.
bool ComputePrintArea(const TPrinterGeometry& printer, const TPrintMargins& margins, int32_t unitsPerInch,
                      TPrintArea& area);

}  // namespace htmlengine
