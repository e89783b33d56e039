// Painting a bitmap button: background, split zone, face, label, border
// and focus rectangle, in that order.
#include <cstring>
#include <string>
#include <vector>

#include "base/button_internal.h"
#include "base/colour_tools.h"
#include "base/controls_internal.h"
#include "base/draw_tools.h"
#include "base/edge_lines.h"
#include "base/text_fit.h"
#include "base/win_handles.h"

namespace {

// Further '|' characters stay in the last line: "a|b|c|d|e" gives a, b, c and "d|e".
constexpr int MAX_LABEL_LINES = 4;
constexpr COLORREF SPLIT_HOT_GREEN = 0xC000;

// What one paint needs to know, gathered once in paint_button so that its steps agree with each
// other. The full client area is passed separately to the steps that cover the split zone too.
struct Look {
  RECT client;  // less the split zone
  bool hot, pressed, disabled;
  COLORREF face;
};

void pixel(HDC dc, int x, int y, COLORREF colour) { fill_solid_rect(dc, x, y, x + 1, y + 1, colour); }

// One-pixel lines around r: top and left in one colour, bottom and right
// in the other; rounded leaves the corner pixels alone.
void frame_lines(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right, bool rounded) {
  // Leaves out both ends of each line, so the four corner pixels keep the background.
  const int c = rounded ? 1 : 0;
  fill_solid_rect(dc, r.left + c, r.top, r.right - c, r.top + 1, top_left);
  fill_solid_rect(dc, r.left, r.top + c, r.left + 1, r.bottom - c, top_left);
  fill_solid_rect(dc, r.left + c, r.bottom - 1, r.right - c, r.bottom, bottom_right);
  fill_solid_rect(dc, r.right - 1, r.top + c, r.right, r.bottom - c, bottom_right);
}

RECT inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// A transparent button has its parent (or the grandparent, when the
// parent's class paints no background) paint the area under it, at most
// once per tick unless the button asked to be repainted.
void paint_under(HWND button, ButtonState& s) {
  const DWORD now = GetTickCount();
  // Without a request a second paint in the same tick stops here. Both fields are written before
  // RedrawWindow, which paints the parent before it returns, so a paint set off by it in the same
  // tick does not ask again.
  if (!s.repaint_requested && now == s.repaint_tick) return;
  s.repaint_requested = false;
  s.repaint_tick = now;
  HWND parent = GetParent(button);
  if (parent && !GetClassLongPtrA(parent, GCLP_HBRBACKGROUND) && GetParent(parent)) parent = GetParent(parent);
  if (!parent) return;
  RECT area;
  GetWindowRect(button, &area);
  // Turns the button's screen rectangle into client coordinates of whichever window paints, parent
  // or grandparent.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
  RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW);
}

void paint_background(HWND button, ButtonState& s, HDC dc, const RECT& client, const Look& look) {
  if (s.style & BBS_TRANSPARENT) {
    paint_under(button, s);
    return;
  }
  // Mode 2 always draws a gradient, mode 1 only while the button is hot or pressed, and other
  // modes stay flat.
  const bool gradient = s.back_mode == 2 || (s.back_mode == 1 && (look.hot || look.pressed));
  if (!gradient) {
    COLORREF face = look.face;
    if (look.hot) {
      // Brightens each channel by a twentieth and stops at 255: 200 becomes 210, while 250 would
      // be 262 and becomes 255.
      auto up = [](int c) { return c + c / 20 > 255 ? 255 : c + c / 20; };
      face = RGB(up(GetRValue(face)), up(GetGValue(face)), up(GetBValue(face)));
    }
    fill_solid_rect(dc, client.left, client.top, client.right, client.bottom, face);
    return;
  }
  const COLORREF dark = darken_colour(look.face, 10), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  // The gradient takes one half and plain dark the other, swapped when pressed. At a height of 20
  // the middle is 10: released, rows 0 to 10 run from light to dark and 11 to 19 are dark;
  // pressed, the dark half comes first and the gradient begins at row 9.
  const int middle = (client.top + client.bottom) / 2;
  if (!look.pressed) {
    const RECT top{client.left, client.top, client.right, middle + 1};
    fill_gradient_v(dc, &top, light, dark, 0);
    fill_solid_rect(dc, client.left, middle + 1, client.right, client.bottom, dark);
  } else {
    fill_solid_rect(dc, client.left, client.top, client.right, middle, dark);
    const RECT bottom{client.left, middle - 1, client.right, client.bottom};
    fill_gradient_v(dc, &bottom, dark, light, 0);
  }
  if ((s.style & BBS_ROUNDED) && !(s.style & BBS_THICK)) {
    // The rounded border skips the corners, so the gradient would show there; the face colour
    // makes them look cut off.
    pixel(dc, client.left, client.top, look.face);
    pixel(dc, client.right - 1, client.top, look.face);
    pixel(dc, client.left, client.bottom - 1, look.face);
    pixel(dc, client.right - 1, client.bottom - 1, look.face);
  }
}

