// One editor control: its window, its document and the settings callers
// make through the exports.
#pragma once

#include "platform/ter32/include/ter32_api.h"

#include "platform/ter32/model/document.h"
#include "boundary/guard.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ter {

class View;

struct Control {
  Control();
  ~Control();

  HWND hwnd = nullptr;
  Document doc;
  std::unique_ptr<View> view;  // made with the window
  uint32_t current_font = 0;
  uint32_t default_font = 0;  // the creation font: empty lines take its height
  uint32_t current_para = 0;
  DWORD flags[6] = {};  // option words 223, 348, 536, 595, 668, 135
  HACCEL accelerators = nullptr;
  bool read_only = false;
  bool redraw = true;
  bool html_option = false;   // 411
  bool link_marking = true;   // 46
  bool control_flag = false;  // 47
  int output_format = TER_FORMAT_DEFAULT;
  int wrap_width = 0;  // twips
  int text_width = 0;
  int margin_left = 1440, margin_right = 1440;
  bool margins_set = false;  // 67 was called: rows wrap in the page's column
  int page_width = 12240;    // twips (8.5 inches)
  COLORREF text_colour = 0;
  COLORREF background = 0xFFFFFF;
  int setup = 0;
  TerCreateRecord creation{};
  std::map<uint32_t, HWND> windows;  // embedded windows by object id
  // Shift+Enter typed while the parent is told of it: 209 inserts the
  // break then, and the control does not insert another.
  bool shift_enter_pending = false;
  bool shift_enter_done = false;

  void repaint(BOOL wanted);
  // The selection in order, or the caret twice.
  Pos first() const;
  Pos last() const;
  bool has_selection() const { return doc.anchor != doc.caret; }
  // Lines a paragraph command acts on: the selection's, or the caret's.
  void selected_lines(int32_t& from, int32_t& to) const;
  // Caret and anchor to one place; the current font follows the text.
  void place_caret(Pos at);
  // After a user's action: the caret in sight, the window repainted.
  void shown();
  void select(Pos from, Pos to);
  uint32_t font_or_current(int id) const;
  uint32_t para_or_current(int id) const;
  // Inserts text at the caret and moves the caret behind it.
  void insert_text(std::u16string_view text, int font, int para);
  // Changes the font of the selection, or the current font without one.
  void change_font(const std::function<void(Font&)>& change);
};

// Changes the paragraph formats of the selected lines, or the caret's.
void change_paras(Control& c, const std::function<void(ParaFormat&)>& change);

// This DLL.
HINSTANCE module_handle();

// The control behind a window, or null when it is not one of ours.
Control* control_of(HWND hwnd);
HWND create_control(const TerCreateRecord& record);

std::u16string from_ansi(const char* text, long length = -1);
std::string to_ansi(std::u16string_view text);
// A font face as the font table can hold it: 31 characters, no ";".
std::u16string face_name(const char* face);
// Copies into a caller's buffer, at most size - 1 bytes and a NUL.
void copy_out(const std::string& text, char* buffer, int size);
HGLOBAL global_copy(const std::string& bytes);
bool read_file(const char* path, std::string& bytes, size_t limit = 0x40000000);
bool write_file(const char* path, const std::string& bytes);
// Replaces or extends the content with RTF or plain text.
bool load_bytes(Control& c, const std::string& bytes);
bool insert_bytes(Control& c, std::string_view bytes, Pos at);

// Runs an export's body through the suite's guard; an exception becomes the
// export's failure result.
template <class R, class F>
R guarded(R failure, F&& body) noexcept {
  return boundary::Guard("TER32", failure, body);
}

template <class R, class F>
R with_control(HWND hwnd, R failure, F&& body) noexcept {
  return guarded(failure, [&]() -> R {
    Control* c = control_of(hwnd);
    return c ? body(*c) : failure;
  });
}

}  // namespace ter
