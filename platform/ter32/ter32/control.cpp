/*
 * Creates the editor windows, ties a Control to each and routes its messages, and gives the
 * exports shared helpers for selection, formatting, text conversion and file bytes. create_control
 * puts a new Control in the live set and hands it to CreateWindowExW; WM_NCCREATE stores the
 * pointer in the window's extra bytes, and WM_NCDESTROY takes it out and deletes it. control_of is
 * the way back from a handle to its Control and checks the stored pointer against the live set.
 * Painting and sizing go to the View, and other messages pass through handle_input before the
 * default procedure.
 */
#include "platform/ter32/ter32/control.h"

#include "platform/ter32/layout/editor.h"
#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/ter32/input.h"
#include "platform/ter32/ter32/view.h"
#include "base/clipboard_text.h"
#include "base/code_page_text.h"
#include "base/win_handles.h"

#include <algorithm>
#include <set>

namespace ter {

HINSTANCE module_handle() {
  HMODULE module = nullptr;
  // FROM_ADDRESS finds the module that holds this very function, so code in a DLL gets the DLL's
  // handle and not the executable's. UNCHANGED_REFCOUNT takes no reference, so nobody has to free
  // the result.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&module_handle), &module);
  return module;
}

namespace {

// Controls alive in this process; a window long alone could be forged.
std::set<Control*>& live() {
  static std::set<Control*> controls;
  return controls;
}

LRESULT control_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // The case breaks rather than returns, because DefWindowProcW must answer: a zero result here
    // would cancel the window's creation.
    case WM_NCCREATE: {
      auto* c = static_cast<Control*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
      // control_of needs both the stored pointer and a matching hwnd. A message that comes before
      // this one finds zeroed extra bytes and gets null.
      c->hwnd = hwnd;
      SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(c));
      c->view = std::make_unique<View>(*c);
      break;
    }
    case WM_NCDESTROY: {
      auto* c = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, 0));
      // The pointer is cleared before the delete, so a lookup made while the Control is being
      // destroyed finds null.
      SetWindowLongPtrW(hwnd, 0, 0);
      if (c && live().erase(c)) delete c;
      break;
    }
    case WM_ERASEBKGND: return 1;  // painting covers everything
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even without a Control. They validate the update region, and
      // Windows would otherwise keep sending WM_PAINT.
      HDC dc = BeginPaint(hwnd, &ps);
      if (Control* c = control_of(hwnd); c && c->view) c->view->paint(dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(hwnd, &client);
      if (Control* c = control_of(hwnd); c && c->view) c->view->paint(reinterpret_cast<HDC>(wparam), client);
      return 0;
    }
    case WM_SIZE:
      if (Control* c = control_of(hwnd); c && c->view) {
        // The class has no CS_HREDRAW or CS_VREDRAW, so the system would repaint only newly
        // uncovered parts. The whole client area is invalidated here instead.
        InvalidateRect(hwnd, nullptr, FALSE);
        c->view->scroll_to(0, c->view->scroll_y());
        c->view->update_scroll_bar();
      }
      return 0;
    default: {
      LRESULT result = 0;
      if (handle_input(hwnd, message, wparam, lparam, result)) return result;
      break;
    }
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // An exception must not travel through the system's window code, so the guard stops it here and
  // the message is answered with 0.
  return boundary::Guard("TER32 window", LRESULT(0), [&] { return control_message(hwnd, message, wparam, lparam); });
}

bool register_class() {
  // The static initialiser runs once and its result is kept, a failure too: later calls do not try
  // again.
  static bool done = [] {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = control_proc;
    // Room for one pointer at offset 0, where WM_NCCREATE stores the Control.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = module_handle();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = TER_CLASS_NAME;
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return done;
}

}  // namespace

// Both are defined here, where View is a complete type; the unique_ptr in the header could not
// delete a View that is only declared.
Control::Control() = default;
Control::~Control() = default;

Control* control_of(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  auto* c = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, 0));
  wchar_t name[32];
  if (!GetClassNameW(hwnd, name, 32) || lstrcmpiW(name, TER_CLASS_NAME) != 0) return nullptr;
  // The order matters: c->hwnd is read only after the live set has confirmed that c still points
  // to a Control.
  return c && live().count(c) && c->hwnd == hwnd ? c : nullptr;
}