void paint_split_zone(HWND button, const ButtonState& s, HDC dc, const RECT& client, const Look& look) {
  // A flat button shows its zone only while hot.
  if (!(s.style & BBS_SPLIT) || (!look.hot && (s.style & BBS_FLAT))) return;
  const int x = client.right - BUTTON_SPLIT_ZONE;
  if (s.style & BBS_FAINT_BORDER) {
    fill_solid_rect(dc, x, client.top + 3, x + 1, client.bottom - 3, lighten_colour(look.face, 7));
  } else {
    fill_solid_rect(dc, x, client.top + 3, x + 1, client.bottom - 3, GetSysColor(COLOR_BTNSHADOW));
    fill_solid_rect(dc, x + 1, client.top + 3, x + 2, client.bottom - 3, GetSysColor(COLOR_BTNHIGHLIGHT));
  }
  const COLORREF arrow = (s.hover & HOVER_SPLIT) ? SPLIT_HOT_GREEN : GetSysColor(COLOR_3DDKSHADOW);
  const int y = (client.top + client.bottom) / 2;
  for (int k = 0; k < 4; ++k) {
    // A triangle pointing down, 7, 5, 3 and 1 pixels wide. With the right edge at 100 the rows
    // begin at 91, 92, 93 and 94.
    const int left = client.right - 9 + k;
    fill_solid_rect(dc, left, y + k, left + 7 - 2 * k, y + k + 1, arrow);
  }
}

// Where a picture or label of the size goes along one axis of the face.
// zones: offset is a percentage of the extent taken from the start (from
// the end when negative); else a pixel offset.
int place(const ButtonState& s, int extent, int size, int offset, bool centre, bool odd_shift) {
  // In an extent of 200, an offset of 30 gives a zone of 60 at the start and -30 one at the end
  // from 140. A centred size of 20 then lands at 20 or 160, an uncentred one at 60 or 140.
  if (s.style & BBS_ZONES) {
    const int zone = (offset < 0 ? -offset : offset) * extent / 100;
    const int start = offset < 0 ? extent - zone : 0;
    if (centre) return start + (zone - size) / 2;
    return offset < 0 ? extent - zone : zone;
  }
  // odd_shift moves labels one pixel towards the start in an odd extent: size 10 in 25 gives 7,
  // then 6. The result is negative when the size exceeds the extent, so callers that mind must
  // limit it.
  if (centre) return (extent - size) / 2 - (odd_shift ? (extent & 1) : 0);
  return offset;
}

void paint_colour_swatch(const ButtonState& s, HDC dc, const RECT& face) {
  const RECT frame = inset(face, 3);
  // Nothing is drawn on a face of 6 pixels or less in either direction, where the inset would turn
  // the rectangle inside out.
  if (frame.right <= frame.left || frame.bottom <= frame.top) return;
  const bool rounded = (s.style & BBS_ROUNDED) && !(s.style & BBS_THICK);
  // Shadow above and white below, the reverse of a released button's border, makes the swatch look
  // sunken.
  frame_lines(dc, frame, GetSysColor(COLOR_BTNSHADOW), nearest_white(dc), rounded);
  const RECT swatch = inset(frame, 1);
  fill_solid_rect(dc, swatch.left, swatch.top, swatch.right, swatch.bottom, s.colour);
}

