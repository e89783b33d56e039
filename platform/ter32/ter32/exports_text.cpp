// Exports: creation and options, the information block, caret, selection,
// text in and out, content and files.
#include "platform/ter32/ter32/control.h"

#include "base/win_handles.h"
#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/model/rtf_writer.h"
#include "platform/ter32/ter32/html_addon.h"
#include "platform/ter32/ter32/notify.h"
#include "platform/ter32/ter32/view.h"

#include <algorithm>
#include <climits>

using namespace ter;

namespace {

// A column of -1 makes the line number an absolute character offset.
Pos position(const Document& doc, int line, int column) {
  if (column == -1) return doc.position_of(line < 0 ? 0 : static_cast<size_t>(line));
  return Pos{line, column};
}

BOOL set_flag_word(HWND w, int index, BOOL set, DWORD flags) {
  return with_control(w, FALSE, [&](Control& c) {
    c.flags[index] = set ? c.flags[index] | flags : c.flags[index] & ~flags;
    if (index == 5 && (flags & 0x80)) c.read_only = set != 0;
    return TRUE;
  });
}

BOOL insert_ansi(HWND w, const char* text, int font, int para, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!text) return FALSE;
    c.insert_text(from_ansi(text), font, para);
    c.repaint(repaint);
    return TRUE;
  });
}

// Content came in: repaint, then ask the parent for what it refers to.
// Last in an export: the parent may destroy the control meanwhile.
BOOL arrived(HWND w, BOOL done, BOOL repaint) {
  if (done)
    guarded(0, [&] {
      content_arrived(w, repaint);
      return 0;
    });
  return done;
}

}  // namespace

extern "C" {

HWND WINAPI TerCreate(const TerCreateRecord* record) {
  return guarded<HWND>(nullptr, [&]() -> HWND { return record ? create_control(*record) : nullptr; });
}

HWND WINAPI TerCreateWindowAlt(int x, int y, int width, int height, int id, HWND parent, DWORD style) {
  return guarded<HWND>(nullptr, [&]() -> HWND {
    if (!parent || !IsWindow(parent)) return nullptr;
    TerCreateRecord record{};
    record.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    record.parent = parent;
    record.id = id;
    record.fit_window = 1;  // its layout follows the window's size
    HWND w = create_control(record);
    if (Control* c = control_of(w)) c->flags[0] = style;
    return w;
  });
}

BOOL WINAPI TerSetFlags(HWND w, BOOL set, DWORD flags) { return set_flag_word(w, 0, set, flags); }
BOOL WINAPI TerSetFlags2(HWND w, BOOL set, DWORD flags) { return set_flag_word(w, 1, set, flags); }
BOOL WINAPI TerSetFlags3(HWND w, BOOL set, DWORD flags) { return set_flag_word(w, 2, set, flags); }
BOOL WINAPI TerSetFlags4(HWND w, BOOL set, DWORD flags) { return set_flag_word(w, 3, set, flags); }
BOOL WINAPI TerSetFlags5(HWND w, BOOL set, DWORD flags) { return set_flag_word(w, 4, set, flags); }
BOOL WINAPI TerSetFlags6(HWND w, BOOL set, DWORD flags) { return set_flag_word(w, 5, set, flags); }

BOOL WINAPI TerSetAccelerators(HWND w, HACCEL table) {
  return with_control(w, FALSE, [&](Control& c) {
    c.accelerators = table;
    return TRUE;
  });
}

BOOL WINAPI TerSetReadOnly(HWND w, BOOL on) {
  return with_control(w, FALSE, [&](Control& c) {
    c.read_only = on != 0;
    return TRUE;
  });
}

BOOL WINAPI TerGetInfo(HWND w, TerInfoBlock* info) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!info) return FALSE;
    *info = TerInfoBlock{};
    info->line_count = c.doc.line_count();
    info->content_count = static_cast<int32_t>(c.doc.content_count());
    info->selection_mark = c.has_selection();
    Pos a = c.first(), b = c.last();
    info->first_line = a.line;
    info->first_column = a.column;
    info->last_line = b.line;
    info->last_column = b.column;
    info->width = c.wrap_width;
    info->text_colour = c.text_colour;
    info->background = c.background;
    info->setup = c.setup;
    Pos caret = c.doc.clamp(c.doc.caret);
    info->caret_line = caret.line;
    info->caret_column = caret.column;
    info->modified = c.doc.modified;
    info->text_length = static_cast<int32_t>(std::min<size_t>(c.doc.text_length(), INT32_MAX));
    return TRUE;
  });
}

