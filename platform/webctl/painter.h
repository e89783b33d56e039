// What paints the stand-in's document window. The plain painter lays the
// body's text out in wrapped lines; a painter over the suite's HTML viewer
// takes its place once that viewer exists, fed the document's markup.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/webctl/document.h"

namespace webctl::standin {

struct PaintInput {
  DomDocument* document = nullptr;  // the control's document; null: nothing shown
  int32_t textSize = 2;             // 0 smallest ... 4 largest
  int32_t zoomPercent = 100;
  bool images = false;  // the document's download control lets pictures load
};

class Painter {
 public:
  virtual ~Painter() = default;
  // The document window it paints (a viewer-based painter puts its own
  // window there).
  virtual void Attach(HWND documentWindow) {}
  // The document or the zoom changed.
  virtual void Update(const PaintInput& in) {}
  virtual void Paint(HDC dc, const RECT& client, int scrollY, const PaintInput& in) = 0;
  virtual int ContentHeight(HDC dc, int width, const PaintInput& in) = 0;
  // The element painted at a point of the client area, null when none.
  virtual ElementPtr ElementAt(HDC dc, const RECT& client, POINT point, int scrollY, const PaintInput& in) = 0;
};

std::unique_ptr<Painter> MakePlainPainter();

// The colour a CSS or attribute colour text names ("#RRGGBB", "#RGB",
// "rgb(r, g, b)", the sixteen named colours); fallback otherwise.
COLORREF ColourOf(std::u16string_view text, COLORREF fallback);

}  // namespace webctl::standin
