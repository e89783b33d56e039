// FORMINIT's version and mode tests over every form extension that is
// built: what each accepts, that a refusal creates nothing, and what each
// does with the procedure-name buffer.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/form_host.h"

namespace {

struct Extension {
  const char* module;
  unsigned accepted_mode;  // 2: any mode
  bool tests_major;
  bool writes_empty_name;  // even when it refuses
};

// clang-format off
const Extension kExtensions[] = {
    {"lodex32.dll", 0, true, false},   {"nomen32.dll", 0, true, false},    {"pokey32.dll", 0, true, false},
    {"merja32.dll", 0, false, false},  {"telnote32.dll", 0, true, false},  {"cardra32.dll", 1, true, false},
    {"clipline32.dll", 2, true, true},
};
// clang-format on

struct Row {
  DWORD version;
  DWORD mode;
};
const Row kRows[] = {{0x01FF, 0}, {0x01FF, 1}, {0x0200, 0}, {0x0200, 1}, {0x0101, 0}, {0x0101, 1}};

bool expect_created(const Extension& e, const Row& row) {
  const bool mode_ok = e.accepted_mode == 2 || row.mode == e.accepted_mode;
  const bool version_ok = !e.tests_major || form_major_version(row.version) <= 1;
  return mode_ok && version_ok;
}

TEST(FormVersions, TableOverTheBuiltExtensions) {
  std::vector<std::string> absent;
  for (const Extension& e : kExtensions) {
    {
      FormHost probe;
      if (!probe.load(e.module)) {
        absent.push_back(e.module);
        continue;
      }
    }
    for (const Row& row : kRows) {
      FormHost host;
      ASSERT_TRUE(host.load(e.module));
      host.script.name_buffer_fill = "untouched";
      const WORD created = host.init(row.version, row.mode, nullptr);
      const std::string where =
          std::string(e.module) + " version " + std::to_string(row.version) + " mode " + std::to_string(row.mode);
      EXPECT_EQ(created != 0, expect_created(e, row)) << where;
      if (!created) {
        EXPECT_EQ(host.frame_children(), 0u) << where << ": a refusal creates nothing";
      }
      EXPECT_EQ(host.proc_name(), e.writes_empty_name ? "" : "untouched") << where;
      // Below 0x102 the merge form shows its version notice and goes on.
      if (!e.tests_major && row.version == 0x0101 && created) {
        EXPECT_FALSE(host.message_boxes.empty()) << where;
      }
    }
  }
  if (!absent.empty()) {
    std::string list;
    for (const std::string& name : absent) list += " " + name;
    std::printf("not built yet, left out of the table:%s\n", list.c_str());
  }
}

}  // namespace