BOOL WINAPI TerSetInfo(HWND w, const TerInfoBlock* info) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!info) return FALSE;
    c.wrap_width = info->width;
    c.text_colour = info->text_colour;
    c.background = info->background;
    c.setup = info->setup;
    c.doc.modified = info->modified != 0;
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerSetCaret(HWND w, int line, int column, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    c.place_caret(Pos{line, column});
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerGetCaret(HWND w, int* line, int* column) {
  return with_control(w, FALSE, [&](Control& c) {
    Pos at = c.doc.clamp(c.doc.caret);
    if (line) *line = at.line;
    if (column) *column = at.column;
    return TRUE;
  });
}

BOOL WINAPI TerSelect(HWND w, int line1, int col1, int line2, int col2, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    c.select(position(c.doc, line1, col1), position(c.doc, line2, col2));
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI SelectTerText(HWND w, int line1, int col1, int line2, int col2, BOOL repaint) {
  return TerSelect(w, line1, col1, line2, col2, repaint);
}

BOOL WINAPI TerDeleteSelection(HWND w, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    Pos from = c.first();
    if (c.has_selection()) c.doc.erase(from, c.last());
    c.place_caret(from);
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerDeleteBlock(HWND w, BOOL repaint) { return TerDeleteSelection(w, repaint); }

BOOL WINAPI TerSettleSelection(HWND w) {
  return with_control(w, FALSE, [&](Control& c) {
    c.select(c.first(), c.last());
    return TRUE;
  });
}

HGLOBAL WINAPI TerGetSelectionText(HWND w, long* length) {
  return with_control<HGLOBAL>(w, nullptr, [&](Control& c) -> HGLOBAL {
    std::string text = to_ansi(c.doc.text(c.first(), c.last()));
    if (length) *length = static_cast<long>(text.size());
    return global_copy(text);
  });
}

HGLOBAL WINAPI TerGetRtfSel(HWND w, long* size) {
  return with_control<HGLOBAL>(w, nullptr, [&](Control& c) -> HGLOBAL {
    std::string rtf = write_rtf(c.doc.copy(c.first(), c.last()));
    if (size) *size = static_cast<long>(rtf.size());
    return global_copy(rtf);
  });
}

BOOL WINAPI TerHitTest(HWND w, int x, int y, int* line, int* column) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!c.view) return FALSE;
    POINT p = c.view->to_layout(x, y);
    Pos at = c.view->layout().hit(p.x, p.y);
    if (line) *line = at.line;
    if (column) *column = at.column;
    return TRUE;
  });
}

int WINAPI TerReadLine(HWND w, int line, char* buffer, int size) {
  return with_control(w, -1, [&](Control& c) {
    if (line < 0 || line >= c.doc.line_count()) return -1;
    std::string text = to_ansi(c.doc.line(line).text);
    if (!buffer) return static_cast<int>(text.size());
    if (size <= 0) return 0;
    copy_out(text, buffer, size);
    return static_cast<int>(std::min(text.size(), static_cast<size_t>(size - 1)));
  });
}

BOOL WINAPI TerInsertText(HWND w, const char* text, int font, int para, BOOL repaint) {
  return insert_ansi(w, text, font, para, repaint);
}

BOOL WINAPI TerInsertText2(HWND w, const char* text, int font, int para, int a, int b, int c) {
  return insert_ansi(w, text, font, para, c);
}

BOOL WINAPI TerInsertLine(HWND w, const char* text, int font, int para, BOOL repaint) {
  return insert_ansi(w, text, font, para, repaint);
}

BOOL WINAPI TerAppendText(HWND w, const char* text, int font, int para, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!text) return FALSE;
    c.place_caret(c.doc.end());
    c.insert_text(from_ansi(text), font, para);
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerInsertTextW(HWND w, const wchar_t* text, int font, int para, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!text) return FALSE;
    c.insert_text(reinterpret_cast<const char16_t*>(text), font, para);
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerInsertBuffer(HWND w, const char* data, long length, int a, int b, BOOL repaint) {
  return arrived(w,
                 with_control(w, FALSE,
                              [&](Control& c) {
                                if (!data) return FALSE;
                                size_t n = length < 0 ? strlen(data) : strnlen(data, static_cast<size_t>(length));
                                return insert_bytes(c, std::string_view(data, n), c.doc.caret) ? TRUE : FALSE;
                              }),
                 repaint);
}

