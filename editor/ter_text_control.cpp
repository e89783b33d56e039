/*
 * Forwards the text operations to the control behind the handle, filling in the arguments that
 * those operations do not vary. Line reading and the modified mark go through the helpers the
 * editor window shares. Nothing is cached, so each call asks the control anew.
 */
#include "editor/ter_text_control.h"

#include "base/text_case_ansi.h"
#include "platform/ter32/include/ter32_api.h"

int TerTextControl::line_count() {
  TerInfoBlock info{};
  return TerGetInfo(control_, &info) ? info.line_count : 0;
}

bool TerTextControl::read_line(int line, std::string* text) { return read_control_line(control_, line, text); }

void TerTextControl::get_caret(int* line, int* column) {
  *line = *column = 0;
  TerGetCaret(control_, line, column);
}

void TerTextControl::set_caret(int line, int column, bool repaint) { TerSetCaret(control_, line, column, repaint); }

void TerTextControl::select(int line1, int column1, int line2, int column2, bool repaint) {
  TerSelect(control_, line1, column1, line2, column2, repaint);
}

bool TerTextControl::selection_text(std::string* text) {
  long length = 0;
  // The block belongs to this method once returned, so it is unlocked and freed even when the lock
  // fails. The copy ends at the first NUL or at length, whichever comes first, and a negative
  // length counts as 0.
  HGLOBAL block = TerGetSelectionText(control_, &length);
  if (!block) return false;
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (bytes) text->assign(bytes, strnlen(bytes, size_t(length < 0 ? 0 : length)));
  GlobalUnlock(block);
  GlobalFree(block);
  return bytes != nullptr;
}

void TerTextControl::delete_selection(bool repaint) { TerDeleteSelection(control_, repaint); }

void TerTextControl::insert_text(const std::string& text, int font, int para, bool repaint) {
  TerInsertText(control_, text.c_str(), font, para, repaint);
}

void TerTextControl::insert_line(const std::string& text, int font, int para, bool repaint) {
  TerInsertLine(control_, text.c_str(), font, para, repaint);
}

int TerTextControl::make_font(const std::string& face, int points, uint32_t colour, uint32_t background, int tag) {
  return TerMakeFont(control_, -1, 1, face.c_str(), points, 0, colour, background, 0, tag);
}

int TerTextControl::make_para(int tag, uint32_t attribute) {
  return TerMakePara(control_, -1, 1, 0, 0, 0, 0, 0, tag, 0, attribute, 0, 0, 0, 0);
}

void TerTextControl::set_modified(bool on) { set_control_modified(control_, on); }

void TerTextControl::set_style(uint32_t mask, bool on, bool repaint) { TerSetStyle(control_, mask, on, repaint); }

void TerTextControl::set_colour(uint32_t colour, bool repaint) { TerSetColour(control_, colour, repaint); }

void TerTextControl::set_link_target(const std::string& target, bool repaint) {
  TerSetLinkTarget(control_, target.c_str(), repaint);
}

void TerTextControl::set_link_marking(bool on) { TerSetLinkMarking(control_, on); }

void TerTextControl::set_repaint(bool on) { TerSetRepaint(control_, on); }

// Only marks the control for painting; the drawing comes with its next WM_PAINT.
void TerTextControl::repaint() { InvalidateRect(control_, nullptr, TRUE); }

void TerTextControl::beep() { MessageBeep(0); }

ByteUpper TerTextControl::upper() { return char_upper_ansi; }

TextDefaults text_defaults(const ScrivelState* state) {
  TextDefaults d;
  d.face = state->font_face;
  d.points = state->point_size;
  // At most the first 4 characters of the 16-byte field count, so a stored ">>>>>" becomes ">>>>".
  // strnlen also stops there when no NUL comes sooner.
  d.quote_prefix.assign(state->quote_prefix, strnlen(state->quote_prefix, 4));
  d.quote_colour = state->quote_colour;
  d.link_colour = state->link_colour;
  d.link_limit = state->link_limit;
  return d;
}
