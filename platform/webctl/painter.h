// What paints the stand-in's document window. The viewer painter shows
// the document's markup through the suite's HTML viewer (the default); the
// plain painter lays the body's text out in wrapped lines.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/webctl/document.h"

namespace webctl::standin {

struct PaintInput {
  DomDocument* document = nullptr;  // the control's document; null: nothing shown
  int32_t textSize = 2;             // 0 smallest ... 4 largest
  int32_t zoomPercent = 100;
  bool images = false;  // the document's download control lets pictures load
  // The bytes of a picture's absolute address, by the control's rules:
  // only local files and res: addresses, only when pictures may load.
  std::function<std::optional<std::string>(const std::u16string& url)> readPicture;
};

class Painter {
 public:
  virtual ~Painter() = default;
  // The document window it paints (a viewer-based painter puts its own
  // window there).
  virtual void Attach(HWND documentWindow) {}
  // The document or the zoom changed.
  virtual void Update(const PaintInput& in) {}
  // The document window's client area changed size.
  virtual void Resized(const RECT& client) {}
  virtual void Paint(HDC dc, const RECT& client, int scrollY, const PaintInput& in) = 0;
  virtual int ContentHeight(HDC dc, int width, const PaintInput& in) = 0;
  // The element painted at a point of the client area, null when none.
  virtual ElementPtr ElementAt(HDC dc, const RECT& client, POINT point, int scrollY, const PaintInput& in) = 0;
  // Where the document's text selection starts, as a y of the whole page
  // in window pixels; nullopt without one.
  virtual std::optional<int> SelectionTop(const PaintInput& in) { return std::nullopt; }
};

std::unique_ptr<Painter> MakePlainPainter();
std::unique_ptr<Painter> MakeViewerPainter();

// The colour a CSS or attribute colour text names ("#RRGGBB", "#RGB",
// "rgb(r, g, b)", the sixteen named colours); fallback otherwise.
COLORREF ColourOf(std::u16string_view text, COLORREF fallback);

}  // namespace webctl::standin
