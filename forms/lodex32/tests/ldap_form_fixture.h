// Lodex32 through the test host: a form whose LDAP.KV lies in a fresh
// mailbox directory, the servers the runner started, and the hands of a
// user (combos, texts, buttons, clicks on result rows).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/form_host.h"

// Where the directory entries of the test servers lie.
constexpr char kPeopleRoot[] = "dc=example,dc=test";
constexpr char kLimitedRoot[] = "dc=limited,dc=test";
constexpr char kAnnDn[] = "uid=alee,ou=people,dc=example,dc=test";

class LodexForm : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static int slapd_port();
  static int fake_port();
  // A "Directory" line for the preference file.
  static std::string directory_line(const std::string& title, const std::string& host, int port, bool anonymous,
                                    const std::string& bind_name, const std::string& password,
                                    const std::string& root);
  void write_prefs(const std::string& lines);  // after the file's comment line
  std::string read_prefs() const;              // the mailbox copy; "" when there is none
  bool prefs_exist() const;

  void open(int width = 620, int height = 440);
  HWND item(int id) const { return GetDlgItem(host.form(), id); }
  std::string text_of(int id) const;
  void select(int combo, int index);
  void set_text(int id, const char* text);
  void check(int id, bool on);
  void click(int button);  // a host button or a form button, by id
  // One criterion (and "Und" with a second one when given), then the query.
  void search(int attribute, int mode, const char* text);
  void search_both(int attribute, int mode, const char* text, int attribute2, int mode2, const char* text2);

  std::vector<std::string> statuses() const;  // "text" or "clear", in order
  std::vector<std::string> requests_text(unsigned message, WPARAM wparam) const;
  // Result rows: click one, extend with Shift, double-click.
  int row_height() const;
  void click_row(int row, WPARAM keys = 0);
  void select_rows(int first, int last);
  void drop_on(HWND window);

  FormHost host;
  std::string root_, mailbox_, base_;
};
