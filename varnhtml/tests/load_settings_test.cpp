/*
 * Runs LoadSettings on temporary home and base folders and checks the process-wide settings,
 * versions and warn list it fills. A known varnhtml version in module_versions() marks the work as
 * done, so each test empties that record before loading.
 */
#include "varnhtml/load_settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "varnhtml/remote_cache.h"
#include "varnhtml/tests/temp_home.h"
#include "host/testing/test_process.h"
#include "varnhtml/varn_settings.h"

namespace {

TEST(LoadSettings, HostVersionSetsTheUrlRequestDefault) {
  const struct {
    const char* program;
    const char* version;
    bool wanturlrequest;
  } cases[] = {{"host_version_4_51_2_0.exe", "4.51.2.0", true},
               {"host_version_4_41_0_0.exe", "4.41.0.0", false},
               {"host_version_10_0_0_0.exe", "10.0.0.0", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    TempHome home, base;
    ASSERT_TRUE(CopyFileA(bin_path(c.program).c_str(), base.file("winkv-32.exe").c_str(), FALSE));
    module_versions() = {};
    LoadSettings(home.path(), base.path());
    EXPECT_EQ(module_versions().host, c.version);
    EXPECT_EQ(varn_settings().wanturlrequest, c.wanturlrequest);
    // No version resource on varnhtml.dll here: it runs again next time.
    EXPECT_EQ(module_versions().varnhtml, "");
  }
}

TEST(LoadSettings, RunsOncePerProcessAndPreparesCacheAndWarnList) {
  TempHome home, base;
  LogToHome scope(home);
  home.write("varnhtml.log", "");
  ASSERT_TRUE(CopyFileA(bin_path("host_version_4_51_2_0.exe").c_str(), base.file("varnhtml.dll").c_str(), FALSE));
  base.write("varnwarn.txt", "known.test\r\n");
  module_versions() = {};
  LoadSettings(home.path(), base.path());
  EXPECT_EQ(module_versions().varnhtml, "4.51.2.0");
  EXPECT_TRUE(home.exists("RmtFiles"));
  // The file has "known.test", so the match ignores case.
  EXPECT_TRUE(warn_list().Contains("KNOWN.test"));
  const std::string log = home.read("varnhtml.log");
  EXPECT_NE(log.find("INI: Unable to find a Varnhtml.ini to process, using default values"), std::string::npos);
  EXPECT_NE(log.find("Varnhtml Version: 4.51.2.0"), std::string::npos);

  // The file appears only after the first load; reading it now would turn wantbl on.
  home.write("varnhtml.ini", "wantbl=1\r\n");
  LoadSettings(home.path(), base.path());
  EXPECT_FALSE(varn_settings().wantbl);  // the file is read once per process
  // Clears the mark so that a later test in this process can load again.
  module_versions() = {};
}

}  // namespace
