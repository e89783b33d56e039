/*
 * Turns a control's document into pixels in its window: picks the column's width, keeps the scroll
 * position, paints through an off-screen bitmap and moves embedded child windows to where their
 * objects were painted. The layout and the editor are handed out by accessors that first refresh
 * the geometry, and that refresh drops cached pictures and scrolling when the document's
 * generation has changed. Measuring calls back into the view for the size of inline objects, so
 * the picture caches feed the layout and a change to them has to invalidate it.
 */
#include "platform/ter32/ter32/view.h"

#include "platform/ter32/ter32/control.h"

#include <algorithm>

namespace ter {

// The members build on one another in the order the class declares them: the measurer needs the
// DC, the layout needs the measurer and the editor needs the layout. The measurer's callback
// captures this, so the view must stay at one address.
View::View(Control& control)
    : c_(control),
      measure_dc_(CreateCompatibleDC(nullptr)),
      measurer_(measure_dc_, [this](uint32_t id, const InlineObject& o, int32_t column,
                                    int32_t dpi) { return object_size(id, o, column, dpi); }),
      layout_(control.doc, measurer_),
      editor_(control.doc, layout_, control.current_font),
      generation_(control.doc.generation()) {
  c_.doc.set_observer(&layout_);
}

View::~View() {
  // Detached before layout_ is destroyed, or the document would keep pointing at a dead observer.
  c_.doc.set_observer(nullptr);
  DeleteDC(measure_dc_);
}

void View::follow_document() {
  // A new document: its pictures, requests and scroll position are new.
  if (c_.doc.generation() == generation_) return;
  generation_ = c_.doc.generation();
  decoded_.clear();
  shown_.clear();
  object_files_.clear();
  asked_pictures.clear();
  asked_objects.clear();
  scroll_x_ = scroll_y_ = 0;
  hovered_link = 0;
}

// Picks the column by precedence: an explicit wrap width, then plain text's width in characters,
// then the page's column, else the window less its insets. Only the page case moves the column
// sideways. At 96 dpi a page of 12240 twips with margins of 1800 gives 8640 twips, or 576 pixels;
// with 1000 pixels of room it starts at (1000 - 816) / 2 + 120 = 212.
void View::update_geometry() {
  follow_document();
  RECT client{};
  GetClientRect(c_.hwnd, &client);
  int32_t room = std::max<int32_t>(client.right - 2 * kInset, 1);
  int32_t dpi = measurer_.dpi();
  int32_t width = room, x = 0;
  if (c_.wrap_width > 0) {
    width = twips_to_pixels(c_.wrap_width, dpi);
  } else if (c_.creation.plain_text && c_.text_width > 0) {
    // Plain mode counts the width in characters of the default font.
    int64_t average = measurer_.fonts().entry(c_.doc.font(c_.default_font)).average;
    width = static_cast<int32_t>(std::min<int64_t>(average * c_.text_width, kMaxExtent));
  } else if (!c_.creation.fit_window && c_.margins_set) {
    // The page's column, the page centred in the window.
    int64_t column = int64_t(c_.page_width) - c_.margin_left - c_.margin_right;
    // Margins that use up the page still leave a column of 1440 twips, one inch.
    width = std::max(twips_to_pixels(std::max<int64_t>(column, 1440), dpi), 1);
    int32_t page = twips_to_pixels(c_.page_width, dpi);
    // A window narrower than the page can make the sum negative, and the column then starts at the
    // inset: 500 pixels of room give -158 + 120, raised to 0.
    x = std::max(0, (room - page) / 2 + twips_to_pixels(c_.margin_left, dpi));
  }
  column_x_ = x;
  layout_.set_empty_font(c_.default_font);
  layout_.set_width(std::max(width, 1));
}

Layout& View::layout() {
  update_geometry();
  return layout_;
}

Editor& View::editor() {
  update_geometry();
  // Copied again on each call, so a change of the control's flag reaches the editor the next time
  // it is fetched here.
  editor_.read_only = c_.read_only;
  return editor_;
}

POINT View::origin() {
  update_geometry();
  return POINT{kInset + column_x_ - scroll_x_, kInset - scroll_y_};
}

POINT View::to_layout(int x, int y) {
  POINT o = origin();
  return POINT{x - o.x, y - o.y};
}

int32_t View::page_height() {
  RECT client{};
  GetClientRect(c_.hwnd, &client);
  return std::max<int32_t>(client.bottom - 2 * kInset, 1);
}

void View::update_scroll_bar() {
  if (!(GetWindowLongW(c_.hwnd, GWL_STYLE) & WS_VSCROLL)) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = layout().height() + 2 * kInset;
  RECT client{};
  GetClientRect(c_.hwnd, &client);
  info.nPage = static_cast<UINT>(std::max<LONG>(client.bottom, 0));
  info.nPos = scroll_y_;
  SetScrollInfo(c_.hwnd, SB_VERT, &info, TRUE);
}

// Clamps both offsets to the content: text 1000 pixels high in a client area of 300 scrolls to at
// most 1000 + 4 - 300 = 704, and text that fits stays at 0. An unchanged position returns before
// any repaint or scroll bar update.
void View::scroll_to(int32_t x, int32_t y) {
  RECT client{};
  GetClientRect(c_.hwnd, &client);
  Layout& l = layout();
  int32_t max_y = std::max<int32_t>(l.height() + 2 * kInset - client.bottom, 0);
  int32_t max_x = std::max<int32_t>(column_x_ + l.content_width() + 2 * kInset - client.right, 0);
  x = std::clamp(x, 0, max_x);
  y = std::clamp(y, 0, max_y);
  if (x == scroll_x_ && y == scroll_y_) return;
  scroll_x_ = x;
  scroll_y_ = y;
  // No erasing is asked for, because paint fills the clip with the background itself.
  InvalidateRect(c_.hwnd, nullptr, FALSE);
  update_scroll_bar();
}

void View::scroll_by_lines(int32_t lines) {
  FontMetrics m = measurer_.metrics(c_.doc.font(c_.default_font));
  scroll_to(scroll_x_, scroll_y_ + lines * std::max(m.ascent + m.descent, 1));
}

// Scrolls by the least that brings the caret into view. With 300 visible pixels and no scrolling
// yet, a caret from 380 to 396 gives y = 396 - 300 = 96.
void View::ensure_caret_visible() {
  Layout& l = layout();
  Rect caret = l.caret(c_.doc.caret);
  RECT client{};
  GetClientRect(c_.hwnd, &client);
  int32_t high = std::max<int32_t>(client.bottom - 2 * kInset, 1);
  int32_t wide = std::max<int32_t>(client.right - 2 * kInset, 1);
  int32_t y = scroll_y_, x = scroll_x_;
  if (caret.top < y) y = caret.top;
  else if (caret.bottom > y + high) y = caret.bottom - high;
  int32_t left = column_x_ + caret.left;
  if (left < x) x = left;
  else if (left + 1 > x + wide) x = left + 1 - wide;
  scroll_to(x, y);
}

void View::paint(HDC target, const RECT& clip) {
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  Layout& l = layout();
  POINT o = origin();
  RECT client{};
  GetClientRect(c_.hwnd, &client);
  // Painted off-screen, then copied: no flicker while typing.
  int w = clip.right - clip.left, h = clip.bottom - clip.top;
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, w, h);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  // The bitmap covers just the clip; the shifted origin lets all the drawing below use client
  // coordinates.
  SetViewportOrgEx(dc, -clip.left, -clip.top, nullptr);
  Rect area{clip.left, clip.top, clip.right, clip.bottom};
  fill_rect(dc, area, c_.background);
  if (std::shared_ptr<const Decoded> back =
          c_.doc.background_picture ? picture_of(c_.doc.background_picture) : nullptr) {
    // The background picture tiles the document and scrolls with it.
    int32_t tile_w = back->width, tile_h = back->height;
    auto first_tile = [](int32_t base, int32_t edge, int32_t tile) {
      // Division truncates towards zero, so a negative remainder needs one more step back. With
      // base 100, edge 0 and tiles of 30, -100 / 30 gives -3, the correction makes it -4, and the
      // first tile starts at -20, left of the edge.
      int32_t steps = (edge - base) / tile - ((edge - base) % tile < 0 ? 1 : 0);
      return base + steps * tile;
    };
    int32_t first_x = first_tile(o.x - kInset, clip.left, tile_w);
    int32_t first_y = first_tile(o.y - kInset, clip.top, tile_h);
    for (int32_t y = first_y; y < clip.bottom; y += tile_h)
      for (int32_t x = first_x; x < clip.right; x += tile_w)
        draw_decoded(dc, Rect{x, y, x + tile_w, y + tile_h}, *back);
  }
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  PaintStyle style;
  // The anchor may lie after the caret, so the two are put in order, each clamped to the text
  // first.
  style.selection_from = std::min(c_.doc.clamp(c_.doc.anchor), c_.doc.clamp(c_.doc.caret));
  style.selection_to = std::max(c_.doc.clamp(c_.doc.anchor), c_.doc.clamp(c_.doc.caret));
  style.text_colour = c_.text_colour;
  style.selection_back = highlight;
  style.selection_text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  style.rule_colour = GetSysColor(COLOR_BTNSHADOW);
  std::map<uint32_t, Rect> windows;
  {
    GdiCanvas canvas(
        dc, measurer_.fonts(),
        [this](HDC d, const Rect& r, uint32_t id, const InlineObject& object) { draw_object(d, r, id, object); },
        highlight);
    ter::paint(l, c_.doc, canvas, o.x, o.y, area, style);
    // Taken out before the canvas goes away; place_windows needs them after the bitmap has been
    // copied to the target.
    windows = std::move(canvas.windows);
  }
  if (focused) {
    Rect caret = l.caret(c_.doc.caret);
    fill_rect(dc, Rect{o.x + caret.left, o.y + caret.top, o.x + caret.left + 1, o.y + caret.bottom}, c_.text_colour);
  }
  BitBlt(target, clip.left, clip.top, w, h, dc, clip.left, clip.top, SRCCOPY);
  // GDI does not delete a bitmap that is selected into a DC, so the old one goes back first.
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // An object missing from a partial repaint may just lie outside the clip. Only a repaint of the
  // whole client area shows that it is out of sight.
  bool whole = clip.left <= 0 && clip.top <= 0 && clip.right >= client.right && clip.bottom >= client.bottom;
  place_windows(windows, whole);
}

