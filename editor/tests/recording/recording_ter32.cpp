// A recording stand-in for the editor control, built from the control's
// own .def so its ordinals are the real ones: every call is logged as
// "Name(arguments)" and answered from a script the test sets through the
// recording_* functions. Queries (lines, caret, information block, fonts)
// are answered from that script; everything else answers 1 (NULL for
// handles) unless the test gave another answer for the name.
#define TER32_BUILD
#include "editor/tests/recording/recording.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/ter32/include/ter32_api.h"

namespace {

// One script and one trace serve the whole DLL and last until recording_reset. A test fills the
// script through the recording_* exports, runs the code under test, then reads the trace. Each
// control call first goes through record, which appends its line. The calls in the first section
// then answer from the script's fields and drop what record returns, so an answer set under their
// own names has no effect. The calls in the later section return record's result, which is the
// test's answer for that name or the fallback of 1.
struct Script {
  std::vector<std::string> lines{""};
  int caret_line = 0, caret_column = 0;
  // While false, TerGetInfo works out line_count from lines; once a block has been given, its own
  // count stands.
  bool info_given = false;
  TerInfoBlock info{};
  std::string selection;
  // Tells an empty selection from none: "" still yields a block, holding just the terminator,
  // while a null text yields a null handle.
  bool has_selection_text = false;
  std::string font_face = "Arial";
  int font_points = 10;
  UINT font_style = 0;
  int para_value = 0, para_tag = 0;
  std::string link_text, link_target;
  // Keyed by the exact name passed to record, and also by "page width" and "page left", which
  // TerGetPageGeometry reads.
  std::map<std::string, long> answers;
};

Script script;
std::string trace;
// The window made by the latest TerCreate, cleared when that window is destroyed. It lies outside
// Script, so a reset does not lose a live control.
HWND control_window;

// Keeps one call on one trace line by writing CR and LF as visible escapes. The limit of 60 counts
// source characters, so escapes can make the result longer, and a cut text carries no mark. The
// pointer must not be null; the arg overloads check that first.
std::string quoted(const char* s) {
  std::string out = "\"";
  for (size_t i = 0; s[i] && i < 60; ++i) {
    char c = s[i];
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

// A const char* is input, so its text is logged. The char* overload below is for output buffers,
// whose content may not be set yet, so it is never read.
std::string arg(const char* s) { return s ? quoted(s) : "0"; }
std::string arg(char* s) { return s ? "&" : "0"; }
// Characters from 128 up become '?', which keeps the trace plain ASCII for wide text; the L prefix
// tells it from a narrow string.
std::string arg(const wchar_t* s) {
  if (!s) return "0";
  std::string narrow;
  for (size_t i = 0; s[i] && i < 60; ++i) narrow += s[i] < 128 ? char(s[i]) : '?';
  return "L" + quoted(narrow.c_str());
}
// "ctl" is the current control and "hwnd" some other window, so a test can check which window a
// call went to without knowing handle values.
std::string arg(HWND w) { return !w ? "0" : w == control_window ? "ctl" : "hwnd"; }
// Catches the remaining pointer types, such as int* and HGLOBAL. On an equal match C++ prefers the
// plain overloads above, so strings and HWND do not end up here.
template <class T>
std::string arg(T* p) {
  return p ? "&" : "0";
}
template <class T>
std::string arg(const T* p) {
  return p ? "&" : "0";
}
// Each integer type used by the API has its own overload: without the one for unsigned, a UINT
// argument would convert equally well to several others and the call would be ambiguous.
std::string arg(int v) { return std::to_string(v); }
std::string arg(long v) { return std::to_string(v); }
std::string arg(unsigned v) { return std::to_string(v); }
std::string arg(unsigned long v) { return std::to_string(v); }

// Logs first and looks up the answer second, so the trace has the call whatever it returns. With
// the current control and TRUE, TerSetReadOnly adds "TerSetReadOnly(ctl, 1)" and a newline. The
// answer depends on the name alone, not on the arguments.
long record(const char* name, std::initializer_list<std::string> args, long fallback) {
  std::string line = std::string(name) + "(";
  bool first = true;
  for (const std::string& a : args) {
    line += (first ? "" : ", ") + a;
    first = false;
  }
  trace += line + ")\n";
  // find, unlike operator[], adds no entry for a name the test has not set, so an answer of 0
  // stays distinct from no answer.
  auto answer = script.answers.find(name);
  return answer == script.answers.end() ? fallback : answer->second;
}

LRESULT CALLBACK control_proc(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
  // The handle is compared because several windows of this class can exist: destroying an older
  // one must not clear the pointer to a newer one.
  if (message == WM_DESTROY && w == control_window) control_window = nullptr;
  return DefWindowProcW(w, message, wparam, lparam);
}

// Returns a movable block that the receiver owns; nothing here frees it. The terminator is copied
// but not counted: "{\rtf1 }" takes 9 bytes and reports a length of 8. On a failed allocation the
// result is null and *length is untouched.
HGLOBAL global_text(const std::string& text, long* length) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  if (length) *length = long(text.size());
  return block;
}

}  // namespace

extern "C" {

// Restores the defaults given in Script, including the single empty line, and drops named answers.
// It neither destroys nor forgets the control window.
RECORDING_API void recording_reset() {
  script = Script{};
  trace.clear();
}
// The pointer leads into the live trace string, so any later logged call, clear or reset may
// invalidate it; copy the text before going on.
RECORDING_API const char* recording_trace() { return trace.c_str(); }
// Keeps the script, so a test can drop the lines logged during setup and look only at the step it
// checks.
RECORDING_API void recording_clear_trace() { trace.clear(); }
// The HTML add-on finds this export by its name at run time, so renaming it would silently lose
// the add-on's lines. The newline is added here, and the line must not be null.
RECORDING_API void recording_note(const char* line) { trace += std::string(line) + "\n"; }
RECORDING_API void recording_set_lines(const char* const* lines, int count) {
  script.lines.assign(lines, lines + count);
}
// The position is not checked against the lines; TerGetCaret, TerGetInfo and TerHitTest report it
// just as given.
RECORDING_API void recording_set_caret(int line, int column) {
  script.caret_line = line;
  script.caret_column = column;
}
// Copies the block, which must not be null. Its line_count is used from now on, but its caret
// fields are not: TerGetInfo overwrites them with the scripted caret.
RECORDING_API void recording_set_info(const TerInfoBlock* info) {
  script.info = *info;
  script.info_given = true;
}
RECORDING_API void recording_set_selection(const char* text) {
  script.selection = text ? text : "";
  script.has_selection_text = text != nullptr;
}
// The face must not be null. This one font is reported for every font number asked about.
RECORDING_API void recording_set_font(const char* face, int points, unsigned style) {
  script.font_face = face;
  script.font_points = points;
  script.font_style = style;
}
RECORDING_API void recording_set_para(int value, int tag) {
  script.para_value = value;
  script.para_tag = tag;
}
// The target decides whether there is a link: with a null or empty one TerGetLinkAt returns FALSE,
// even if a text is set.
RECORDING_API void recording_set_link(const char* text, const char* target) {
  script.link_text = text ? text : "";
  script.link_target = target ? target : "";
}
// Holds for all later calls of that name until it is set again or the script is reset; it is not
// used up by the first call.
RECORDING_API void recording_set_answer(const char* name, long value) { script.answers[name] = value; }
RECORDING_API HWND recording_control() { return control_window; }

// ---- the calls with scripted answers

TER_API HWND WINAPI TerCreate(const TerCreateRecord* r) {
  // The static initialiser runs once per process, on the first TerCreate. Registering the same
  // class again would fail, so later controls reuse it.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = control_proc;
    wc.hInstance = GetModuleHandleW(L"TER32.DLL");
    wc.lpszClassName = TER_CLASS_NAME;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  // Logged before the null check, so a null record still leaves "TerCreate(0)" in the trace.
  record("TerCreate", {arg(r)}, 0);
  if (!r) return nullptr;
  // A real window is made, so messages, parenting and destruction behave as Windows defines them.
  // WS_CHILD is forced because the menu argument carries the child id. The rectangle holds edges,
  // not a size: left 10 and right 110 give a width of 100.
  control_window =
      CreateWindowExW(0, TER_CLASS_NAME, L"", WS_CHILD | r->style, r->rect.left, r->rect.top,
                      r->rect.right - r->rect.left, r->rect.bottom - r->rect.top, r->parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(r->id)), GetModuleHandleW(L"TER32.DLL"), nullptr);
  return control_window;
}

TER_API int WINAPI TerReadLine(HWND w, int line, char* buffer, int size) {
  record("TerReadLine", {arg(w), arg(line), arg(buffer), arg(size)}, 0);
  // -1 marks a line outside the script, which callers can tell from 0 for an empty line.
  if (line < 0 || line >= int(script.lines.size())) return -1;
  const std::string& text = script.lines[size_t(line)];
  // With no buffer the full length comes back, without the terminator, so a caller needs one byte
  // more than this.
  if (!buffer) return int(text.size());
  if (size <= 0) return 0;
  // One byte is kept for the terminator: "hello" with size 4 copies "hel" and returns 3. Size 1
  // gives an empty string and 0.
  size_t n = std::min(text.size(), size_t(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return int(n);
}

TER_API BOOL WINAPI TerGetCaret(HWND w, int* line, int* column) {
  record("TerGetCaret", {arg(w), arg(line), arg(column)}, 0);
  if (line) *line = script.caret_line;
  if (column) *column = script.caret_column;
  return TRUE;
}

TER_API BOOL WINAPI TerGetInfo(HWND w, TerInfoBlock* info) {
  record("TerGetInfo", {arg(w), arg(info)}, 0);
  if (!info) return FALSE;
  *info = script.info;
  // Runs after the whole block is copied, so the count follows the scripted lines instead of the
  // zero in the default block.
  if (!script.info_given) info->line_count = int(script.lines.size());
  // The scripted caret wins over the caret in a given block, so this call and TerGetCaret cannot
  // disagree.
  info->caret_line = script.caret_line;
  info->caret_column = script.caret_column;
  return TRUE;
}

TER_API BOOL WINAPI TerSetInfo(HWND w, const TerInfoBlock* info) {
  // The modified field is written out by value, as the usual "&" would not show whether the flag
  // was being set or cleared.
  record("TerSetInfo", {arg(w), info ? "modified=" + std::to_string(info->modified) : "0"}, 0);
  if (info) {
    // Stored so that a read, change and write back can be seen by the next TerGetInfo. From here
    // on line_count is the one in this block, even if the lines are replaced later.
    script.info = *info;
    script.info_given = true;
  }
  return TRUE;
}

TER_API HGLOBAL WINAPI TerGetSelectionText(HWND w, long* length) {
  record("TerGetSelectionText", {arg(w), arg(length)}, 0);
  // The receiver gets a fresh block on each call. With no selection text the result is null and
  // *length is not written.
  return script.has_selection_text ? global_text(script.selection, length) : nullptr;
}

TER_API BOOL WINAPI TerGetFontData(HWND w, int font, char* face, int face_size, int* points, UINT* style) {
  record("TerGetFontData", {arg(w), arg(font), arg(face), arg(face_size), arg(points), arg(style)}, 0);
  // lstrcpynA counts the terminator in its limit: "Arial" with face_size 4 becomes "Ari". The size
  // test comes first so that an empty buffer is not written.
  if (face && face_size > 0) lstrcpynA(face, script.font_face.c_str(), face_size);
  if (points) *points = script.font_points;
  if (style) *style = script.font_style;
  return TRUE;
}

TER_API BOOL WINAPI TerGetParaData(HWND w, int line, int* value, int* tag) {
  record("TerGetParaData", {arg(w), arg(line), arg(value), arg(tag)}, 0);
  if (value) *value = script.para_value;
  if (tag) *tag = script.para_tag;
  return TRUE;
}

TER_API BOOL WINAPI TerGetLinkAt(HWND w, int line, int column, char* text, int text_size, char* target,
                                 int target_size) {
  record("TerGetLinkAt", {arg(w), arg(line), arg(column), arg(text), arg(text_size), arg(target), arg(target_size)}, 0);
  // Line and column play no part: the scripted link is reported at each position, and on FALSE
  // neither buffer is touched.
  if (script.link_target.empty()) return FALSE;
  if (text && text_size > 0) lstrcpynA(text, script.link_text.c_str(), text_size);
  if (target && target_size > 0) lstrcpynA(target, script.link_target.c_str(), target_size);
  return TRUE;
}

TER_API HGLOBAL WINAPI TerGetRtfSel(HWND w, long* size) {
  record("TerGetRtfSel", {arg(w), arg(size)}, 0);
  // A fixed, empty RTF group that does not reflect the scripted lines. TerGetContent answers the
  // same way, so only the trace tells the two calls apart.
  return global_text("{\\rtf1 }", size);
}

TER_API HGLOBAL WINAPI TerGetContent(HWND w, long* size) {
  record("TerGetContent", {arg(w), arg(size)}, 0);
  return global_text("{\\rtf1 }", size);
}

TER_API HWND WINAPI TerCreateWindowAlt(int x, int y, int width, int height, int id, HWND parent, DWORD style) {
  record("TerCreateWindowAlt", {arg(x), arg(y), arg(width), arg(height), arg(id), arg(parent), arg(style)}, 0);
  // Makes no window and leaves control_window alone, whatever answer a test sets for this name.
  return nullptr;
}

TER_API HWND WINAPI TerInsertChildWindow(HWND w, const char* window_class, DWORD style, int id, int width, int height) {
  record("TerInsertChildWindow", {arg(w), arg(window_class), arg(style), arg(id), arg(width), arg(height)}, 0);
  // Creates a real child so that callers get a usable handle, but always 10 by 10; the size asked
  // for appears only in the trace. The class must already be registered, or the result is null.
  return CreateWindowA(window_class, "", style, 0, 0, 10, 10, w, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                       nullptr, nullptr);
}

TER_API BOOL WINAPI TerGetPageGeometry(HWND w, int* width, int* left) {
  record("TerGetPageGeometry", {arg(w), arg(width), arg(left)}, 0);
  // To change these values, set answers named "page width" and "page left". The count test keeps
  // the lookup from adding a zero entry, which would replace the default of 12240 on the next
  // call.
  if (width) *width = int(script.answers.count("page width") ? script.answers["page width"] : 12240);
  if (left) *left = int(script.answers.count("page left") ? script.answers["page left"] : 0);
  return TRUE;
}

TER_API BOOL WINAPI TerHitTest(HWND w, int x, int y, int* line, int* column) {
  record("TerHitTest", {arg(w), arg(x), arg(y), arg(line), arg(column)}, 0);
  // The point is logged but not used: each hit lands on the scripted caret.
  if (line) *line = script.caret_line;
  if (column) *column = script.caret_column;
  return TRUE;
}

// ---- every other call: logged, answered 1

TER_API BOOL WINAPI TerSetFlags(HWND w, BOOL set, DWORD flags) {
  // Flags are logged in decimal, so 0x10 shows as 16. Nothing is remembered: these calls leave the
  // script as it is.
  return BOOL(record("TerSetFlags", {arg(w), arg(set), arg(flags)}, 1));
}
TER_API BOOL WINAPI TerSetFlags2(HWND w, BOOL set, DWORD flags) {
  return BOOL(record("TerSetFlags2", {arg(w), arg(set), arg(flags)}, 1));
}
TER_API BOOL WINAPI TerSetFlags3(HWND w, BOOL set, DWORD flags) {
  return BOOL(record("TerSetFlags3", {arg(w), arg(set), arg(flags)}, 1));
}
TER_API BOOL WINAPI TerSetFlags4(HWND w, BOOL set, DWORD flags) {
  return BOOL(record("TerSetFlags4", {arg(w), arg(set), arg(flags)}, 1));
}
TER_API BOOL WINAPI TerSetFlags5(HWND w, BOOL set, DWORD flags) {
  return BOOL(record("TerSetFlags5", {arg(w), arg(set), arg(flags)}, 1));
}
TER_API BOOL WINAPI TerSetFlags6(HWND w, BOOL set, DWORD flags) {
  return BOOL(record("TerSetFlags6", {arg(w), arg(set), arg(flags)}, 1));
}
TER_API BOOL WINAPI TerSetAccelerators(HWND w, HACCEL table) {
  return BOOL(record("TerSetAccelerators", {arg(w), arg(table)}, 1));
}
TER_API BOOL WINAPI TerSetReadOnly(HWND w, BOOL on) { return BOOL(record("TerSetReadOnly", {arg(w), arg(on)}, 1)); }
TER_API BOOL WINAPI TerSetCaret(HWND w, int line, int column, BOOL repaint) {
  // Does not move the scripted caret; a test that needs TerGetCaret to follow must call
  // recording_set_caret itself.
  return BOOL(record("TerSetCaret", {arg(w), arg(line), arg(column), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSelect(HWND w, int line1, int col1, int line2, int col2, BOOL repaint) {
  return BOOL(record("TerSelect", {arg(w), arg(line1), arg(col1), arg(line2), arg(col2), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerDeleteSelection(HWND w, BOOL repaint) {
  return BOOL(record("TerDeleteSelection", {arg(w), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSettleSelection(HWND w) { return BOOL(record("TerSettleSelection", {arg(w)}, 1)); }
TER_API BOOL WINAPI TerInsertText(HWND w, const char* text, int font, int para, BOOL repaint) {
  // The inserted text goes only into the trace. TerReadLine keeps answering from the scripted
  // lines.
  return BOOL(record("TerInsertText", {arg(w), arg(text), arg(font), arg(para), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerInsertText2(HWND w, const char* text, int font, int para, int a, int b, int c) {
  return BOOL(record("TerInsertText2", {arg(w), arg(text), arg(font), arg(para), arg(a), arg(b), arg(c)}, 1));
}
TER_API BOOL WINAPI TerAppendText(HWND w, const char* text, int font, int para, BOOL repaint) {
  return BOOL(record("TerAppendText", {arg(w), arg(text), arg(font), arg(para), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerInsertLine(HWND w, const char* text, int font, int para, BOOL repaint) {
  return BOOL(record("TerInsertLine", {arg(w), arg(text), arg(font), arg(para), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerInsertTextW(HWND w, const wchar_t* text, int font, int para, BOOL repaint) {
  return BOOL(record("TerInsertTextW", {arg(w), arg(text), arg(font), arg(para), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerInsertBuffer(HWND w, const char* data, long length, int a, int b, BOOL repaint) {
  return BOOL(record("TerInsertBuffer", {arg(w), arg(data), arg(length), arg(a), arg(b), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetContent(HWND w, HGLOBAL block, int a, int b, BOOL repaint) {
  // The block shows as "&" only; it is neither read nor freed here.
  return BOOL(record("TerSetContent", {arg(w), arg(block), arg(a), arg(b), arg(repaint)}, 1));
}
TER_API int WINAPI TerMakeFont(HWND w, int id, int flag, const char* face, int points, UINT style, COLORREF colour,
                               COLORREF background, int reserved, int tag) {
  // Every font request gets the same number unless the test changes it, so distinct fonts show
  // only in the arguments. Colours are decimal COLORREF values with blue in the high byte: RGB(0,
  // 0, 255) logs as 16711680.
  return int(record("TerMakeFont",
                    {arg(w), arg(id), arg(flag), arg(face), arg(points), arg(style), arg(colour), arg(background),
                     arg(reserved), arg(tag)},
                    1));
}
TER_API int WINAPI TerMakePara(HWND w, int id, int flag, int left, int right, int first, int before, int after, int tag,
                               int align, UINT attribute, int r1, int r2, int r3, int r4) {
  return int(record("TerMakePara",
                    {arg(w), arg(id), arg(flag), arg(left), arg(right), arg(first), arg(before), arg(after), arg(tag),
                     arg(align), arg(attribute), arg(r1), arg(r2), arg(r3), arg(r4)},
                    1));
}
TER_API BOOL WINAPI TerSetDefaultPara(HWND w, BOOL repaint) {
  return BOOL(record("TerSetDefaultPara", {arg(w), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetCurrentFont(HWND w, int font) {
  return BOOL(record("TerSetCurrentFont", {arg(w), arg(font)}, 1));
}
// Not linked to TerSetCurrentFont: the result stays 1, or the test's answer, whatever font was set
// before.
TER_API int WINAPI TerGetCurrentFont(HWND w) { return int(record("TerGetCurrentFont", {arg(w)}, 1)); }
TER_API int WINAPI TerGetFontTag(HWND w, int font) { return int(record("TerGetFontTag", {arg(w), arg(font)}, 1)); }
TER_API BOOL WINAPI TerApplyPara(HWND w, int para, BOOL repaint) {
  return BOOL(record("TerApplyPara", {arg(w), arg(para), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerClearParaAttribute(HWND w, UINT attribute, BOOL repaint) {
  return BOOL(record("TerClearParaAttribute", {arg(w), arg(attribute), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetStyle(HWND w, UINT mask, BOOL on, BOOL repaint) {
  return BOOL(record("TerSetStyle", {arg(w), arg(mask), arg(on), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetColour(HWND w, COLORREF colour, BOOL repaint) {
  return BOOL(record("TerSetColour", {arg(w), arg(colour), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetFace(HWND w, const char* face, BOOL repaint) {
  return BOOL(record("TerSetFace", {arg(w), arg(face), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetSize(HWND w, int points, BOOL repaint) {
  return BOOL(record("TerSetSize", {arg(w), arg(points), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetAlignment(HWND w, int align, BOOL repaint) {
  return BOOL(record("TerSetAlignment", {arg(w), arg(align), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerIndentStep(HWND w, BOOL up, BOOL repaint) {
  return BOOL(record("TerIndentStep", {arg(w), arg(up), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerHangingStep(HWND w, BOOL up, BOOL repaint) {
  return BOOL(record("TerHangingStep", {arg(w), arg(up), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerCommand(HWND w, int command) { return BOOL(record("TerCommand", {arg(w), arg(command)}, 1)); }
TER_API BOOL WINAPI TerSetOutputFormat(HWND w, int format) {
  return BOOL(record("TerSetOutputFormat", {arg(w), arg(format)}, 1));
}
TER_API BOOL WINAPI TerLoadFile(HWND w, const char* path) {
  // No file is opened, so the path need not exist. Backslashes in it are logged singly, as they
  // stand.
  return BOOL(record("TerLoadFile", {arg(w), arg(path)}, 1));
}
TER_API BOOL WINAPI TerSaveFile(HWND w, const char* path) {
  return BOOL(record("TerSaveFile", {arg(w), arg(path)}, 1));
}
TER_API BOOL WINAPI TerInsertFile(HWND w, const char* path, int mode) {
  return BOOL(record("TerInsertFile", {arg(w), arg(path), arg(mode)}, 1));
}
TER_API BOOL WINAPI TerSetHtmlOption(HWND w, BOOL on) { return BOOL(record("TerSetHtmlOption", {arg(w), arg(on)}, 1)); }
TER_API BOOL WINAPI TerSetWrapWidth(HWND w, int twips, BOOL repaint) {
  return BOOL(record("TerSetWrapWidth", {arg(w), arg(twips), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetTextWidth(HWND w, int width, BOOL repaint) {
  return BOOL(record("TerSetTextWidth", {arg(w), arg(width), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetMargins(HWND w, int left, int right, BOOL repaint) {
  return BOOL(record("TerSetMargins", {arg(w), arg(left), arg(right), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerRelayout(HWND w) { return BOOL(record("TerRelayout", {arg(w)}, 1)); }
TER_API BOOL WINAPI TerSetRepaint(HWND w, BOOL on) { return BOOL(record("TerSetRepaint", {arg(w), arg(on)}, 1)); }
TER_API BOOL WINAPI TerPrint(HWND w, int mode) { return BOOL(record("TerPrint", {arg(w), arg(mode)}, 1)); }
TER_API int WINAPI TerLoadPicture(HWND w, const char* file, int a, int b, BOOL insert) {
  // The default 1 comes back as the picture number without the file being read. An answer of 0
  // under this name lets a test follow the other branch.
  return int(record("TerLoadPicture", {arg(w), arg(file), arg(a), arg(b), arg(insert)}, 1));
}
TER_API BOOL WINAPI TerPlacePicture(HWND w, int picture, int where, BOOL repaint) {
  return BOOL(record("TerPlacePicture", {arg(w), arg(picture), arg(where), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerInsertRule(HWND w, int a, int b, int c, int d, int e, int f, BOOL repaint) {
  return BOOL(record("TerInsertRule", {arg(w), arg(a), arg(b), arg(c), arg(d), arg(e), arg(f), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerInsertCustomRule(HWND w, int a, int b, int c, int d) {
  return BOOL(record("TerInsertCustomRule", {arg(w), arg(a), arg(b), arg(c), arg(d)}, 1));
}
TER_API BOOL WINAPI TerInsertLink(HWND w, const char* text, const char* target, int picture, BOOL repaint) {
  return BOOL(record("TerInsertLink", {arg(w), arg(text), arg(target), arg(picture), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerSetLinkTarget(HWND w, const char* target, BOOL repaint) {
  return BOOL(record("TerSetLinkTarget", {arg(w), arg(target), arg(repaint)}, 1));
}
// One answer covers each value of what, since the lookup ignores arguments.
TER_API int WINAPI TerProbe(HWND w, int what) { return int(record("TerProbe", {arg(w), arg(what)}, 1)); }
TER_API BOOL WINAPI TerCreateTable(HWND w, int rows, int columns) {
  return BOOL(record("TerCreateTable", {arg(w), arg(rows), arg(columns)}, 1));
}
TER_API BOOL WINAPI TerSelectCells(HWND w, int row1, int col1, int row2, int col2) {
  return BOOL(record("TerSelectCells", {arg(w), arg(row1), arg(col1), arg(row2), arg(col2)}, 1));
}
TER_API BOOL WINAPI TerSetCellWidth(HWND w, int twips) {
  return BOOL(record("TerSetCellWidth", {arg(w), arg(twips)}, 1));
}
TER_API int WINAPI TerGetCellWidth(HWND w) { return int(record("TerGetCellWidth", {arg(w)}, 1)); }
TER_API BOOL WINAPI TerSetBorders(HWND w, int scope, int top, int left, int bottom, int right) {
  // The sides run top, left, bottom, right, which differs from the order in a RECT; the trace
  // keeps this order.
  return BOOL(record("TerSetBorders", {arg(w), arg(scope), arg(top), arg(left), arg(bottom), arg(right)}, 1));
}
TER_API BOOL WINAPI TerSetBorderColours(HWND w, int scope, COLORREF top, COLORREF left, COLORREF bottom,
                                        COLORREF right) {
  return BOOL(record("TerSetBorderColours", {arg(w), arg(scope), arg(top), arg(left), arg(bottom), arg(right)}, 1));
}
TER_API BOOL WINAPI TerSetShading(HWND w, int scope, COLORREF colour) {
  return BOOL(record("TerSetShading", {arg(w), arg(scope), arg(colour)}, 1));
}
TER_API BOOL WINAPI TerPrepareCell(HWND w, int mode) { return BOOL(record("TerPrepareCell", {arg(w), arg(mode)}, 1)); }
TER_API BOOL WINAPI TerInsertRow(HWND w, BOOL before) { return BOOL(record("TerInsertRow", {arg(w), arg(before)}, 1)); }
TER_API BOOL WINAPI TerInsertColumn(HWND w, BOOL before) {
  return BOOL(record("TerInsertColumn", {arg(w), arg(before)}, 1));
}
TER_API BOOL WINAPI TerDeleteCells(HWND w, int what) { return BOOL(record("TerDeleteCells", {arg(w), arg(what)}, 1)); }
// Reports being in a table by default. A test for plain text has to set the answer for
// "TerInTable" to 0.
TER_API BOOL WINAPI TerInTable(HWND w) { return BOOL(record("TerInTable", {arg(w)}, 1)); }
TER_API BOOL WINAPI TerSetLinkMarking(HWND w, BOOL on) {
  return BOOL(record("TerSetLinkMarking", {arg(w), arg(on)}, 1));
}
TER_API BOOL WINAPI TerSetControlFlag(HWND w, BOOL on) {
  return BOOL(record("TerSetControlFlag", {arg(w), arg(on)}, 1));
}
TER_API BOOL WINAPI TerPassText(HWND w, const char* text, int value, int a, int b, BOOL repaint) {
  return BOOL(record("TerPassText", {arg(w), arg(text), arg(value), arg(a), arg(b), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerShiftEnter(HWND w) { return BOOL(record("TerShiftEnter", {arg(w)}, 1)); }
TER_API BOOL WINAPI TerPictureOption(HWND w, int picture, int a, int b) {
  return BOOL(record("TerPictureOption", {arg(w), arg(picture), arg(a), arg(b)}, 1));
}
TER_API int WINAPI TerControlQuery(HWND w) { return int(record("TerControlQuery", {arg(w)}, 1)); }
TER_API int WINAPI TerLayoutCount(HWND w) { return int(record("TerLayoutCount", {arg(w)}, 1)); }
TER_API int WINAPI TerPrintPage(HWND w, HDC dc, const RECT* paper, int page) {
  // Draws nothing on the device context; both it and the paper rectangle show as "&", so only the
  // page number can be checked.
  return int(record("TerPrintPage", {arg(w), arg(dc), arg(paper), arg(page)}, 1));
}
// Not derived from the scripted lines: it gives 1 until an answer is set.
TER_API long WINAPI TerGetTextLength(HWND w) { return long(record("TerGetTextLength", {arg(w)}, 1)); }
TER_API BOOL WINAPI SelectTerText(HWND w, int line1, int col1, int line2, int col2, BOOL repaint) {
  // Logged and answered under its own name, so an answer for "TerSelect" does not apply here
  // although the arguments match.
  return BOOL(record("SelectTerText", {arg(w), arg(line1), arg(col1), arg(line2), arg(col2), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerDeleteBlock(HWND w, BOOL repaint) {
  return BOOL(record("TerDeleteBlock", {arg(w), arg(repaint)}, 1));
}
TER_API BOOL WINAPI TerPictLinkName(HWND w, int picture, int reserved, const char* name) {
  return BOOL(record("TerPictLinkName", {arg(w), arg(picture), arg(reserved), arg(name)}, 1));
}
TER_API BOOL WINAPI InsertRtfBuf(HWND w, const char* rtf, long length, long line, long column, BOOL repaint) {
  return BOOL(record("InsertRtfBuf", {arg(w), arg(rtf), arg(length), arg(line), arg(column), arg(repaint)}, 1));
}

}  // extern "C"
