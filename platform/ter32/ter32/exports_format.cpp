// Exports: fonts, paragraph formats, character styles and commands.
#include "platform/ter32/ter32/control.h"

#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/model/rtf_writer.h"
#include "base/clipboard_text.h"

#include <algorithm>
#include <climits>

using namespace ter;

namespace {

constexpr int kIndentStep = 360;  // twips

// Indents read from a file may sit at the ends of the int range.
int32_t step(int32_t value, int by) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t(value) + by, INT32_MIN, INT32_MAX));
}

void change_paras(Control& c, const std::function<void(ParaFormat&)>& change) {
  int32_t from, to;
  c.selected_lines(from, to);
  std::vector<uint32_t> mapped;
  c.doc.map_paras(from, to, [&](uint32_t id) {
    if (id >= mapped.size()) mapped.resize(id + 1, UINT32_MAX);
    if (mapped[id] == UINT32_MAX) {
      ParaFormat p = c.doc.para(id);
      change(p);
      mapped[id] = c.doc.para_id(p);
    }
    return mapped[id];
  });
}

Align align_of(int value) {
  switch (value) {
    case TER_ALIGN_CENTRE: return Align::centre;
    case TER_ALIGN_RIGHT: return Align::right;
    case TER_ALIGN_JUSTIFY: return Align::justify;
    default: return Align::left;
  }
}

// Switches a style bit by the state of the selection's first character.
void toggle_style(Control& c, uint32_t bit) {
  uint32_t font = c.current_font;
  Pos a = c.first();
  const Line& line = c.doc.line(a.line);
  if (c.has_selection() && static_cast<size_t>(a.column) < line.attrs.size()) font = line.attrs[a.column].font;
  bool on = !(c.doc.font(font).style & bit);
  c.change_font([&](Font& f) { f.style = on ? f.style | bit : f.style & ~bit; });
}

Pos step_left(const Document& doc, Pos at) {
  at = doc.clamp(at);
  if (at.column > 0) return Pos{at.line, at.column - 1};
  if (at.line > 0) return Pos{at.line - 1, static_cast<int32_t>(doc.line(at.line - 1).text.size())};
  return at;
}

Pos step_right(const Document& doc, Pos at) {
  at = doc.clamp(at);
  if (at.column < static_cast<int32_t>(doc.line(at.line).text.size())) return Pos{at.line, at.column + 1};
  if (at.line + 1 < doc.line_count()) return Pos{at.line + 1, 0};
  return at;
}

UINT rtf_clipboard_format() {
  static UINT format = RegisterClipboardFormatW(L"Rich Text Format");
  return format;
}

bool copy_selection(Control& c) {
  if (!c.has_selection()) return false;
  // Both forms are made before the clipboard opens: nothing that can fail
  // runs while it is open.
  std::u16string text = c.doc.text(c.first(), c.last());
  GlobalBlock unicode = global_block_of(text.c_str(), (text.size() + 1) * sizeof(char16_t));
  std::string rtf = write_rtf(c.doc.copy(c.first(), c.last()));
  GlobalBlock rtf_block = global_block_of(rtf.c_str(), rtf.size() + 1);
  ClipboardScope clipboard(c.hwnd);
  if (!clipboard.opened()) return false;
  EmptyClipboard();
  clipboard_take(CF_UNICODETEXT, std::move(unicode));
  clipboard_take(rtf_clipboard_format(), std::move(rtf_block));
  return true;
}

bool paste(Control& c, bool formatted) {
  ClipboardScope clipboard(c.hwnd);
  if (!clipboard.opened()) return false;
  bool done = false;
  Pos from = c.first();
  if (c.has_selection()) c.doc.erase(from, c.last());
  c.place_caret(from);
  if (HANDLE rtf = formatted ? GetClipboardData(rtf_clipboard_format()) : nullptr) {
    GlobalLockScope lock(rtf);
    if (const char* p = lock.as<const char>())
      done = insert_bytes(c, std::string_view(p, strnlen(p, lock.size())), c.doc.caret);
  }
  if (HANDLE text = done ? nullptr : GetClipboardData(CF_UNICODETEXT)) {
    GlobalLockScope lock(text);
    if (const auto* p = lock.as<const char16_t>()) {
      size_t n = lock.size() / sizeof(char16_t);
      c.insert_text(std::u16string_view(p, std::find(p, p + n, u'\0') - p), -1, -1);
      done = true;
    }
  }
  return done;
}

}  // namespace

