// Lodex32 through the test host, with the servers the runner started.
#pragma once

#include <string>
#include <vector>

#include "forms/lookup/tests/lookup_form_fixture.h"

// Where the directory entries of the test servers lie.
constexpr char kPeopleRoot[] = "dc=example,dc=test";
constexpr char kLimitedRoot[] = "dc=limited,dc=test";
constexpr char kAnnDn[] = "uid=alee,ou=people,dc=example,dc=test";

class LodexForm : public LookupFormTest {
 protected:
  LodexForm() : LookupFormTest("lodex32.dll", "LDAP.KV", "# Velmora Mail LDAP Extension Preferences.") {}
  void SetUp() override;

  static int slapd_port();
  static int fake_port();
  // A "Directory" line for the preference file.
  static std::string directory_line(const std::string& title, const std::string& host, int port, bool anonymous,
                                    const std::string& bind_name, const std::string& password, const std::string& root);
  // One criterion (and "Und" with a second one when given), then the query.
  void search(int attribute, int mode, const char* text);
  void search_both(int attribute, int mode, const char* text, int attribute2, int mode2, const char* text2);
  std::vector<std::string> statuses() const;  // "section:text" or "clear", in order
};
