#include "forms/lookup/tests/lookup_form_fixture.h"

#include <fstream>
#include <iterator>

#include "forms/ctlkit/listselect.h"
#include "forms/lookup/result_list.h"

void LookupFormTest::SetUp() {
  mailbox_ = folder_.folder("mailbox");
  base_ = folder_.folder("base");
  host.script.mailbox_dir = mailbox_;
  host.script.base_dir = base_;
  host.script.temp_dir = folder_.file("temp");
  ASSERT_TRUE(host.load(module_));
}

void LookupFormTest::TearDown() {
  if (host.frame_alive()) host.close();
}

void LookupFormTest::write_prefs(const std::string& lines) {
  std::ofstream out(prefs_path(), std::ios::binary);
  out << prefs_comment_ << "\r\n\r\n" << lines;
}

std::string LookupFormTest::read_prefs() const {
  std::ifstream in(prefs_path(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void LookupFormTest::open(int width, int height) {
  ASSERT_EQ(host.init(0x0100, 0, nullptr), 1);
  ASSERT_NE(host.form(), nullptr);
  host.open(width, height);
}

std::string LookupFormTest::text_of(int id) const {
  std::string text(16384, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(item(id), text.data(), static_cast<int>(text.size()))));
  return text;
}

void LookupFormTest::select(int combo, int index) {
  SendMessageA(item(combo), CB_SETCURSEL, index, 0);
  SendMessageA(host.form(), WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item(combo)));
}

void LookupFormTest::set_text(int id, const char* text) { SetWindowTextA(item(id), text); }

void LookupFormTest::check(int id, bool on) {
  if ((IsDlgButtonChecked(host.form(), id) == BST_CHECKED) != on) SendMessageA(item(id), BM_CLICK, 0, 0);
}

void LookupFormTest::click(int button) {
  HWND window = item(button);
  ASSERT_NE(window, nullptr) << button;
  SendMessageA(window, BM_CLICK, 0, 0);
  host.pump();
}

std::vector<std::string> LookupFormTest::requests_text(unsigned message, WPARAM wparam) const {
  std::vector<std::string> out;
  for (const FormRequest* request : host.requests_of(message))
    if (request->wparam == wparam) out.push_back(request->text);
  return out;
}

int LookupFormTest::row_height() const {
  // Measuring again sets what the control holds already.
  return static_cast<int>(SendMessageA(item(IDC_RESULT_LIST), LDUM_MEASUREFONT, 0, 0));
}

void LookupFormTest::click_row(int row, WPARAM keys) {
  HWND list = item(IDC_RESULT_LIST);
  const LPARAM at = MAKELPARAM(20, (row - 1) * row_height() + row_height() / 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
  SendMessageA(list, WM_LBUTTONUP, keys, at);
  host.pump();
}

void LookupFormTest::select_rows(int first, int last) {
  click_row(first);
  if (last != first) click_row(last, MK_SHIFT);
}

void LookupFormTest::drop_on(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  POINT point{rect.left + 5, rect.top + 5};
  SendMessageA(host.form(), LDUN_DROP, reinterpret_cast<WPARAM>(WindowFromPoint(point)),
               reinterpret_cast<LPARAM>(&point));
  host.pump();
}