// Picks one image for the button's state. A normal bitmap handle rules out pictures; next comes a
// picture if one is wanted and found, then the bitmaps by handle or resource id.
void paint_bitmap_face(HWND button, ButtonState& s, HDC dc, const Look& look) {
  const int width = look.client.right - look.client.left, height = look.client.bottom - look.client.top;
  const int shift = look.pressed ? 1 : 0;
  auto position = [&](SIZE size) {
    int x = place(s, width, size.cx, s.bx, (s.style & BBS_PICTURE_HCENTRE) != 0, false) + shift;
    int y = place(s, height, size.cy, s.by, (s.style & BBS_PICTURE_VCENTRE) != 0, false) + shift;
    // An image larger than the face would get a negative start when centred, so it is held at the
    // left or top edge.
    return POINT{look.client.left + (x < 0 ? 0 : x), look.client.top + (y < 0 ? 0 : y)};
  };
  if (!s.normal_bitmap && button_pictures_wanted(s)) {
    if (FIBITMAP* picture = button_picture(s, look.disabled)) {
      const POINT at = position(button_picture_size(picture));
      draw_button_picture(dc, picture, at.x, at.y, look.hot && !look.disabled);
      return;
    }
  }
  HBITMAP bitmap = nullptr;
  bool loaded = false;
  if (look.disabled) {
    bitmap = s.disabled_bitmap;
    // A disabled button has no fallback to the normal bitmap: with neither handle nor resource its
    // face stays empty.
    if (!bitmap) bitmap = load_button_bitmap(s, s.disabled_bitmap_id, MISSING_HICOLOUR_DISABLED, dc), loaded = true;
  } else {
    // The hot face comes only from resources and is not tried when a normal handle is set, so the
    // button does not switch to an unrelated image.
    if (look.hot && !s.normal_bitmap && !(s.missing & MISSING_HOT)) {
      bitmap = load_button_bitmap(s, button_id_plus(s.bitmap_id, BUTTON_HOT_OFFSET), MISSING_HICOLOUR_HOT, dc);
      // Remembered so that later hot paints go straight to the normal face instead of searching
      // again.
      if (!bitmap) s.missing |= MISSING_HOT;
      loaded = bitmap != nullptr;
    }
    if (!bitmap) {
      bitmap = s.normal_bitmap;
      loaded = false;
      if (!bitmap) bitmap = load_button_bitmap(s, s.bitmap_id, MISSING_HICOLOUR_NORMAL, dc), loaded = true;
    }
  }
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
  const POINT at = position(SIZE{info.bmWidth, info.bmHeight});
  draw_transparent_bitmap(dc, at.x, at.y, 0, 0, bitmap, 0);
  // Only bitmaps loaded for this paint are deleted; the handles in the state are needed for the
  // next one.
  if (loaded) DeleteObject(bitmap);
}

// The label's lines, "&" marks kept for drawing.
std::vector<std::string> label_lines(const ButtonState& s) {
  std::vector<std::string> lines;
  std::string line;
  for (const char* p = s.label; *p; ++p) {
    // In a one-line label, or once three lines are complete, the bar is an ordinary character.
    if (*p == '|' && !(s.style & BBS_ONE_LINE) && static_cast<int>(lines.size()) < MAX_LABEL_LINES - 1) {
      lines.push_back(line);
      line.clear();
    } else {
      line += *p;
    }
  }
  lines.push_back(line);
  return lines;
}

// Gives the text as DrawText shows it, for measuring: "&Save && Exit" becomes "Save & Exit". A
// lone mark at the very end is kept.
std::string without_marks(const std::string& line) {
  std::string shown;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '&' && i + 1 < line.size()) ++i;
    shown += line[i];
  }
  return shown;
}

