// The bitmap button's state and the library-wide state its buttons and
// the fly-by tip share (one pointer, one tip, one clock per module copy).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/bitmap_button.h"
#include "base/freeimage_types.h"

// ButtonState::missing bits: variants known not to exist.
constexpr uint32_t MISSING_HICOLOUR_NORMAL = 0x1;
constexpr uint32_t MISSING_HOT = 0x2;
constexpr uint32_t MISSING_HICOLOUR_HOT = 0x4;
constexpr uint32_t MISSING_HICOLOUR_DISABLED = 0x8;

constexpr uint32_t HOVER_SPLIT = 0x1;  // ButtonState::hover: the pointer is over the split zone

// What the specification string sets, then what the button keeps besides.
struct ButtonState : ButtonSpec {
  ButtonState() : ButtonSpec{} {}
  HBITMAP normal_bitmap = nullptr, disabled_bitmap = nullptr;
  HINSTANCE module = nullptr;
  bool caller_owns_bitmaps = false;
  COLORREF colour = 0;
  uint32_t missing = 0;
  LPARAM user1 = 0, user2 = 0;
  int32_t back_mode = 1;
  uint32_t hover = 0;
  bool hot = false;
  FIBITMAP* normal_picture = nullptr;
  FIBITMAP* disabled_picture = nullptr;
  bool normal_picture_tried = false;  // each is looked for once
  bool disabled_picture_tried = false;
  std::string picture_path;  // own picture file, empty for none
  bool repaint_requested = false;
  DWORD repaint_tick = 0;  // a transparent button asks its parent once per tick
};

struct ButtonLibrary {
  HFONT font = nullptr;
  bool own_font = false;
  std::string image_folder;
  int tip_mode = 0;
  HWND tip = nullptr;
  HWND hot_button = nullptr;    // holds the mouse capture
  HWND last_clicked = nullptr;  // not hot again until another button was
  DWORD left_tick = 0;
  bool left_once = false;
  HINSTANCE pending_module = nullptr;  // for the button being created
  ButtonBitmapLoader loader = nullptr;
  ButtonTipClock clock{};
};
ButtonLibrary& button_library();

ButtonState* button_state(HWND button);
void apply_button_spec(ButtonState& s, const char* spec);

// Painting (base/button_paint.cpp).
void paint_button(HWND button, ButtonState& s, HDC dc);
// The face's bitmap by resource id: the high-colour variant (id + 10000)
// first above 8 bits per pixel unless missing says it is not there.
HBITMAP load_button_bitmap(ButtonState& s, int32_t id, uint32_t hicolour_missing, HDC dc);
// Client area less the split zone.
RECT button_face_rect(HWND button, const ButtonState& s);
// Where the split zone starts (client x).
bool over_split_zone(HWND button, const ButtonState& s, POINT p);

// The fly-by tip (base/flyby_tip.cpp).
int register_flyby_class(HINSTANCE module);
void show_button_tip(HWND button, ButtonState& s);
void hide_button_tip();

// Picture faces through the picture library (base/button_pictures.cpp),
// tried only with BBS_PICTURES, an image folder or an own picture path.
bool button_pictures_wanted(const ButtonState& s);
// The normal or disabled picture, loaded (or made) once and kept; NULL
// when there is none.
FIBITMAP* button_picture(ButtonState& s, bool disabled);
SIZE button_picture_size(FIBITMAP* picture);
// Alpha-blended at (x, y); hot draws a brightened copy.
void draw_button_picture(HDC dc, FIBITMAP* picture, int x, int y, bool hot);
void free_button_pictures(ButtonState& s);
