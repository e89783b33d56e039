// LDAP.KV through the reader and writer, with a stand-in for the data
// protection (the real one is tested under Wine).
#include "forms/lodex32/ldap_server.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reverses the text behind a mark: "abc" becomes "seal:cba". The clear text is therefore not to be
// found in the written file.
bool fake_protect(const std::string& clear, std::string& sealed) {
  sealed = "seal:" + std::string(clear.rbegin(), clear.rend());
  return true;
}
bool fake_unprotect(const std::string& sealed, std::string& clear) {
  if (sealed.rfind("seal:", 0) != 0) return false;
  // Reads backwards and stops before the 5 characters of "seal:", so "seal:cba" gives "abc" again.
  clear.assign(sealed.rbegin(), sealed.rend() - 5);
  return true;
}
// Acts as a protection that cannot open the field.
bool refuse(const std::string&, std::string&) { return false; }
const PasswordSeal kSeal{fake_protect, fake_unprotect};

// Holds one server list, history and window position per test; the list's entries own their
// strings and are freed in TearDown.
class LdapPrefsFile : public ::testing::Test {
 protected:
  void SetUp() override { dlist_init(&servers, sizeof(ldap_server), DLIST_COPY, 0); }
  void TearDown() override { ldap_servers_free(&servers); }
  // Positions count from 1. The result is dereferenced at once, so the tests assert the count
  // first.
  const ldap_server& server(int position) { return *static_cast<ldap_server*>(dlist_find_data(&servers, position)); }
  void read(const std::string& text, const PasswordSeal& seal = kSeal) {
    ldap_prefs_read(text, &servers, history, prefs, seal);
  }

  dlist servers;
  SearchHistory history;
  PrefWindow prefs;
};

TEST_F(LdapPrefsFile, LegacyClearTextIsReadAndWrittenProtected) {
  // A directory line needs seven fields. The password here has no {DPAPI} mark and is taken as
  // clear text.
  read(
      "# Velmora Mail LDAP Extension Preferences.\r\n"
      "\r\n"
      "; a comment\r\n"
      "Directory = People| ldap.example| 1389| N| uid=alee,dc=example| ann-secret| dc=example\r\n"
      "Directory = Six fields| h| 389| Y| | \r\n"
      "Directory = Anonymous| other.example| 0| y|  |  |  \r\n"
      "Window = 25 70\r\n"
      "Search_for = Lee\r\n");
  ASSERT_EQ(servers.count, 2);  // the six-field line is ignored
  EXPECT_STREQ(server(1).title, "People");
  EXPECT_STREQ(server(1).host, "ldap.example");
  EXPECT_EQ(server(1).port, 1389);
  EXPECT_EQ(server(1).anonymous, 0);
  EXPECT_STREQ(server(1).bind_name, "uid=alee,dc=example");
  EXPECT_STREQ(server(1).password, "ann-secret");
  EXPECT_STREQ(server(1).root, "dc=example");
  EXPECT_EQ(server(2).port, 0);  // the library reads 0 as 389
  // A small y counts as anonymous as well; it is written back as "Y".
  EXPECT_EQ(server(2).anonymous, 1);
  EXPECT_STREQ(server(2).password, "");
  EXPECT_TRUE(prefs.window_set);
  EXPECT_EQ(prefs.top, 25);
  EXPECT_EQ(prefs.left, 70);

  const std::string written = ldap_prefs_write(&servers, prefs.top, prefs.left, history, kSeal);
  EXPECT_EQ(written.find("ann-secret"), std::string::npos) << written;
  // Same heading and fields as before, with the password field now starting with {DPAPI}.
  EXPECT_EQ(written.rfind("# Velmora Mail LDAP Extension Preferences.\r\n\r\nDirectory = People| ldap.example| "
                          "1389| N| uid=alee,dc=example| {DPAPI}",
                          0),
            0u)
      << written;
  EXPECT_NE(written.find("\r\nDirectory = Anonymous| other.example| 0| Y|  |  |  \r\nWindow = 25 70\r\n"
                         "Search_for = Lee\r\n"),
            std::string::npos)
      << written;

  // Read back, the password is the same.
  ldap_servers_free(&servers);
  // List and history are emptied first, so what is checked next can come only from the written
  // text.
  history.clear();
  read(written);
  ASSERT_EQ(servers.count, 2);
  EXPECT_STREQ(server(1).password, "ann-secret");
  EXPECT_EQ(history.texts(), std::vector<std::string>{"Lee"});
}

// A field this user's protection cannot open is kept as it was rather
// than lost, until a new password is given.
TEST_F(LdapPrefsFile, UnreadablePasswordIsWrittenBackUnchanged) {
  const std::string line = "Directory = T| h| 389| N| cn=x| {DPAPI}c2VhbDp0ZXJjZXM=| r\r\n";
  // Reading with refuse leaves the password empty, but the entry has to remember the field's text.
  read(line, PasswordSeal{fake_protect, refuse});
  ASSERT_EQ(servers.count, 1);
  EXPECT_STREQ(server(1).password, "");
  // The writer could seal with kSeal, yet it must not replace the stored field by a sealed empty
  // password.
  std::string written = ldap_prefs_write(&servers, 0, 0, history, kSeal);
  EXPECT_NE(written.find("| {DPAPI}c2VhbDp0ZXJjZXM=| r\r\n"), std::string::npos) << written;

  auto& changed = *static_cast<ldap_server*>(dlist_find_data(&servers, 1));
  // From now on the entry has a password of its own, and the remembered field must no longer be
  // written.
  ldap_server_set(&changed.password, "new one");
  written = ldap_prefs_write(&servers, 0, 0, history, kSeal);
  EXPECT_EQ(written.find("c2VhbDp0ZXJjZXM="), std::string::npos);
  // The new password is sealed before it is written, not put down as typed.
  EXPECT_EQ(written.find("new one"), std::string::npos);
}

TEST_F(LdapPrefsFile, HistoryKeepsNineteenNewestFirst) {
  // One more than the history holds, so "text 1" drops out.
  for (int i = 1; i <= 20; ++i) history.use("text " + std::to_string(i));
  ASSERT_EQ(history.texts().size(), 19u);
  EXPECT_EQ(history.texts().front(), "text 20");
  EXPECT_EQ(history.texts().back(), "text 2");  // the oldest went
  // A text that is already listed moves to the front and is not added twice, so the count stays
  // 19.
  history.use("text 10");
  EXPECT_EQ(history.texts().front(), "text 10");
  EXPECT_EQ(history.texts().size(), 19u);

  const std::string written = ldap_prefs_write(&servers, 1, 2, history, kSeal);
  SearchHistory back;
  ldap_prefs_read(written, &servers, back, prefs, kSeal);
  // The file has the newest first, and reading it must not turn the order round.
  EXPECT_EQ(back.texts(), history.texts());
}

TEST_F(LdapPrefsFile, NewDefinitionDefaults) {
  ldap_server fresh;
  ldap_server_init(&fresh);
  // A new definition starts with LDAP's standard port and an anonymous bind.
  EXPECT_EQ(fresh.port, 389);
  EXPECT_EQ(fresh.anonymous, 1);
  EXPECT_STREQ(fresh.title, "");
  EXPECT_STREQ(ldap_server_title(&fresh), "");
  ldap_server_free(&fresh);
  // Freeing leaves a null pointer behind, not one to released memory.
  EXPECT_EQ(fresh.password, nullptr);
}

}  // namespace
