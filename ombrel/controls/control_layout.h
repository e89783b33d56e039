// The arithmetic of Ombrel's own controls, free of the window system: where
// a tooltip goes, which theme state a button shows, the rectangles of check
// glyphs, captions and label texts, the spin edit's range rules and the
// strokes of the classic size grip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace OmbrelControls {

struct TRectI {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const TRectI&) const = default;
};

struct TPointI {
  int x = 0, y = 0;
  bool operator==(const TPointI&) const = default;
};

// ---- tooltip

enum class TCenterToolTip { cttNot, cttTrack, cttSubMouse, cttInParent, cttSubParent, cttInToolRect, cttSubToolRect };

struct TTipPlacement {
  TRectI work_area;
  TRectI window;                        // the position and size the system proposes
  int text_width = 0, text_height = 0;  // the measured content; width <= 0 keeps the size
  int margin = 0;
  bool fixed_pos = false;
  TCenterToolTip center = TCenterToolTip::cttNot;
  bool keep_position = false;
  TPointI current;  // the window's present top-left (kept position)
  TPointI mouse;
  TRectI parent_window;          // screen coordinates
  TRectI tool_area;              // the tool rectangle on the screen
  TPointI parent_client_origin;  // on the screen
};

using TTipOriginHandler = std::function<void(TPointI& top_left)>;

// The window rectangle of a tip about to show.
TRectI PlaceToolTip(const TTipPlacement& p, const TTipOriginHandler& on_origin = {});

// DrawText flags of the plain tip styles.
enum class TToolTipStyle { ttsLiteralPrefix, ttsCenterText, ttsUnderscore, ttsRichText };
uint32_t ToolTipDrawStyle(TToolTipStyle style, bool word_break);
// The rich tip's wrapping width in pixels: MaxWidth when positive, else the
// parent's client width, less the margins and the frame.
int RichWrapWidth(int max_width, int parent_client_width, int margin);

// ---- flat button

enum class TToolBarStyle { tbsNone, tbsPushButton, tbsToolbarButton };

struct TFlatButtonState {
  bool disabled = false, pressed = false, hot = false, focused = false, is_default = false, down = false;
};

// The state number of part 1 of "BUTTON" (tbsNone) or "TOOLBAR".
int FlatButtonThemeState(TToolBarStyle style, const TFlatButtonState& s);
// A disabled single glyph's pixel (0x00RRGGBB) in grey.
uint32_t GreyGlyphPixel(uint32_t rgb);
// Exactly "&" and one character other than "&": the caption only carries an accelerator.
bool IsShortCutOnly(const std::u16string& caption);

// ---- owner-drawn check and radio buttons

enum class TLeftRight { taLeftJustify, taRightJustify };
enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// The glyph, centred vertically at the right edge (caption left of it,
// taLeftJustify) or the left edge.
TRectI CheckGlyphRect(const TRectI& client, int glyph_width, int glyph_height, TLeftRight alignment);
// The caption's area beside the glyph, shrunk by 4, as high as a "W" of the
// font and centred vertically, then 1 pixel up.
TRectI CheckCaptionRect(const TRectI& client, int glyph_width, TLeftRight alignment, int letter_height);
// The focus frame: the caption's text extent at the area's left, grown by 2.
TRectI CheckFocusRect(const TRectI& caption, int text_width, int text_height);
int CheckMinimumWidth(int glyph_width, bool has_caption, int focus_width);
// CBS_* state of the check-box part.
int CheckBoxThemeState(TCheckBoxState state, bool disabled, bool pressed, bool hot);
// unchecked -> grayed -> checked -> unchecked
TCheckBoxState NextGrayedState(TCheckBoxState state);
// The classic check mark's nine points, relative to the box.
const std::vector<TPointI>& CheckMarkPoints();

// ---- hot label

enum class THorzAlign { left, right, center };
enum class TVertAlign { top, bottom, center };

// Where a label's text lies in its client area.
TRectI HotLabelTextRect(int width, int height, int text_width, int text_height, THorzAlign h, TVertAlign v);
// A margin is taken (as its absolute value) only below half the width.
bool HotLabelAcceptsMargin(int margin, int width);
// A centred label refuses a width whose half is below its margin.
bool HotLabelAcceptsWidth(int width, int margin, bool centred);

// ---- spin edit

// Characters of the longer of the two bounds in decimal, minus sign included.
int SpinMaxLength(int min_value, int max_value);

struct TSpinChange {
  int position = 0;
  bool beep = false;
  std::u16string text;  // the text rewritten from the position
};
// The text parsed as an integer and brought into the range; a text that is
// no integer keeps the position. Either correction beeps.
TSpinChange SpinTextChanged(const std::u16string& text, int position, int min_value, int max_value);

struct TDigitOverwrite {
  std::u16string text;
  int sel_start = 0, sel_length = 0;
};
// A digit typed where a selection starts inside the text replaces the
// character there; false when the selection starts at the end.
bool SpinOverwriteDigit(const std::u16string& text, int sel_start, int sel_length, char16_t digit,
                        TDigitOverwrite& result);

// ---- size grip

struct TGripStroke {
  int from_x, from_y, to_x, to_y;  // relative to the client's right and bottom
  bool highlight;                  // else the shadow colour
};
const std::vector<TGripStroke>& ClassicGripStrokes();

}  // namespace OmbrelControls