extern "C" {

int WINAPI TerMakeFont(HWND w, int id, int flag, const char* face, int points, UINT style, COLORREF colour,
                       COLORREF background, int reserved, int tag) {
  return with_control(w, -1, [&](Control& c) {
    Font f;
    if (face && *face) f.face = face_name(face);
    f.half_points = (points > 0 ? std::min(points, 1638) : 10) * 2;
    f.style = style;
    f.colour = colour;
    f.background = background;
    f.tag = tag;
    return static_cast<int>(c.doc.font_id(f));
  });
}

int WINAPI TerMakePara(HWND w, int id, int flag, int left, int right, int first, int before, int after, int tag,
                       int align, UINT attribute, int r1, int r2, int r3, int r4) {
  return with_control(w, -1, [&](Control& c) {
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

BOOL WINAPI TerSetDefaultPara(HWND w, BOOL repaint) { return TerApplyPara(w, 0, repaint); }

BOOL WINAPI TerSetCurrentFont(HWND w, int font) {
  return with_control(w, FALSE, [&](Control& c) {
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
    if (points) *points = f.half_points / 2;
    if (style) *style = f.style;
    return TRUE;
  });
}

int WINAPI TerGetFontTag(HWND w, int font) {
  return with_control(w, 0, [&](Control& c) { return c.doc.font(c.font_or_current(font)).tag; });
}

BOOL WINAPI TerGetParaData(HWND w, int line, int* value, int* tag) {
  return with_control(w, FALSE, [&](Control& c) {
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
    c.doc.map_paras(from, to, [&](uint32_t) { return static_cast<uint32_t>(para); });
    c.current_para = static_cast<uint32_t>(para);
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerClearParaAttribute(HWND w, UINT attribute, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    change_paras(c, [&](ParaFormat& p) { p.attribute &= ~attribute; });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetStyle(HWND w, UINT mask, BOOL on, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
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
    std::u16string name = face_name(face);
    c.change_font([&](Font& f) { f.face = name; });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetSize(HWND w, int points, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (points <= 0 || points > 1638) return FALSE;
    c.change_font([&](Font& f) { f.half_points = points * 2; });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetAlignment(HWND w, int align, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    change_paras(c, [&](ParaFormat& p) { p.align = align_of(align); });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerIndentStep(HWND w, BOOL up, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    change_paras(c, [&](ParaFormat& p) { p.left_indent = std::max(0, step(p.left_indent, up ? kIndentStep : -kIndentStep)); });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerHangingStep(HWND w, BOOL up, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    change_paras(c, [&](ParaFormat& p) {
      // A hanging indent moves the paragraph in and its first line out.
      int by = up ? kIndentStep : -kIndentStep;
      if (!up && p.first_indent >= 0) return;
      p.left_indent = std::max(0, step(p.left_indent, by));
      p.first_indent = std::min(0, step(p.first_indent, -by));
    });
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerCommand(HWND w, int command) {
  return with_control(w, FALSE, [&](Control& c) -> BOOL {
    Document& d = c.doc;
    Pos caret = d.clamp(d.caret);
    switch (command) {
      case TER_CMD_PAGE_UP: c.place_caret(Pos{caret.line - 20, caret.column}); break;
      case TER_CMD_PAGE_DOWN: c.place_caret(Pos{caret.line + 20, caret.column}); break;
      case TER_CMD_LEFT: c.place_caret(c.has_selection() ? c.first() : step_left(d, caret)); break;
      case TER_CMD_RIGHT: c.place_caret(c.has_selection() ? c.last() : step_right(d, caret)); break;
      case TER_CMD_DELETE:
        if (c.has_selection()) {
          Pos from = c.first();
          d.erase(from, c.last());
          c.place_caret(from);
        } else {
          d.erase(caret, step_right(d, caret));
        }
        break;
      case TER_CMD_END_OF_LINE: c.place_caret(Pos{caret.line, INT_MAX}); break;
      case TER_CMD_TOP: c.place_caret(Pos{}); break;
      case TER_CMD_END: c.place_caret(d.end()); break;
      case TER_CMD_DELETE_LINE:
        if (caret.line + 1 >= d.line_count()) return FALSE;  // never the last line
        d.erase_lines(caret.line, 1);
        c.place_caret(Pos{caret.line, 0});
        break;
      case TER_CMD_COPY: return copy_selection(c);
      case TER_CMD_CUT:
        if (!copy_selection(c)) return FALSE;
        {
          Pos from = c.first();
          d.erase(from, c.last());
          c.place_caret(from);
        }
        break;
      case TER_CMD_PASTE: return paste(c, true);
      case TER_CMD_PLAIN_PASTE: return paste(c, false);
      case TER_CMD_UNDO: return d.undo();
      case TER_CMD_REDO: return d.redo();
      case TER_CMD_BOLD: toggle_style(c, kStyleBold); break;
      case TER_CMD_UNDERLINE: toggle_style(c, kStyleUnderline); break;
      case TER_CMD_ITALIC: toggle_style(c, kStyleItalic); break;
      case TER_CMD_INDENT: return TerIndentStep(w, TRUE, TRUE);
      case TER_CMD_TAB:
      case TER_CMD_INSERT_TAB: c.insert_text(u"\t", -1, -1); break;
      case TER_CMD_ENTER: c.insert_text(u"\r\n", -1, -1); break;
      case TER_CMD_READ_ONLY_SETUP: c.read_only = true; break;
      case TER_CMD_BULLET: {
        int32_t from, to;
        c.selected_lines(from, to);
        bool on = !d.para(d.line(from).para).bullet;
        change_paras(c, [&](ParaFormat& p) { p.bullet = on; });
        break;
      }
      case TER_CMD_BACK_TAB:
      case TER_CMD_618:
      case TER_CMD_BEFORE_PRINT:
      case TER_CMD_710:
        break;  // accepted; nothing to do without the window's layout
      default:
        return FALSE;
    }
    c.repaint(TRUE);
    return TRUE;
  });
}

}  // extern "C"
