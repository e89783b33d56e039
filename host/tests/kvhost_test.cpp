#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/testing/test_process.h"

namespace {

DWORD run(const std::string& args) { return run_child("\"" + bin_path("kvhost.exe") + "\" " + args, 60000); }

TEST(Exports, DefExportedStdcallResolvesByPlainNameAndOrdinal) {
  HMODULE probe = LoadLibraryA("export_probe.dll");
  ASSERT_NE(probe, nullptr);
  using AddFn = int(WINAPI*)(int, int);
  auto add = reinterpret_cast<AddFn>(GetProcAddress(probe, "probe_add"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(GetProcAddress(probe, "probe_add@8"), nullptr);  // undecorated only
  using OrdinalFn = int(WINAPI*)();
  auto by_ordinal = reinterpret_cast<OrdinalFn>(GetProcAddress(probe, MAKEINTRESOURCEA(5)));
  ASSERT_NE(by_ordinal, nullptr);
  EXPECT_EQ(by_ordinal(), 7);
  FreeLibrary(probe);
}

TEST(Kvhost, ReportsMissingExportsThroughItsExitCode) {
  EXPECT_EQ(run("export_probe.dll probe_add probe_ordinal"), 0u);
  EXPECT_EQ(run("export_probe.dll probe_add no_such_export"), 1u);
  EXPECT_EQ(run("no_such_module.dll probe_add"), 2u);
  EXPECT_EQ(run("--list export_probe.dll"), 0u);
}

}  // namespace