int text_width(HDC dc, const std::string& text) {
  SIZE size{};
  if (!text.empty()) GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

int measure(const char* text, int length, void* dc) {
  SIZE size{};
  if (length > 0) GetTextExtentPoint32A(static_cast<HDC>(dc), text, length, &size);
  return size.cx;
}

// GrayString calls this to draw the text at the origin of its own memory context. DrawText is used
// because GrayString's default output would show the "&" marks as characters.
BOOL CALLBACK draw_grey_line(HDC dc, LPARAM data, int length) {
  const char* text = reinterpret_cast<const char*>(data);
  RECT r{0, 0, 32767, 32767};
  DrawTextA(dc, text, length, &r, DT_SINGLELINE | DT_NOCLIP | DT_LEFT | DT_TOP);
  return TRUE;
}

// Draws the label line by line, placing the block vertically as a whole and each line horizontally
// by its own width. A label that serves as the tip is drawn only if BBS_LABEL_WITH_TIP is set as
// well.
void paint_label(HWND button, const ButtonState& s, HDC dc, const Look& look) {
  if ((s.style & (BBS_NO_LABEL | BBS_COLOUR)) || !s.label[0]) return;
  if ((s.style & BBS_TIP_IS_LABEL) && !(s.style & BBS_LABEL_WITH_TIP)) return;
  // Declared before the selection below, so it is destroyed after it; a font must not be deleted
  // while it is selected into a device context.
  GdiObject<HFONT> named;
  if (s.font_name[0] && s.font_height)
    named.reset(CreateFontA(s.font_height, 0, 0, 0, (s.font_style & 0x1) ? FW_BOLD : FW_NORMAL,
                            (s.font_style & 0x2) ? TRUE : FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, s.font_name));
  SelectedObject font(dc, named.get() ? named.get() : button_library().font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int line_height = metrics.tmHeight;
  const std::vector<std::string> lines = label_lines(s);
  const int width = look.client.right - look.client.left, height = look.client.bottom - look.client.top;
  const int shift = look.pressed ? 1 : 0;
  const int total = line_height * static_cast<int>(lines.size());
  const int top = place(s, height, total, s.cy, (s.style & BBS_LABEL_VCENTRE) != 0, true) + shift;
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  const COLORREF old_text = SetTextColor(dc, look.disabled ? grey : GetSysColor(COLOR_BTNTEXT));
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    const int line_width = text_width(dc, without_marks(line));
    int x = place(s, width, line_width, s.cx, (s.style & BBS_LABEL_HCENTRE) != 0, true);
    bool cut = !(s.style & BBS_ZONES) && lines.size() == 1;
    // Centred text wider than the face would begin left of the margin. With width 100, margin 10
    // and a 150-pixel line, centring gives -25, so x becomes 10, the room is 90 and the line is
    // shortened.
    if (!(s.style & BBS_ZONES) && x < s.cx) x = s.cx, cut = true;
    const int room = width - x;
    // Very short texts and rooms under 10 pixels are left uncut and may run past the face, as
    // DrawText does not clip here.
    if (cut && line_width > room && line.size() >= 4 && room >= 10) {
      std::vector<char> fitted(line.size() + 4);
      fit_text_end_with(fitted.data(), fitted.size(), line.c_str(), room, TextMeasure{measure, dc});
      line = fitted.data();
    }
    const int y = look.client.top + top + static_cast<int>(i) * line_height;
    x += look.client.left + shift;
    // The system reports 0 for the grey text colour when the display has no solid grey; drawn as a
    // plain colour the text would look black, so GrayString dims it instead.
    if (look.disabled && grey == 0) {
      GrayStringA(dc, nullptr, draw_grey_line, reinterpret_cast<LPARAM>(line.c_str()), static_cast<int>(line.size()), x,
                  y, 0, 0);
    } else {
      RECT r{x, y, look.client.right, y + line_height};
      DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &r, DT_SINGLELINE | DT_NOCLIP | DT_LEFT | DT_TOP);
    }
  }
  // The context came from the caller and gets its text settings back for the steps that follow.
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_text);
}

