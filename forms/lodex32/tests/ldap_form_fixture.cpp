#include "ldap_form_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "forms/ctlkit/listselect.h"
#include "forms/lookup/result_list.h"

namespace {

void remove_tree(const std::string& directory) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = directory + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        remove_tree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(directory.c_str());
}

int port_from(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : 0;
}

}  // namespace

void LodexForm::SetUp() {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  static int serial = 0;
  root_ = std::string(temp) + "lodex-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
  mailbox_ = root_ + "\\mailbox";
  base_ = root_ + "\\base";
  CreateDirectoryA(root_.c_str(), nullptr);
  CreateDirectoryA(mailbox_.c_str(), nullptr);
  CreateDirectoryA(base_.c_str(), nullptr);
  host.script.mailbox_dir = mailbox_;
  host.script.base_dir = base_;
  ASSERT_TRUE(host.load("lodex32.dll"));
  ASSERT_NE(slapd_port(), 0) << "run through with-test-servers";
}

void LodexForm::TearDown() {
  if (host.frame_alive()) host.close();
  remove_tree(root_);
}

int LodexForm::slapd_port() { return port_from("NSLDAP_TEST_SLAPD_PORT"); }
int LodexForm::fake_port() { return port_from("NSLDAP_TEST_FAKE_PORT"); }

std::string LodexForm::directory_line(const std::string& title, const std::string& host_name, int port,
                                      bool anonymous, const std::string& bind_name, const std::string& password,
                                      const std::string& root) {
  return "Directory = " + title + "| " + host_name + "| " + std::to_string(port) + "| " + (anonymous ? "Y" : "N") +
         "| " + bind_name + "| " + password + "| " + root + "\r\n";
}

void LodexForm::write_prefs(const std::string& lines) {
  std::ofstream out(mailbox_ + "\\LDAP.KV", std::ios::binary);
  out << "# Velmora Mail LDAP Extension Preferences.\r\n\r\n" << lines;
}

std::string LodexForm::read_prefs() const {
  std::ifstream in(mailbox_ + "\\LDAP.KV", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool LodexForm::prefs_exist() const {
  return GetFileAttributesA((mailbox_ + "\\LDAP.KV").c_str()) != INVALID_FILE_ATTRIBUTES;
}

void LodexForm::open(int width, int height) {
  ASSERT_EQ(host.init(0x0100, 0, nullptr), 1);
  ASSERT_NE(host.form(), nullptr);
  host.open(width, height);
}

std::string LodexForm::text_of(int id) const {
  std::string text(8192, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(item(id), text.data(), static_cast<int>(text.size()))));
  return text;
}

void LodexForm::select(int combo, int index) {
  SendMessageA(item(combo), CB_SETCURSEL, index, 0);
  SendMessageA(host.form(), WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item(combo)));
}

void LodexForm::set_text(int id, const char* text) { SetWindowTextA(item(id), text); }

void LodexForm::check(int id, bool on) {
  if ((IsDlgButtonChecked(host.form(), id) == BST_CHECKED) != on) SendMessageA(item(id), BM_CLICK, 0, 0);
}

void LodexForm::click(int button) {
  HWND window = item(button);
  ASSERT_NE(window, nullptr) << button;
  SendMessageA(window, BM_CLICK, 0, 0);
  host.pump();
}

void LodexForm::search(int attribute, int mode, const char* text) {
  check(110, false);
  select(106, attribute);
  select(107, mode);
  set_text(101, text);
  click(139);
}

void LodexForm::search_both(int attribute, int mode, const char* text, int attribute2, int mode2,
                            const char* text2) {
  check(110, true);
  select(106, attribute);
  select(107, mode);
  set_text(101, text);
  select(120, attribute2);
  select(121, mode2);
  set_text(122, text2);
  click(139);
}

std::vector<std::string> LodexForm::statuses() const {
  std::vector<std::string> out;
  for (const auto& [section, text] : host.status) out.push_back(text == "clear" ? text : std::to_string(section) + ":" + text);
  return out;
}

std::vector<std::string> LodexForm::requests_text(unsigned message, WPARAM wparam) const {
  std::vector<std::string> out;
  for (const FormRequest* request : host.requests_of(message))
    if (request->wparam == wparam) out.push_back(request->text);
  return out;
}

int LodexForm::row_height() const {
  // Measuring again sets what the control holds already.
  return static_cast<int>(SendMessageA(item(IDC_RESULT_LIST), LDUM_MEASUREFONT, 0, 0));
}

void LodexForm::click_row(int row, WPARAM keys) {
  HWND list = item(IDC_RESULT_LIST);
  const LPARAM at = MAKELPARAM(20, (row - 1) * row_height() + row_height() / 2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
  SendMessageA(list, WM_LBUTTONUP, keys, at);
  host.pump();
}

void LodexForm::select_rows(int first, int last) {
  click_row(first);
  if (last != first) click_row(last, MK_SHIFT);
}

void LodexForm::drop_on(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  POINT point{rect.left + 5, rect.top + 5};
  SendMessageA(host.form(), LDUN_DROP, reinterpret_cast<WPARAM>(WindowFromPoint(point)), reinterpret_cast<LPARAM>(&point));
  host.pump();
}
