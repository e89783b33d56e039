// The delivered module, loaded by name as the host loads it, and a whole
// spelling session through the test host program.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "zezi/tests/dictionary_fixture.h"
#include "host/object_host.h"
#include "zezi/tests/stack_thunk.h"
#include "host/testing/test_process.h"

namespace {

TEST(Plugin, InitialiseByOrdinalOneRegistersBothClasses) {
  HMODULE module = LoadLibraryA("zezi.rlo");
  ASSERT_NE(module, nullptr);
  void* by_ordinal = reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(1)));
  ASSERT_NE(by_ordinal, nullptr);
  EXPECT_EQ(by_ordinal, reinterpret_cast<void*>(GetProcAddress(module, "oii_initialize")));
  ObjectHost host;
  const uint32_t args[] = {0, 0, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(host.table())), 0};
  int32_t moved = -1;
  EXPECT_EQ(call_counting_pops(by_ordinal, args, 4, &moved), 1);
  EXPECT_EQ(moved, 0);
  ASSERT_EQ(host.classes.size(), 2u);
  EXPECT_STREQ(host.classes[0].name, "zt.zezi.pv");
  EXPECT_STREQ(host.classes[1].name, "zt.zezi.hs");
  FreeLibrary(module);
}

// Runs kvhost.exe with its output in a file and returns that output.
std::string run_host(const std::string& args, DWORD* exit_code) {
  const std::string out_path = bin_path("dict_session.txt");
  *exit_code = run_child("\"" + bin_path("kvhost.exe") + "\" " + args, 60000, out_path.c_str());
  std::ifstream in(out_path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Plugin, SpellingSessionThroughTheTestHost) {
  DictionaryFixture fixture;
  DWORD code = 0;
  const std::string out =
      run_host("--dict zezi.rlo \"" + fixture.dir() + "\" hellos helo zzzzqqq cafe", &code);
  EXPECT_EQ(code, 0u) << out;
  EXPECT_NE(out.find("initialize 1: zt.zezi.pv zt.zezi.hs"), std::string::npos) << out;
  EXPECT_NE(out.find("dictionary t \"Test\" load 1"), std::string::npos) << out;
  EXPECT_NE(out.find("dictionary l1 \"Latin\" load 1"), std::string::npos) << out;
  // Both dictionaries answer alike, suggestions back in UTF-8.
  for (const char* line : {"  lookup hellos = 1", "  lookup helo = 0", "  suggest zzzzqqq = 0:",
                           "  suggest cafe = 1: caf\xC3\xA9"}) {
    size_t first = out.find(line);
    ASSERT_NE(first, std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find(line, first + 1), std::string::npos) << line << "\n" << out;
  }
  EXPECT_NE(out.find("  suggest helo = "), std::string::npos);
  EXPECT_NE(out.find(": hello"), std::string::npos) << out;
  EXPECT_EQ(out.find("zzzzqqq = 0: "), std::string::npos) << out;
  EXPECT_EQ(out.find("objects left behind"), std::string::npos) << out;
}

}  // namespace
