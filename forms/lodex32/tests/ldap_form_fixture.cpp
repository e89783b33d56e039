/*
 * Drives the form as a user would, by control id, and builds the preference lines it loads. The
 * test servers' ports come from the environment, and SetUp fails the test when the slapd port is
 * missing or 0; the fake server's port is not checked there.
 */
#include "forms/lodex32/tests/ldap_form_fixture.h"

#include <cstdlib>

namespace {

int port_from(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : 0;
}

}  // namespace

void LodexForm::SetUp() {
  LookupFormTest::SetUp();
  ASSERT_NE(slapd_port(), 0) << "run through with-test-servers";
}

int LodexForm::slapd_port() { return port_from("NSLDAP_TEST_SLAPD_PORT"); }
int LodexForm::fake_port() { return port_from("NSLDAP_TEST_FAKE_PORT"); }

// The fields follow the order ldap_prefs_read expects. An anonymous server gives, for example,
// "Directory = Test| localhost| 389| Y| | | dc=example,dc=test".
std::string LodexForm::directory_line(const std::string& title, const std::string& host_name, int port, bool anonymous,
                                      const std::string& bind_name, const std::string& password,
                                      const std::string& root) {
  return "Directory = " + title + "| " + host_name + "| " + std::to_string(port) + "| " + (anonymous ? "Y" : "N") +
         "| " + bind_name + "| " + password + "| " + root + "\r\n";
}

void LodexForm::search(int attribute, int mode, const char* text) {
  // Clears the box explicitly, since an earlier search_both in the same test leaves it checked.
  check(110, false);
  select(106, attribute);
  select(107, mode);
  set_text(101, text);
  click(139);
}

void LodexForm::search_both(int attribute, int mode, const char* text, int attribute2, int mode2, const char* text2) {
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
  for (const auto& [section, text] : host.status)
    out.push_back(text == "clear" ? text : std::to_string(section) + ":" + text);
  return out;
}
