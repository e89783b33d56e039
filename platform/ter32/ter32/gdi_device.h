// The layout's measurer and the painter's canvas over a GDI device context:
// the window's (through a memory DC of the screen), a printer's or a
// metafile's. Fonts are made once per font record and resolution.
#pragma once

#include "platform/ter32/layout/painter.h"

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace ter {

// Sizes objects in pixels at a resolution.
using ObjectSizer = std::function<Size(uint32_t object_id, const InlineObject& object, int32_t column, int32_t dpi)>;
// Draws an object (picture, embedded file, placeholder) into a rectangle.
using ObjectDrawer = std::function<void(HDC dc, const Rect& r, uint32_t object_id, const InlineObject& object)>;

class GdiFonts {
 public:
  // `dc` measures; its resolution sizes the fonts.
  explicit GdiFonts(HDC dc);
  ~GdiFonts();
  GdiFonts(const GdiFonts&) = delete;
  GdiFonts& operator=(const GdiFonts&) = delete;

  struct Entry {
    HFONT font = nullptr;
    FontMetrics metrics;
    int32_t average = 0;  // average character width
    std::array<std::unique_ptr<std::array<int32_t, 256>>, 256> widths;
  };
  Entry& entry(const Font& font);
  HDC dc() const { return dc_; }
  int32_t dpi() const { return dpi_; }

 private:
  HDC dc_;
  int32_t dpi_;
  std::unordered_map<std::u16string, std::unique_ptr<Entry>> entries_;
};

class GdiMeasurer : public Measurer {
 public:
  GdiMeasurer(HDC dc, ObjectSizer sizer);
  FontMetrics metrics(const Font& font) override;
  void advances(const Font& font, std::u16string_view text, int32_t* out) override;
  Size object_size(uint32_t object_id, const InlineObject& object, int32_t column) override;
  int32_t dpi() const override { return fonts_.dpi(); }
  GdiFonts& fonts() { return fonts_; }

 private:
  GdiFonts fonts_;
  ObjectSizer sizer_;
};

class GdiCanvas : public Canvas {
 public:
  GdiCanvas(HDC dc, GdiFonts& fonts, ObjectDrawer drawer, uint32_t selection_colour);
  ~GdiCanvas();
  void fill(const Rect& r, uint32_t colour) override;
  void text(int32_t x, int32_t baseline, const Font& font, uint32_t colour, std::u16string_view text,
            const int32_t* advances) override;
  void object(const Rect& r, uint32_t object_id, const InlineObject& object, bool selected) override;

  // Where each embedded window's object was painted, in the canvas's
  // coordinates.
  std::map<uint32_t, Rect> windows;

 private:
  HDC dc_;
  GdiFonts& fonts_;
  ObjectDrawer drawer_;
  uint32_t selection_colour_;
  HGDIOBJ old_font_ = nullptr;
  int saved_ = 0;
};

// Fills a rectangle with a solid colour.
void fill_rect(HDC dc, const Rect& r, COLORREF colour);

}  // namespace ter