void paint_border(const ButtonState& s, HDC dc, const RECT& client, const Look& look) {
  if (s.style & BBS_INERT) return;
  const bool rounded = (s.style & BBS_ROUNDED) && !(s.style & BBS_THICK);
  const COLORREF white = nearest_white(dc), shadow = GetSysColor(COLOR_BTNSHADOW);
  if (!(s.style & BBS_FLAT) || look.hot || look.pressed) {
    // Light from the upper left makes a button look raised; swapping the two colours makes it look
    // pressed in.
    const COLORREF top_left = look.pressed ? shadow : white, bottom_right = look.pressed ? white : shadow;
    // A thick border is two lines deep and always has square corners, even if BBS_ROUNDED is set.
    if (s.style & BBS_THICK) {
      const COLORREF outer = look.pressed ? shadow : nearest_black(dc);
      frame_lines(dc, client, outer, outer, false);
      frame_lines(dc, inset(client, 1), top_left, bottom_right, false);
    } else {
      frame_lines(dc, client, top_left, bottom_right, rounded);
    }
  } else if (s.style & BBS_FAINT_BORDER) {
    const COLORREF faint = lighten_colour(look.face, 7);
    frame_lines(dc, client, faint, faint, rounded);
  }
}

}  // namespace

RECT button_face_rect(HWND button, const ButtonState& s) {
  RECT r;
  GetClientRect(button, &r);
  // A button no wider than the zone gets an empty face instead of a negative width.
  if (s.style & BBS_SPLIT) r.right = r.right > BUTTON_SPLIT_ZONE ? r.right - BUTTON_SPLIT_ZONE : 0;
  return r;
}

bool over_split_zone(HWND button, const ButtonState& s, POINT p) {
  if (!(s.style & BBS_SPLIT)) return false;
  RECT client;
  GetClientRect(button, &client);
  // The zone is the last 12 pixels: in a client area 100 wide, x from 88 to 99.
  return PtInRect(&client, p) && p.x >= client.right - BUTTON_SPLIT_ZONE;
}

// The callers here delete the bitmap they get, so a loader set in place of LoadBitmap has to
// return a fresh handle each time.
HBITMAP load_button_bitmap(ButtonState& s, int32_t id, uint32_t hicolour_missing, HDC dc) {
  auto load = [&](int32_t i) -> HBITMAP {
    // Resource ids are 16 bits wide and 0 means no bitmap; a larger number would be cut down to
    // some other resource's id.
    if (i <= 0 || i > 0xFFFF) return nullptr;
    const ButtonBitmapLoader loader = button_library().loader;
    return loader ? loader(i, 0) : LoadBitmapA(s.module, MAKEINTRESOURCEA(i));
  };
  if (GetDeviceCaps(dc, BITSPIXEL) > 8 && !(s.missing & hicolour_missing)) {
    if (HBITMAP bitmap = load(button_id_plus(id, BUTTON_HICOLOUR_OFFSET))) return bitmap;
    // Recorded per variant, so later paints go directly to the plain id. At 8 bits per pixel or
    // less the variant is skipped without being marked as missing.
    s.missing |= hicolour_missing;
  }
  return load(id);
}

void paint_button(HWND button, ButtonState& s, HDC dc) {
  RECT client;
  GetClientRect(button, &client);
  // The face excludes the split zone, while background, border and focus rectangle use the full
  // client area.
  Look look{button_face_rect(button, s), s.hot, (s.style & BBS_PRESSED) != 0, IsWindowEnabled(button) == FALSE,
            GetSysColor(COLOR_BTNFACE)};
  // Each step draws over the one before, so the order matters: the border, for example, has to
  // come after the background that fills its pixels.
  paint_background(button, s, dc, client, look);
  paint_split_zone(button, s, dc, client, look);
  if (s.style & BBS_COLOUR) paint_colour_swatch(s, dc, look.client);
  else paint_bitmap_face(button, s, dc, look);
  paint_label(button, s, dc, look);
  paint_border(s, dc, client, look);
  if ((s.style & BBS_FOCUSED) && !(s.style & BBS_INERT)) {
    // Keeps the focus rectangle inside the border, which is two pixels deep when thick and one
    // otherwise.
    const RECT focus = inset(client, (s.style & BBS_THICK) ? 2 : 1);
    DrawFocusRect(dc, &focus);
  }
}