// Moves each child window to its object's painted rectangle, if it is not there already. After a
// whole repaint, children with no rectangle are parked at -32000 with their size kept; the -30000
// test keeps parked ones from being moved again.
void View::place_windows(const std::map<uint32_t, Rect>& painted, bool whole) {
  for (const auto& [object, child] : c_.windows) {
    if (!IsWindow(child)) continue;
    auto at = painted.find(object);
    RECT now{};
    GetWindowRect(child, &now);
    // Maps the RECT as two points from screen to client coordinates, the ones the painted
    // rectangles use.
    MapWindowPoints(nullptr, c_.hwnd, reinterpret_cast<POINT*>(&now), 2);
    if (at != painted.end()) {
      const Rect& r = at->second;
      if (now.left != r.left || now.top != r.top || now.right - now.left != r.width() ||
          now.bottom - now.top != r.height())
        SetWindowPos(child, nullptr, r.left, r.top, r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (whole && now.top > -30000) {
      // Scrolled out of sight.
      SetWindowPos(child, nullptr, -32000, -32000, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    }
  }
}

std::shared_ptr<const Decoded> View::picture_of(uint32_t picture) {
  follow_document();
  if (auto shown = shown_.find(picture); shown != shown_.end()) return shown->second;
  // The null entry goes in before decoding, so a picture without bytes is not looked up again
  // until the cache is cleared. Pictures set by show_picture were already preferred above.
  auto [at, added] = decoded_.try_emplace(picture);
  if (added) {
    const Picture* p = c_.doc.picture(picture);
    if (p && !p->data.empty())
      at->second = decode_picture(p->data, p->format.empty() ? sniff_picture(p->data) : p->format);
  }
  return at->second;
}

Size View::object_size(uint32_t object_id, const InlineObject& object, int32_t column, int32_t dpi) {
  // Picture pixels count as 96 to the inch: at 144 dpi a width of 200 becomes 300.
  auto natural = [&](const Decoded* d) { return Size{MulDiv(d->width, dpi, 96), MulDiv(d->height, dpi, 96)}; };
  // For example, a width of 1440 twips with no height, on a picture of 200 by 100 at 96 dpi, gives
  // 96 by 100 * 96 / 200 = 48.
  auto sized = [&](int32_t w, int32_t h, Size fallback) {
    if (w > 0 && h > 0) return Size{twips_to_pixels(w, dpi), twips_to_pixels(h, dpi)};
    // One side given: the other keeps the picture's proportions.
    if (w > 0 && fallback.width > 0)
      return Size{twips_to_pixels(w, dpi),
                  int32_t(int64_t(fallback.height) * twips_to_pixels(w, dpi) / fallback.width)};
    if (h > 0 && fallback.height > 0)
      return Size{int32_t(int64_t(fallback.width) * twips_to_pixels(h, dpi) / fallback.height),
                  twips_to_pixels(h, dpi)};
    return fallback;
  };
  switch (object.kind) {
    case ObjectKind::rule: return Size{column, std::clamp(object.c, 1, 100) + 6};
    case ObjectKind::control: return sized(object.width, object.height, Size{});
    case ObjectKind::object_file: {
      auto at = object_files_.find(object_id);
      return at != object_files_.end() && at->second ? natural(at->second.get()) : Size{};
    }
    case ObjectKind::picture: {
      const Picture* p = c_.doc.picture(object.picture);
      std::shared_ptr<const Decoded> d = picture_of(object.picture);
      Size base = d ? natural(d.get()) : Size{};
      return sized(p ? p->width : 0, p ? p->height : 0, base);
    }
  }
  return Size{};
}

void View::draw_object(HDC dc, const Rect& r, uint32_t object_id, const InlineObject& object) {
  std::shared_ptr<const Decoded> d;
  if (object.kind == ObjectKind::picture) d = picture_of(object.picture);
  else if (object.kind == ObjectKind::object_file) {
    auto at = object_files_.find(object_id);
    if (at != object_files_.end()) d = at->second;
  }
  if (d) {
    draw_decoded(dc, r, *d);
    return;
  }
  // A picture nobody supplied keeps its box.
  COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
  for (Rect edge : {Rect{r.left, r.top, r.right, r.top + 1}, Rect{r.left, r.bottom - 1, r.right, r.bottom},
                    Rect{r.left, r.top, r.left + 1, r.bottom}, Rect{r.right - 1, r.top, r.right, r.bottom}})
    fill_rect(dc, edge, frame);
}

// The generation is checked before storing; otherwise the next geometry refresh after a document
// change would throw the new picture away. The layout is invalidated because the object's size may
// now differ.
void View::show_picture(uint32_t picture, std::shared_ptr<const Decoded> decoded) {
  follow_document();
  shown_[picture] = std::move(decoded);
  layout_.invalidate();
}

void View::show_object_file(uint32_t object, std::shared_ptr<const Decoded> decoded) {
  follow_document();
  object_files_[object] = std::move(decoded);
  layout_.invalidate();
}

// Clears only decoded_, since the pictures in shown_ and object_files_ were handed in and do not
// come from the document's bytes.
void View::pictures_changed() {
  decoded_.clear();
  layout_.invalidate();
}

}  // namespace ter
