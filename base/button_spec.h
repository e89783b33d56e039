// The bitmap button's specification string: the window text at creation,
// comma-separated fields "label,style,cx,cy,bitmap,disabled bitmap,bx,by,
// tooltip id,font name,font height,font style", every one optional from
// the end.
#pragma once

#include <cstddef>
#include <cstdint>

// Button style bits.
enum : uint32_t {
  BBS_THICK = 0x1,    // double border; focus rectangle inset by 2
  BBS_PRESSED = 0x2,  // pressed or checked (state)
  BBS_LABEL_HCENTRE = 0x4,
  BBS_LABEL_VCENTRE = 0x8,
  BBS_TRANSPARENT = 0x10,   // the parent paints behind the button
  BBS_TIP_IS_LABEL = 0x20,  // the label is the tooltip and is not drawn
  BBS_PICTURE_HCENTRE = 0x40,
  BBS_PICTURE_VCENTRE = 0x80,
  BBS_ZONES = 0x100,    // cx, cy, bx, by are percentages
  BBS_FOCUSED = 0x200,  // (state)
  BBS_INERT = 0x400,    // no press, no border, no focus rectangle
  BBS_FLAT = 0x800,     // border only while hot or pressed
  BBS_NO_LABEL = 0x1000,
  BBS_NO_TIP = 0x2000,
  BBS_TOGGLE = 0x4000,
  BBS_COLOUR = 0x8000,       // the face is a swatch of the button colour
  BBS_HOT_ALWAYS = 0x10000,  // hot tracking also while not active or foreground
  BBS_ONE_LINE = 0x20000,    // '|' is no line break
  BBS_LABEL_WITH_TIP = 0x40000,
  BBS_ROUNDED = 0x80000,
  BBS_FAINT_BORDER = 0x100000,
  BBS_BACK_MODE1 = 0x200000,
  BBS_SPLIT = 0x400000,      // 12-pixel drop-down zone at the right
  BBS_PICTURES = 0x800000,   // picture faces from files
  BBS_AS_GIVEN = 0x1000000,  // without it a given style gets BBS_DEFAULT_ADDED
};
constexpr uint32_t BBS_DEFAULT_ADDED = BBS_ROUNDED | BBS_FAINT_BORDER;
constexpr uint32_t BBS_DEFAULT_STYLE = BBS_LABEL_HCENTRE | BBS_LABEL_VCENTRE;  // no style field

constexpr int BUTTON_SPEC_MAX = 127;   // characters of the specification read
constexpr int BUTTON_LABEL_SIZE = 80;  // label buffer, NUL included
constexpr int BUTTON_FONT_NAME_SIZE = 40;
constexpr int BUTTON_DEFAULT_FONT_HEIGHT = 12;
constexpr int BUTTON_DISABLED_OFFSET = 3000;  // default disabled bitmap id = bitmap id + this
constexpr int BUTTON_HOT_OFFSET = 6000;
constexpr int BUTTON_HICOLOUR_OFFSET = 10000;

// A bitmap id plus one of the offsets, held to 32 bits.
inline int32_t button_id_plus(int32_t id, int32_t offset) {
  const int64_t sum = static_cast<int64_t>(id) + offset;
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

struct ButtonSpec {
  char label[BUTTON_LABEL_SIZE];
  uint32_t style;
  int32_t cx, cy;
  int32_t bitmap_id, disabled_bitmap_id;
  int32_t bx, by;
  int32_t tip_id;
  char font_name[BUTTON_FONT_NAME_SIZE];
  uint8_t font_height;
  uint32_t font_style;  // bit 0 bold, bit 1 italic
};

// Fills spec from the text (at most BUTTON_SPEC_MAX characters are read;
// longer labels and font names are cut). A NULL text gives the defaults.
void parse_button_spec(const char* text, ButtonSpec* spec);
