/*
 * Reads a preferences text into a server list, a search history and window values, then writes
 * them back and compares the result. The list is set up before reading and released with
 * ph_servers_free at the end.
 */
#include "forms/nomen32/ph_server.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PhPrefs, RoundTripAndDefaults) {
  dlist servers;
  dlist_init(&servers, sizeof(ph_server), DLIST_COPY, 0);
  SearchHistory history;
  PrefWindow prefs;
  ph_prefs_read(
      "# Velmora Mail PH Extension Preferences.\r\n\r\n"
      "Directory = Campus| ph.example| 1105\r\n"
      "Directory = Two fields| only\r\n"
      "Directory = |  | 0\r\n"
      "Window = 5 6\r\n"
      "Search_for = lee\r\n",
      &servers, history, prefs);
  // Three Directory lines give two servers: the one with two fields is skipped, while blank title
  // and host fields are accepted.
  ASSERT_EQ(servers.count, 2);
  auto* first = static_cast<ph_server*>(dlist_find_data(&servers, 1));
  auto* second = static_cast<ph_server*>(dlist_find_data(&servers, 2));
  EXPECT_STREQ(first->host, "ph.example");
  EXPECT_EQ(first->port, 1105);
  EXPECT_EQ(second->port, 105);  // 0 is the PH port
  EXPECT_EQ(ph_server_titled(&servers, "Campus"), first);
  EXPECT_EQ(ph_server_titled(&servers, "[No title]"), second);  // as the combo shows an untitled one
  EXPECT_EQ(ph_server_titled(&servers, "Other"), nullptr);
  // The writer puts out the port in use, so the 0 that was read comes back as 105.
  EXPECT_EQ(ph_prefs_write(&servers, prefs.top, prefs.left, history),
            "# Velmora Mail PH Extension Preferences.\r\n\r\n"
            "Directory = Campus| ph.example| 1105\r\n"
            "Directory =  |  | 105\r\n"
            "Window = 5 6\r\n"
            "Search_for = lee\r\n");
  ph_servers_free(&servers);

  ph_server fresh;
  ph_server_init(&fresh);
  EXPECT_EQ(fresh.port, 105);
  ph_server_free(&fresh);
}

}  // namespace
