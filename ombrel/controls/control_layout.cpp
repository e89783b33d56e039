/*
 * Computes positions, sizes, theme state numbers and edit results from plain integers, so it needs
 * no window or device context. Callers measure text and windows first, pass the numbers in and
 * apply the returned values themselves. Nothing is remembered between calls; the only statics are
 * two constant point and stroke tables. The functions stand alone, but some share constants that
 * must change together, such as the tooltip's frame of 6 and the caption's inset of 4.
 */
#include "ombrel/controls/control_layout.h"

#include <cstdlib>
#include <optional>

#include "ombrel/services/str_numbers.h"

namespace OmbrelControls {

// ---- tooltip

TRectI PlaceToolTip(const TTipPlacement& p, const TTipOriginHandler& on_origin) {
  const TRectI& work = p.work_area;
  int x = p.window.left, y = p.window.top, w = p.window.width(), h = p.window.height();
  // Measured text sets the size: 100 by 16 with a margin of 2 gives 110 by 24. The left and top
  // edges are checked last, so a tip larger than the work area keeps its top-left corner visible.
  if (p.text_width > 0) {
    w = p.text_width + 2 * p.margin + 6;
    h = p.text_height + 2 * p.margin + 4;
    if (x + w > work.right) x = work.right - w;
    if (y + h > work.bottom) y = work.bottom - h;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
  }
  // This placement replaces the one above. A fixed position without centring, and cttTrack, match
  // no case below and start from the parent's client origin, unless keep_position holds the tip
  // where it is.
  if (p.fixed_pos || p.center != TCenterToolTip::cttNot) {
    TPointI at = p.parent_client_origin;
    const TRectI& parent = p.parent_window;
    const TRectI& tool = p.tool_area;
    if (p.keep_position) {
      at = p.current;
    } else {
      switch (p.center) {
        case TCenterToolTip::cttSubMouse: at = {p.mouse.x - w / 2, p.mouse.y - (p.margin + 1)}; break;
        case TCenterToolTip::cttInParent:
          at = {parent.left + (parent.width() - w) / 2, parent.top + (parent.height() - h) / 2};
          break;
        case TCenterToolTip::cttSubParent: at = {parent.left + (parent.width() - w) / 2, parent.bottom + 2}; break;
        case TCenterToolTip::cttInToolRect:
          at = {tool.left + (tool.width() - w) / 2, tool.top + (tool.height() - h) / 2};
          break;
        case TCenterToolTip::cttSubToolRect: at = {tool.left + (tool.width() - w) / 2, tool.bottom + 2}; break;
        default: break;
      }
    }
    // The handler sees the finished proposal and may move it; the limits below then apply to its
    // answer too.
    if (on_origin) on_origin(at);
    if (at.x + w > work.right) at.x = work.right - w;
    if (at.y + h > work.bottom) at.y = work.bottom - h;
    if (at.x < 0) at.x = 0;
    if (at.y < 0) at.y = 0;
    x = at.x, y = at.y;
  }
  return {x, y, x + w, y + h};
}

uint32_t ToolTipDrawStyle(TToolTipStyle style, bool word_break) {
  constexpr uint32_t center = 0x1, vcenter = 0x4, wordbreak = 0x10, noprefix = 0x800;
  uint32_t flags = center | vcenter | noprefix | (word_break ? wordbreak : 0);
  // Without DT_NOPREFIX, DrawText takes "&" as a prefix and underlines the next character.
  if (style == TToolTipStyle::ttsUnderscore) flags &= ~noprefix;
  return flags;
}

int RichWrapWidth(int max_width, int parent_client_width, int margin) {
  // Inverse of the width sum in PlaceToolTip: a maximum of 300 with a margin of 2 wraps at 290,
  // and 290 + 4 + 6 is 300 again.
  return (max_width > 0 ? max_width : parent_client_width) - 2 * margin - 6;
}

// ---- flat button

int FlatButtonThemeState(TToolBarStyle style, const TFlatButtonState& s) {
  bool toolbar = style == TToolBarStyle::tbsToolbarButton;
  // The order of the tests is the rank of the states: disabled beats pressed, pressed beats hot,
  // hot beats focused. A toolbar button that is down shows 5, or 6 when hot or focused. Being the
  // default button has no effect on tbsToolbarButton.
  if (s.disabled) return 4;
  if (s.pressed) return 3;
  if (s.hot) return style == TToolBarStyle::tbsNone ? 2 : toolbar && !s.down ? 2 : 6;
  if (s.focused || (s.is_default && !toolbar)) return style == TToolBarStyle::tbsNone ? 5 : toolbar && s.down ? 6 : 2;
  return toolbar && s.down ? 5 : 1;
}

uint32_t GreyGlyphPixel(uint32_t rgb) {
  // Half the mean brightness, moved into the upper half of the range: black gives 128, white 255,
  // and pure red 255 / 6 + 128 = 170. The result never exceeds a byte, so the shifts below cannot
  // mix channels.
  uint32_t v = (((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 6 + 128;
  return v << 16 | v << 8 | v;
}

bool IsShortCutOnly(const std::u16string& caption) {
  // "&&" stands for a literal ampersand, which is visible text, so it does not count.
  return caption.size() == 2 && caption[0] == u'&' && caption[1] != u'&';
}

// ---- owner-drawn check and radio buttons

TRectI CheckGlyphRect(const TRectI& client, int glyph_width, int glyph_height, TLeftRight alignment) {
  int top = client.top + (client.height() - glyph_height) / 2;
  int left = alignment == TLeftRight::taLeftJustify ? client.right - glyph_width : client.left;
  return {left, top, left + glyph_width, top + glyph_height};
}

TRectI CheckCaptionRect(const TRectI& client, int glyph_width, TLeftRight alignment, int letter_height) {
  TRectI r = client;
  if (alignment == TLeftRight::taLeftJustify) r.right -= glyph_width;
  else r.left += glyph_width;
  // The inset comes after the glyph's width is taken off: a client 100 wide with a glyph of 13 at
  // the left leaves the caption 17 to 96.
  r = {r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
  int top = r.top + (r.height() - letter_height) / 2;
  return {r.left, top, r.right, top + letter_height};
}

TRectI CheckFocusRect(const TRectI& caption, int text_width, int text_height) {
  return {caption.left - 2, caption.top - 2, caption.left + text_width + 2, caption.top + text_height + 2};
}

int CheckMinimumWidth(int glyph_width, bool has_caption, int focus_width) {
  // The 8 is the inset of 4 on both sides in CheckCaptionRect; a box without a caption needs the
  // glyph alone.
  return glyph_width + (has_caption ? focus_width + 8 : 0);
}

int CheckBoxThemeState(TCheckBoxState state, bool disabled, bool pressed, bool hot) {
  // Each check state owns four consecutive numbers, so the enum's order matters: checked is row 4,
  // and checked and hot gives 6.
  int row = 4 * static_cast<int>(state);
  if (disabled) return row + 4;
  if (pressed) return row + 3;
  if (hot) return row + 2;
  return row + 1;
}

TCheckBoxState NextGrayedState(TCheckBoxState state) {
  switch (state) {
    case TCheckBoxState::cbUnchecked: return TCheckBoxState::cbGrayed;
    case TCheckBoxState::cbChecked: return TCheckBoxState::cbUnchecked;
    default: return TCheckBoxState::cbChecked;
  }
}

const std::vector<TPointI>& CheckMarkPoints() {
  static const std::vector<TPointI> points{{1, 3}, {3, 5}, {7, 1}, {7, 2}, {3, 6}, {1, 4}, {1, 5}, {3, 7}, {8, 2}};
  return points;
}

// ---- hot label

TRectI HotLabelTextRect(int width, int height, int text_width, int text_height, THorzAlign h, TVertAlign v) {
  TRectI r;
  switch (h) {
    case THorzAlign::left: r.left = 0, r.right = text_width; break;
    // Text wider than the label gets a negative left here and when centred: 80 in a width of 50
    // starts at -30, which cuts off its beginning.
    case THorzAlign::right: r.left = width - text_width, r.right = width; break;
    case THorzAlign::center: r.left = (width - text_width) / 2, r.right = width - r.left - 1; break;
  }
  switch (v) {
    case TVertAlign::top: r.top = 0, r.bottom = text_height; break;
    case TVertAlign::bottom: r.top = height - text_height, r.bottom = height; break;
    case TVertAlign::center: r.top = (height - text_height) / 2, r.bottom = height - r.top - 1; break;
  }
  return r;
}

// Doubling the margin avoids rounding an odd width: margin 10 fits a width of 21, but not 20.
bool HotLabelAcceptsMargin(int margin, int width) { return 2 * std::abs(margin) < width; }

// Here equality passes: width 20 is accepted with margin 10, a pair HotLabelAcceptsMargin refuses.
bool HotLabelAcceptsWidth(int width, int margin, bool centred) { return !centred || width >= 2 * margin; }

// ---- spin edit

int SpinMaxLength(int min_value, int max_value) {
  // Both bounds are measured because the minus sign can make the lower one longer: -100 to 99
  // needs 4 characters.
  size_t a = StrTools::DecimalText(min_value).size(), b = StrTools::DecimalText(max_value).size();
  return static_cast<int>(a > b ? a : b);
}

TSpinChange SpinTextChanged(const std::u16string& text, int position, int min_value, int max_value) {
  TSpinChange c;
  c.position = position;
  // The string layer's integer reading, as every number of Ombrel's texts.
  if (std::optional<int32_t> parsed = StrTools::StrToIntEx(text)) {
    // With a range of 0 to 100, "250" becomes 100 and beeps. A text that does not parse keeps the
    // position as passed, without a range check, so the caller must hold one already in range.
    c.position = *parsed;
    if (c.position < min_value) c.position = min_value, c.beep = true;
    else if (c.position > max_value) c.position = max_value, c.beep = true;
  } else {
    c.beep = true;
  }
  c.text = StrTools::DecimalText(c.position);
  return c;
}

bool SpinOverwriteDigit(const std::u16string& text, int sel_start, int sel_length, char16_t digit,
                        TDigitOverwrite& result) {
  // Also guards the index below; on false, result is left untouched and the caller has to handle
  // the digit.
  if (sel_start < 0 || sel_start >= static_cast<int>(text.size())) return false;
  result.text = text;
  result.text[sel_start] = digit;
  result.sel_start = sel_start + 1;
  // The rest of the selection stays selected, so further digits overwrite it one by one: "123"
  // with 2 selected from 1 and "9" typed gives "193", start 2, length 1.
  result.sel_length = sel_length > 0 ? sel_length - 1 : 0;
  return true;
}

// ---- size grip

const std::vector<TGripStroke>& ClassicGripStrokes() {
  // The strokes are drawn in this order, highlights before shadows. The highlights at 13, 9 and 5
  // each have a shadow 2 pixels nearer the corner, at 11, 7 and 3.
  static const std::vector<TGripStroke> strokes{
      {-2, 0, 0, -2, true}, {-13, 0, 0, -13, true},  {-9, 0, 0, -9, true},  {-5, 0, 0, -5, true},
      {-1, 0, 0, 0, true},  {-11, 0, 0, -11, false}, {-7, 0, 0, -7, false}, {-3, 0, 0, -3, false},
  };
  return strokes;
}

}  // namespace OmbrelControls