BOOL WINAPI InsertRtfBuf(HWND w, const char* rtf, long length, long line, long column, BOOL repaint) {
  return arrived(w,
                 with_control(w, FALSE,
                              [&](Control& c) {
                                if (!rtf) return FALSE;
                                size_t n = length < 0 ? strlen(rtf) : static_cast<size_t>(length);
                                Pos at = line < 0 ? c.doc.caret
                                                  : Pos{static_cast<int32_t>(line),
                                                        column < 0 ? 0 : static_cast<int32_t>(column)};
                                std::string_view text(rtf, strnlen(rtf, n));
                                return looks_like_rtf(text) && insert_bytes(c, text, at) ? TRUE : FALSE;
                              }),
                 repaint);
}

BOOL WINAPI TerSetContent(HWND w, HGLOBAL block, int a, int b, BOOL repaint) {
  return arrived(w,
                 with_control(w, FALSE,
                              [&](Control& c) {
                                if (!block) return FALSE;
                                std::string bytes;
                                {
                                  GlobalLockScope lock(block);  // unlocked however the copy ends
                                  if (!lock.get()) return FALSE;
                                  bytes.assign(lock.as<const char>(), lock.size());
                                }
                                return load_bytes(c, bytes) ? TRUE : FALSE;
                              }),
                 repaint);
}

BOOL WINAPI TerSetOutputFormat(HWND w, int format) {
  return with_control(w, FALSE, [&](Control& c) {
    if (format != TER_FORMAT_DEFAULT && format != TER_FORMAT_NATIVE && format != TER_FORMAT_HTML) return FALSE;
    c.output_format = format;
    return TRUE;
  });
}

BOOL WINAPI TerSetHtmlOption(HWND w, BOOL on) {
  return with_control(w, FALSE, [&](Control& c) {
    c.html_option = on != 0;
    return TRUE;
  });
}

BOOL WINAPI TerLoadFile(HWND w, const char* path) {
  bool html = false;
  std::string bytes;
  BOOL done = with_control(w, FALSE, [&](Control& c) {
    if (!read_file(path, bytes)) return FALSE;
    html = c.html_option || c.output_format == TER_FORMAT_HTML;
    return html || load_bytes(c, bytes) ? TRUE : FALSE;
  });
  // HTML goes through the add-on, which hands the control its content.
  if (done && html) return guarded(FALSE, [&] { return read_html_through_addon(w, bytes) ? TRUE : FALSE; });
  return arrived(w, done, TRUE);
}

BOOL WINAPI TerSaveFile(HWND w, const char* path) {
  return with_control(w, FALSE, [&](Control& c) {
    std::string bytes;
    if (c.output_format == TER_FORMAT_HTML) {
      if (!write_html_through_addon(w, bytes)) return FALSE;
    } else {
      bytes = write_rtf(c.doc);
    }
    if (!write_file(path, bytes)) return FALSE;
    c.doc.modified = false;
    return TRUE;
  });
}

HGLOBAL WINAPI TerGetContent(HWND w, long* size) {
  return with_control<HGLOBAL>(w, nullptr, [&](Control& c) -> HGLOBAL {
    std::string rtf = write_rtf(c.doc);
    if (size) *size = static_cast<long>(rtf.size());
    return global_copy(rtf);
  });
}

BOOL WINAPI TerInsertFile(HWND w, const char* path, int mode) {
  return arrived(w,
                 with_control(w, FALSE,
                              [&](Control& c) {
                                std::string bytes;
                                return read_file(path, bytes) && insert_bytes(c, bytes, c.doc.caret) ? TRUE : FALSE;
                              }),
                 TRUE);
}

long WINAPI TerGetTextLength(HWND w) {
  return with_control(w, -1L,
                      [&](Control& c) { return static_cast<long>(std::min<size_t>(c.doc.text_length(), LONG_MAX)); });
}

}  // extern "C"
