/*
 * Checks how LoadWinInet fills the shared table that wininet() returns: bound by name, left null
 * when the library is missing, and holding one reference after repeated loads. The table and the
 * settings outlive each test, so TearDown restores both for the next one.
 */
#include "varnhtml/wininet_binding.h"

#include <gtest/gtest.h>

#include "varnhtml/tests/temp_home.h"
#include "varnhtml/varn_settings.h"

namespace {

// Counts the entries that are not null, so a full table gives 11. A function added to
// WinInetBinding needs a line here and a new expected count.
int bound_entries(const WinInetBinding& b) {
  const void* entries[] = {reinterpret_cast<const void*>(b.InternetGetConnectedState),
                           reinterpret_cast<const void*>(b.InternetQueryOption),
                           reinterpret_cast<const void*>(b.InternetSetOption),
                           reinterpret_cast<const void*>(b.InternetOpen),
                           reinterpret_cast<const void*>(b.InternetOpenUrl),
                           reinterpret_cast<const void*>(b.InternetQueryDataAvailable),
                           reinterpret_cast<const void*>(b.InternetReadFile),
                           reinterpret_cast<const void*>(b.InternetCloseHandle),
                           reinterpret_cast<const void*>(b.HttpQueryInfo),
                           reinterpret_cast<const void*>(b.HttpSendRequest),
                           reinterpret_cast<const void*>(b.InternetSetStatusCallback)};
  int n = 0;
  for (const void* e : entries) n += e != nullptr;
  return n;
}

class WinInetBindingTest : public testing::Test {
 protected:
  TempHome home;
  // Declared after home because it is built from it; destruction runs in reverse, so scope goes
  // while home still exists.
  LogToHome scope{home};
  void SetUp() override { home.write("varnhtml.log", ""); }
  void TearDown() override {
    // Set before the load, which then drops what the test bound; the defaults come back last, or
    // the reload would run without unloading.
    varn_settings().unloadwininet = true;
    LoadWinInet();
    varn_settings() = VarnSettings{};
  }
};

TEST_F(WinInetBindingTest, BindsEveryEntryByName) {
  LoadWinInet();
  EXPECT_EQ(bound_entries(wininet()), 11);
  // The table holds the library's own functions.
  EXPECT_EQ(reinterpret_cast<FARPROC>(wininet().InternetOpen),
            GetProcAddress(GetModuleHandleA("wininet.dll"), "InternetOpenA"));
}

TEST_F(WinInetBindingTest, MissingLibraryLeavesEveryEntryUnboundAndLogs) {
  varn_settings().unloadwininet = true;
  LoadWinInet("no-such-wininet.dll");
  EXPECT_EQ(bound_entries(wininet()), 0);
  EXPECT_EQ(home.read("varnhtml.log"), "09:05:07 RWD Loading WinInet failed \r\n");
}

TEST_F(WinInetBindingTest, UnloadingReleasesOnlyTheBindingsOwnReferences) {
  varn_settings().unloadwininet = true;
  // Each reload gives back the reference of the one before, so three loads leave 1 and not 3.
  for (int i = 0; i < 3; ++i) LoadWinInet();
  EXPECT_EQ(wininet().references, 1);
  EXPECT_EQ(bound_entries(wininet()), 11);
  // The module's own import keeps the library loaded throughout.
  EXPECT_NE(GetModuleHandleA("wininet.dll"), nullptr);
}

}  // namespace
