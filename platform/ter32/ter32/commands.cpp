/*
 * Carries out the control's numbered commands: caret moves, deletion, clipboard, undo, character
 * styles and paragraph bullets. A command finds its control from the window, passes the read-only
 * test if it comes from the user, and is then dispatched by one switch. Cases that break share a
 * final repaint, while those that return early deal with their own result. Copying offers the
 * selection as both Unicode text and RTF, and pasting tries RTF before text.
 */
#include "platform/ter32/ter32/commands.h"

#include "platform/ter32/model/rtf_writer.h"
#include "platform/ter32/ter32/notify.h"
#include "platform/ter32/ter32/view.h"
#include "base/clipboard_text.h"

#include <algorithm>
#include <climits>

namespace ter {

namespace {

using Motion = Editor::Motion;

// Switches a style bit by the state of the selection's first character.
void toggle_style(Control& c, uint32_t bit) {
  // Used when nothing is selected, or when the selection starts past the line's last character.
  uint32_t font = c.current_font;
  Pos a = c.first();
  const Line& line = c.doc.line(a.line);
  if (c.has_selection() && static_cast<size_t>(a.column) < line.attrs.size()) font = line.attrs[a.column].font;
  // One decision holds for the whole selection: if it starts in bold, all of it loses bold, even
  // parts that were plain. The other style bits are kept.
  bool on = !(c.doc.font(font).style & bit);
  c.change_font([&](Font& f) { f.style = on ? f.style | bit : f.style & ~bit; });
}

UINT rtf_clipboard_format() {
  // Registered once; Windows gives every program the same number for this name.
  static UINT format = RegisterClipboardFormatW(L"Rich Text Format");
  return format;
}

bool copy_selection(Control& c) {
  if (!c.has_selection()) return false;
  // Both forms are made before the clipboard opens: nothing that can fail
  // runs while it is open.
  std::u16string text = c.doc.text(c.first(), c.last());
  // The extra unit is the terminating zero that CF_UNICODETEXT requires.
  GlobalBlock unicode = global_block_of(text.c_str(), (text.size() + 1) * sizeof(char16_t));
  std::string rtf = write_rtf(c.doc.copy(c.first(), c.last()));
  GlobalBlock rtf_block = global_block_of(rtf.c_str(), rtf.size() + 1);
  ClipboardScope clipboard(c.hwnd);
  if (!clipboard.opened()) return false;
  // Must come before the data is placed: it clears the old contents and makes this window the
  // owner.
  EmptyClipboard();
  clipboard_take(CF_UNICODETEXT, std::move(unicode));
  clipboard_take(rtf_clipboard_format(), std::move(rtf_block));
  return true;
}

bool paste(Control& c, bool formatted) {
  ClipboardScope clipboard(c.hwnd);
  // Tested before the selection is erased, so a busy clipboard leaves the document as it was.
  if (!clipboard.opened()) return false;
  bool done = false;
  Pos from = c.first();
  if (c.has_selection()) c.doc.erase(from, c.last());
  c.place_caret(from);
  // A plain paste skips RTF altogether and goes straight to the text below.
  if (HANDLE rtf = formatted ? GetClipboardData(rtf_clipboard_format()) : nullptr) {
    GlobalLockScope lock(rtf);
    // The block may be larger than its data or lack a final zero, so the search for the end is
    // limited to the block's size.
    if (const char* p = lock.as<const char>())
      done = insert_bytes(c, std::string_view(p, strnlen(p, lock.size())), c.doc.caret);
  }
  // Also reached when RTF was there but could not be inserted.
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

void erase_selection(Control& c) {
  Pos from = c.first();
  c.doc.erase(from, c.last());
  c.place_caret(from);
}

}  // namespace

// A new command that changes the document must be listed here, or a user could run it in a
// read-only control.
bool command_edits(int command) {
  switch (command) {
    case TER_CMD_DELETE:
    case TER_CMD_DELETE_LINE:
    case TER_CMD_CUT:
    case TER_CMD_PASTE:
    case TER_CMD_PLAIN_PASTE:
    case TER_CMD_UNDO:
    case TER_CMD_REDO:
    case TER_CMD_BOLD:
    case TER_CMD_UNDERLINE:
    case TER_CMD_ITALIC:
    case TER_CMD_INDENT:
    case TER_CMD_TAB:
    case TER_CMD_INSERT_TAB:
    case TER_CMD_ENTER:
    case TER_CMD_BULLET: return true;
    default: return false;
  }
}

// `user` tells a user's action from a program's call; only the former is held back by read-only.
BOOL run_command(HWND hwnd, int command, bool user) {
  Control* found = control_of(hwnd);
  if (!found || !found->view) return FALSE;
  Control& c = *found;
  if (user && c.read_only && command_edits(command)) return FALSE;
  Document& d = c.doc;
  Editor& editor = c.view->editor();
  editor.read_only = false;  // read-only was checked above; commands edit
  Pos caret = d.clamp(d.caret);
  switch (command) {
    case TER_CMD_PAGE_UP: editor.move(Motion::page_up, false, c.view->page_height()); break;
    case TER_CMD_PAGE_DOWN: editor.move(Motion::page_down, false, c.view->page_height()); break;
    case TER_CMD_LEFT: editor.move(Motion::left, false); break;
    case TER_CMD_RIGHT: editor.move(Motion::right, false); break;
    case TER_CMD_DELETE: editor.erase_forward(false); break;
    case TER_CMD_END_OF_LINE: c.place_caret(Pos{caret.line, INT_MAX}); break;
    case TER_CMD_TOP: c.place_caret(Pos{}); break;
    case TER_CMD_END: c.place_caret(d.end()); break;
    case TER_CMD_DELETE_LINE:
      if (caret.line + 1 >= d.line_count()) return FALSE;  // never the last line
      d.erase_lines(caret.line, 1);
      // The line that followed has moved up and now has this number.
      c.place_caret(Pos{caret.line, 0});
      break;
    case TER_CMD_COPY: return copy_selection(c);
    case TER_CMD_CUT:
      // Nothing is erased unless the copy succeeded, so a failed cut loses no text.
      if (!copy_selection(c)) return FALSE;
      erase_selection(c);
      break;
    case TER_CMD_PASTE:
    case TER_CMD_PLAIN_PASTE:
      if (!paste(c, command == TER_CMD_PASTE)) return FALSE;
      // Stands in for the shared repaint at the end, which this return skips.
      content_arrived(hwnd, TRUE);
      return TRUE;
    // Repaints only if there was something to undo.
    case TER_CMD_UNDO: return d.undo() ? (c.repaint(TRUE), TRUE) : FALSE;
    case TER_CMD_REDO: return d.redo() ? (c.repaint(TRUE), TRUE) : FALSE;
    case TER_CMD_BOLD: toggle_style(c, kStyleBold); break;
    case TER_CMD_UNDERLINE: toggle_style(c, kStyleUnderline); break;
    case TER_CMD_ITALIC: toggle_style(c, kStyleItalic); break;
    case TER_CMD_INDENT: return TerIndentStep(hwnd, TRUE, TRUE);
    case TER_CMD_TAB:
    case TER_CMD_INSERT_TAB: c.insert_text(u"\t", -1, -1); break;
    case TER_CMD_ENTER: c.insert_text(u"\r\n", -1, -1); break;
    case TER_CMD_READ_ONLY_SETUP: c.read_only = true; break;
    case TER_CMD_BULLET: {
      int32_t from, to;
      c.selected_lines(from, to);
      // The first selected line decides for all of them, as with the character styles.
      bool on = !d.para(d.line(from).para).bullet;
      change_paras(c, [&](ParaFormat& p) { p.bullet = on; });
      break;
    }
    case TER_CMD_BACK_TAB:
    case TER_CMD_618:
    case TER_CMD_BEFORE_PRINT:
    case TER_CMD_710: break;  // accepted; the control has nothing to do for them
    // An unknown number returns before the repaint.
    default: return FALSE;
  }
  c.repaint(TRUE);
  return TRUE;
}

}  // namespace ter

// Passes `user` as false, so a program can edit a read-only control through this call.
extern "C" BOOL WINAPI TerCommand(HWND w, int command) {
  return ter::guarded(FALSE, [&] { return ter::run_command(w, command, false); });
}
