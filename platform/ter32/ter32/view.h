// The control's window side: the layout at the window's width (or the
// wrap width, or the page's column), painting with selection and caret,
// scrolling, the pictures it shows, and where embedded windows go.
#pragma once

#include "platform/ter32/layout/editor.h"
#include "platform/ter32/ter32/gdi_device.h"
#include "platform/ter32/ter32/pictures.h"

#include <windows.h>

#include <map>
#include <memory>
#include <set>

namespace ter {

struct Control;

class View {
 public:
  // Pixels between the window's edge and the text.
  static constexpr int32_t kInset = 2;

  explicit View(Control& control);
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The layout at the window's current geometry.
  Layout& layout();
  Editor& editor();
  GdiMeasurer& measurer() { return measurer_; }
  // Client coordinates of the document's top left.
  POINT origin();
  // A client point in layout coordinates.
  POINT to_layout(int x, int y);

  void paint(HDC dc, const RECT& clip);
  void scroll_to(int32_t x, int32_t y);
  void scroll_by_lines(int32_t lines);
  void ensure_caret_visible();
  void update_scroll_bar();
  int32_t scroll_y() const { return scroll_y_; }
  int32_t page_height();

  // Pictures: what an object shows and how big. Pictures the document
  // holds bytes of decode from them; others show what a parent's answer
  // named, kept here and never in the document.
  Size object_size(uint32_t object_id, const InlineObject& object, int32_t column, int32_t dpi);
  void draw_object(HDC dc, const Rect& r, uint32_t object_id, const InlineObject& object);
  void show_picture(uint32_t picture, std::shared_ptr<const Decoded> decoded);
  void show_object_file(uint32_t object, std::shared_ptr<const Decoded> decoded);
  // Forgets decoded pictures (the document's bytes changed).
  void pictures_changed();
  // Pictures and objects the parent was asked for, by the document's
  // generation they belong to.
  std::set<uint32_t> asked_pictures, asked_objects;

  // Forgets what belonged to a document that was replaced.
  void follow_document();

  bool focused = false;
  bool dragging = false;
  uint32_t hovered_link = 0;

 private:
  void update_geometry();
  std::shared_ptr<const Decoded> picture_of(uint32_t picture);
  void place_windows(const std::map<uint32_t, Rect>& painted, bool whole);

  Control& c_;
  HDC measure_dc_;
  GdiMeasurer measurer_;
  Layout layout_;
  Editor editor_;
  uint32_t generation_ = 0;
  int32_t column_x_ = 0;  // the column's left from the inset
  int32_t scroll_x_ = 0, scroll_y_ = 0;
  std::map<uint32_t, std::shared_ptr<const Decoded>> decoded_, shown_, object_files_;
};

}  // namespace ter