HWND create_control(const TerCreateRecord& record) {
  if (!register_class()) return nullptr;
  auto* c = new Control;
  c->creation = record;
  Font font;
  // The record's face may fill its whole array without a NUL, so the length is bounded by the
  // array's size.
  std::string face(record.font_face, strnlen(record.font_face, sizeof record.font_face));
  if (!face.empty()) font.face = face_name(face.c_str());
  // Fonts count in half-points, so 12 points are stored as 24. A size outside 1 to 1599 leaves the
  // Font's own default.
  if (record.point_size > 0 && record.point_size < 1600) font.half_points = record.point_size * 2;
  c->current_font = c->default_font = c->doc.font_id(font);
  // The Control joins the set before the window exists, because control_of must already accept it
  // for messages sent during creation.
  live().insert(c);
  DWORD style = WS_CHILD | WS_CLIPCHILDREN | record.style;
  if (record.border) style |= WS_BORDER;
  if (record.scroll_bars) style |= WS_VSCROLL;
  const RECT& r = record.rect;
  HWND hwnd =
      CreateWindowExW(0, TER_CLASS_NAME, L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, record.parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(record.id)), module_handle(), c);
  if (!hwnd) {
    live().erase(c);
    delete c;
  }
  return hwnd;
}

void Control::repaint(BOOL wanted) {
  if (!wanted || !redraw) return;
  // A window nobody sees needs no layout yet.
  if (view && IsWindowVisible(hwnd)) view->ensure_caret_visible();
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Unlike repaint, this heeds neither the redraw switch nor the window's visibility.
void Control::shown() {
  if (view) {
    view->ensure_caret_visible();
    view->update_scroll_bar();
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The anchor lies behind the caret after a backward selection, so both ends are clamped and then
// ordered.
Pos Control::first() const { return std::min(doc.clamp(doc.anchor), doc.clamp(doc.caret)); }
Pos Control::last() const { return std::max(doc.clamp(doc.anchor), doc.clamp(doc.caret)); }

void Control::selected_lines(int32_t& from, int32_t& to) const {
  Pos a = first(), b = last();
  from = a.line;
  to = b.line;
  // A selection that ends at a line's start leaves that line out.
  if (b.column == 0 && b.line > a.line) --to;
}

void Control::place_caret(Pos at) {
  doc.caret = doc.anchor = doc.clamp(at);
  current_font = font_at_caret(doc, doc.caret, current_font);
}

// `to` gets the caret, so a reversed pair makes a backward selection. The current font stays as it
// is, unlike in place_caret.
void Control::select(Pos from, Pos to) {
  doc.anchor = doc.clamp(from);
  doc.caret = doc.clamp(to);
}

// With four fonts, ids 0 to 3 are taken as given, and -1 or 4 gives the current font.
uint32_t Control::font_or_current(int id) const {
  return id < 0 || static_cast<size_t>(id) >= doc.font_count() ? current_font : static_cast<uint32_t>(id);
}

// The fallback is the format of the caret's line, not current_para.
uint32_t Control::para_or_current(int id) const {
  if (id >= 0 && static_cast<size_t>(id) < doc.para_count()) return static_cast<uint32_t>(id);
  return doc.line(doc.caret.line).para;
}

void Control::insert_text(std::u16string_view text, int font, int para) {
  // A para id outside the table, such as -1, sets `keep`, and the 0 passed in its place is then
  // only a filler.
  bool keep = para < 0 || static_cast<size_t>(para) >= doc.para_count();
  Pos at = doc.clamp(doc.caret);
  Pos after = doc.insert(at, text, CharAttr{font_or_current(font), 0, 0}, keep ? 0 : uint32_t(para), keep);
  doc.caret = doc.anchor = after;
}

void Control::change_font(const std::function<void(Font&)>& change) {
  if (!has_selection()) {
    // Without a selection only the font for coming text changes, and the document's text is left
    // alone.
    Font f = doc.font(current_font);
    change(f);
    current_font = doc.font_id(f);
    return;
  }
  // Maps old font id to new, with UINT32_MAX for "not seen yet", so `change` runs once per font:
  // 500 selected characters in two fonts call it twice.
  std::vector<uint32_t> mapped(doc.font_count(), UINT32_MAX);
  doc.map_fonts(first(), last(), [&](uint32_t id) {
    if (id >= mapped.size()) mapped.resize(id + 1, UINT32_MAX);
    if (mapped[id] == UINT32_MAX) {
      // The change is made on a copy, because text outside the selection may share this font
      // record.
      Font f = doc.font(id);
      change(f);
      mapped[id] = doc.font_id(f);
    }
    return mapped[id];
  });
}

void change_paras(Control& c, const std::function<void(ParaFormat&)>& change) {
  int32_t from, to;
  c.selected_lines(from, to);
  // The same scheme as in change_font: each format in use is copied, changed once and looked up
  // again for later lines.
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

std::u16string from_ansi(const char* text, long length) {
  if (!text) return {};
  // A negative length means the text ends at its NUL; otherwise exactly that many bytes are
  // converted.
  int n = length < 0 ? lstrlenA(text) : static_cast<int>(length);
  if (n <= 0) return {};
  return to_u16_text(std::string_view(text, static_cast<size_t>(n)));
}

std::string to_ansi(std::u16string_view text) { return from_u16_text(text); }

std::u16string face_name(const char* face) {
  // The name is cut to 31 characters first and at the ";" second. "Arial;x" gives "Arial", and
  // ";x" leaves nothing and so gives the default face.
  std::u16string name = from_ansi(face).substr(0, 31);
  name = name.substr(0, name.find(u';'));  // the RTF font table ends a name there
  return name.empty() ? Font{}.face : name;
}

void copy_out(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  // One byte is kept for the NUL: "abcdef" into a buffer of 5 becomes "abcd".
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// The extra byte is the string's NUL. The release hands the block to the caller, who owns it from
// then on.
HGLOBAL global_copy(const std::string& bytes) { return global_block_of(bytes.c_str(), bytes.size() + 1).release(); }

bool read_file(const char* path, std::string& bytes, size_t limit) {
  if (!path) return false;
  std::u16string wide = from_ansi(path);
  KernelHandle file(CreateFileW(reinterpret_cast<LPCWSTR>(wide.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size;
  // The size is held against the limit before any memory is taken. The default limit, 1 GiB, also
  // fits the DWORD count of ReadFile.
  bool ok = GetFileSizeEx(file.get(), &size) && static_cast<uint64_t>(size.QuadPart) <= limit;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    // An empty file succeeds without a read, and a short read counts as failure.
    ok = bytes.empty() ||
         (ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
  }
  return ok;
}

bool write_file(const char* path, const std::string& bytes) {
  if (!path) return false;
  std::u16string wide = from_ansi(path);
  KernelHandle file(CreateFileW(reinterpret_cast<LPCWSTR>(wide.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD put = 0;
  // CREATE_ALWAYS has already emptied the file, so empty bytes need no write and still succeed.
  return bytes.empty() ||
         (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size());
}

bool load_bytes(Control& c, const std::string& bytes) {
  // The bytes are read into a separate document, so RTF that fails to parse leaves the control's
  // content untouched. Plain text ends at its first NUL, and empty input gives an empty document.
  Document loaded;
  if (looks_like_rtf(bytes)) {
    if (!read_rtf(bytes, loaded).ok) return false;
  } else if (!bytes.empty() && bytes[0] != '\0') {
    loaded.insert(Pos{}, from_ansi(bytes.c_str(), static_cast<long>(strnlen(bytes.c_str(), bytes.size()))), CharAttr{},
                  0);
  }
  // Font ids are the new document's now: the current and the default
  // font go over by value.
  Font current = c.doc.font(c.current_font), standard = c.doc.font(c.default_font);
  c.doc.take(std::move(loaded));
  c.current_font = c.doc.font_id(current);
  c.default_font = c.doc.font_id(standard);
  // This comes last because it works with current_font, which must already be an id of the new
  // document.
  c.place_caret(Pos{});
  return true;
}

bool insert_bytes(Control& c, std::string_view bytes, Pos at) {
  if (looks_like_rtf(bytes)) {
    // RTF is parsed on its own first, so a failure changes nothing in the control's document.
    Document part;
    if (!read_rtf(bytes, part).ok) return false;
    Pos after = c.doc.insert_document(at, part);
    c.doc.caret = c.doc.anchor = after;
    return true;
  }
  c.doc.caret = c.doc.anchor = c.doc.clamp(at);
  // The view need not end in a NUL, so its length is passed. The two -1 ask for the current font
  // and the present paragraph format.
  c.insert_text(from_ansi(bytes.data(), static_cast<long>(bytes.size())), -1, -1);
  return true;
}

}  // namespace ter
