// A directory look-up form through the test host: its preference file in
// a fresh mailbox directory, and the hands of a user (combos, texts,
// buttons, clicks on result rows, drops).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/form_host.h"

class LookupFormTest : public ::testing::Test {
 protected:
  LookupFormTest(const char* module, const char* prefs_file, const char* prefs_comment)
      : module_(module), prefs_file_(prefs_file), prefs_comment_(prefs_comment) {}
  void SetUp() override;
  void TearDown() override;

  void write_prefs(const std::string& lines);  // after the file's comment line
  std::string read_prefs() const;              // the mailbox copy; "" when there is none
  std::string prefs_path() const { return mailbox_ + "\\" + prefs_file_; }

  void open(int width = 620, int height = 440);
  HWND item(int id) const { return GetDlgItem(host.form(), id); }
  std::string text_of(int id) const;
  void select(int combo, int index);
  void set_text(int id, const char* text);
  void check(int id, bool on);
  void click(int button);  // a host button or a form button, by id

  std::vector<std::string> requests_text(unsigned message, WPARAM wparam) const;
  // Result rows: click one, extend with Shift; two clicks on one row within
  // the double-click time are a double click.
  int row_height() const;
  void click_row(int row, WPARAM keys = 0);
  void select_rows(int first, int last);
  void drop_on(HWND window);  // as the list reports a drop at the window's corner

  TempFolder folder_;  // made before the host, removed after it
  FormHost host;
  std::string mailbox_, base_;

 private:
  const char* module_;
  const char* prefs_file_;
  const char* prefs_comment_;
};
