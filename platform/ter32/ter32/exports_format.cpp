// Exports: fonts, paragraph formats and character styles.
#include "platform/ter32/ter32/control.h"

#include <algorithm>
#include <climits>

using namespace ter;

namespace {

// A quarter of an inch, as 1440 twips make an inch.
constexpr int kIndentStep = 360;  // twips

// Indents read from a file may sit at the ends of the int range.
int32_t step(int32_t value, int by) {
  // The sum is made in 64 bits, since signed int overflow is undefined: INT32_MAX plus 360 stays
  // INT32_MAX.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t(value) + by, INT32_MIN, INT32_MAX));
}

// A value that is none of the three named ones gives left, so callers need no error path.
Align align_of(int value) {
  switch (value) {
    case TER_ALIGN_CENTRE: return Align::centre;
    case TER_ALIGN_RIGHT: return Align::right;
    case TER_ALIGN_JUSTIFY: return Align::justify;
    default: return Align::left;
  }
}

}  // namespace

extern "C" {

int WINAPI TerMakeFont(HWND w, int id, int flag, const char* face, int points, UINT style, COLORREF colour,
                       COLORREF background, int reserved, int tag) {
  return with_control(w, -1, [&](Control& c) {
    Font f;
    if (face && *face) f.face = face_name(face);
    // Zero or negative points fall back to 10, stored as 20 half-points, and sizes above 1638 are
    // cut to 1638.
    f.half_points = (points > 0 ? std::min(points, 1638) : 10) * 2;
    f.style = style;
    f.colour = colour;
    f.background = background;
    f.tag = tag;
    // This only yields an id in the document's font table; no text changes until the id is used.
    // -1 means the window has no Control.
    return static_cast<int>(c.doc.font_id(f));
  });
}

int WINAPI TerMakePara(HWND w, int id, int flag, int left, int right, int first, int before, int after, int tag,
                       int align, UINT attribute, int r1, int r2, int r3, int r4) {
  return with_control(w, -1, [&](Control& c) {
    // Indents are taken without a range check, which is one more reason for later steps to go
    // through step(). The id returned is meant for TerApplyPara, as no line changes here.
    ParaFormat p;
    p.left_indent = left;
    p.right_indent = right;
    p.first_indent = first;
    p.space_before = before;
    p.space_after = after;
    p.tag = tag;
    p.align = align_of(align);
    p.attribute = attribute;
    return static_cast<int>(c.doc.para_id(p));
  });
}

// Format 0 serves as the default, and going through TerApplyPara brings its checks and repaint
// along.
BOOL WINAPI TerSetDefaultPara(HWND w, BOOL repaint) { return TerApplyPara(w, 0, repaint); }

BOOL WINAPI TerSetCurrentFont(HWND w, int font) {
  return with_control(w, FALSE, [&](Control& c) {
    // Only ids already in the table are accepted. Selected text keeps its fonts, since this sets
    // the font for coming text.
    if (font < 0 || static_cast<size_t>(font) >= c.doc.font_count()) return FALSE;
    c.current_font = static_cast<uint32_t>(font);
    return TRUE;
  });
}

int WINAPI TerGetCurrentFont(HWND w) {
  return with_control(w, -1, [&](Control& c) { return static_cast<int>(c.current_font); });
}

BOOL WINAPI TerGetFontData(HWND w, int font, char* face, int face_size, int* points, UINT* style) {
  return with_control(w, FALSE, [&](Control& c) {
    const Font& f = c.doc.font(c.font_or_current(font));
    copy_out(to_ansi(f.face), face, face_size);
    // Whole points are reported, so 21 half-points come back as 10. Each output may be null when
    // the caller does not want it.
    if (points) *points = f.half_points / 2;
    if (style) *style = f.style;
    return TRUE;
  });
}

int WINAPI TerGetFontTag(HWND w, int font) {
  // 0 is ambiguous: the window may have no Control, or the font's tag may be 0.
  return with_control(w, 0, [&](Control& c) { return c.doc.font(c.font_or_current(font)).tag; });
}

BOOL WINAPI TerGetParaData(HWND w, int line, int* value, int* tag) {
  return with_control(w, FALSE, [&](Control& c) {
    // A negative line asks for the caret's line.
    int32_t at = line < 0 ? c.doc.clamp(c.doc.caret).line : line;
    if (at >= c.doc.line_count()) return FALSE;
    const ParaFormat& p = c.doc.para(c.doc.line(at).para);
    if (value) *value = static_cast<int>(p.attribute);
    if (tag) *tag = p.tag;
    return TRUE;
  });
}

BOOL WINAPI TerApplyPara(HWND w, int para, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (para < 0 || static_cast<size_t>(para) >= c.doc.para_count()) return FALSE;
    int32_t from, to;
    c.selected_lines(from, to);
    // The old format is ignored, so all selected lines end up sharing one id, whatever they had
    // before.
    c.doc.map_paras(from, to, [&](uint32_t) { return static_cast<uint32_t>(para); });
    c.current_para = static_cast<uint32_t>(para);
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerClearParaAttribute(HWND w, UINT attribute, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    // Only the bits in `attribute` are cleared: 6 with an attribute of 2 becomes 4.
    change_paras(c, [&](ParaFormat& p) { p.attribute &= ~attribute; });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetStyle(HWND w, UINT mask, BOOL on, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    // Bits outside the mask survive: a style of 5 with mask 2 becomes 7 when on, and 7 goes back
    // to 5 when off.
    c.change_font([&](Font& f) { f.style = on ? f.style | mask : f.style & ~mask; });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetColour(HWND w, COLORREF colour, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    c.change_font([&](Font& f) { f.colour = colour; });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetFace(HWND w, const char* face, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!face || !*face) return FALSE;
    // Converted once here, because the change below runs for each font in the selection.
    std::u16string name = face_name(face);
    c.change_font([&](Font& f) { f.face = name; });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetSize(HWND w, int points, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    // A size out of range is refused here, whereas TerMakeFont adjusts it.
    if (points <= 0 || points > 1638) return FALSE;
    c.change_font([&](Font& f) { f.half_points = points * 2; });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetAlignment(HWND w, int align, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    // align_of turns an unknown value into left, so such a call still succeeds.
    change_paras(c, [&](ParaFormat& p) { p.align = align_of(align); });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerIndentStep(HWND w, BOOL up, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    // Each format moves from its own indent, so differing paragraphs keep their distance until one
    // reaches 0. Stepping 200 down gives -160, which becomes 0.
    change_paras(
        c, [&](ParaFormat& p) { p.left_indent = std::max(0, step(p.left_indent, up ? kIndentStep : -kIndentStep)); });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerHangingStep(HWND w, BOOL up, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    change_paras(c, [&](ParaFormat& p) {
      // A hanging indent moves the paragraph in and its first line out.
      int by = up ? kIndentStep : -kIndentStep;
      // Without a hanging first line there is nothing to take back, so the left indent stays too.
      // From left 720 and first -360, one step down gives 360 and 0, and a second changes nothing.
      if (!up && p.first_indent >= 0) return;
      p.left_indent = std::max(0, step(p.left_indent, by));
      // The min keeps the first line from ending up indented: from 0 a step up gives -360, and
      // from 500 it gives 0 rather than 140.
      p.first_indent = std::min(0, step(p.first_indent, -by));
    });
    c.repaint(repaint);
    return TRUE;
  });
}

}  // extern "C"
