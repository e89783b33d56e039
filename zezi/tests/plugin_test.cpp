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
std::string run_host(const std::wstring& args, DWORD* exit_code) {
  const std::string out_path = bin_path("dict_session.txt");
  *exit_code = run_child(L"\"" + widen_ansi(bin_path("kvhost.exe")) + L"\" " + args, 60000, out_path.c_str());
  std::ifstream in(out_path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
std::string run_host(const std::string& args, DWORD* exit_code) { return run_host(widen_ansi(args), exit_code); }

// Occurrences of a whole line in a session's output (written in text mode).
int count_lines(const std::string& out, const std::string& line) {
  int n = 0;
  std::istringstream lines(out);
  for (std::string got; std::getline(lines, got);) {
    if (!got.empty() && got.back() == '\r') got.pop_back();
    n += got == line ? 1 : 0;
  }
  return n;
}

TEST(Plugin, SpellingSessionThroughTheTestHost) {
  DictionaryFixture fixture;
  DWORD code = 0;
  const std::string out = run_host("--dict zezi.rlo \"" + fixture.dir() + "\" hellos helo zzzzqqq cafe", &code);
  EXPECT_EQ(code, 0u) << out;
  EXPECT_NE(out.find("initialize 1: zt.zezi.pv zt.zezi.hs"), std::string::npos) << out;
  EXPECT_NE(out.find("dictionary t \"Test\" load 1"), std::string::npos) << out;
  EXPECT_NE(out.find("dictionary l1 \"Latin\" load 1"), std::string::npos) << out;
  // Both dictionaries answer alike, suggestions back in UTF-8.
  for (const char* line :
       {"  lookup hellos = 1", "  lookup helo = 0", "  suggest zzzzqqq = 0:", "  suggest cafe = 1: caf\xC3\xA9"}) {
    size_t first = out.find(line);
    ASSERT_NE(first, std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find(line, first + 1), std::string::npos) << line << "\n" << out;
  }
  EXPECT_NE(out.find("  suggest helo = "), std::string::npos);
  EXPECT_NE(out.find(": hello"), std::string::npos) << out;
  EXPECT_EQ(out.find("zzzzqqq = 0: "), std::string::npos) << out;
  EXPECT_EQ(out.find("objects left behind"), std::string::npos) << out;
}

// Words come from the command line in UTF-16, whatever the ANSI code page,
// and reach the plug-in in UTF-8: a UTF-8 and a Latin-1 dictionary both
// know them, and a word Latin-1 cannot hold is a conversion error there.
TEST(Plugin, GermanWordsFromTheCommandLine) {
  DictionaryFixture fixture;
  for (const char* f : {"t.V5ZEZI", "l1.V5ZEZI"}) fixture.remove(f);
  fixture.write("de.aff", "SET UTF-8\nTRY esnriathdlugmo\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\n");
  fixture.write("de.dic",
                "5\nStra\xC3\x9F"
                "e\n\xC3\x84pfel\nGr\xC3\xB6\xC3\x9F"
                "e\nsch\xC3\xB6n\n\xC3\xBC"
                "berm\xC3\xA4\xC3\x9Fig\n");
  fixture.write("de.V5ZEZI", "ZeziFile: de.dic\nAffFile: de.aff\nName: Deutsch\n");
  fixture.write("de1.aff", "SET ISO8859-1\nTRY esnriathdlugmo\xE4\xF6\xFC\xDF\n");
  fixture.write("de1.dic",
                "5\nStra\xDF"
                "e\n\xC4pfel\nGr\xF6\xDF"
                "e\nsch\xF6n\n\xFC"
                "berm\xE4\xDFig\n");
  fixture.write("de1.V5ZEZI", "ZeziFile: de1.dic\nAffFile: de1.aff\nName: Deutsch Latin-1\nCharset: ISO8859-1\n");

  DWORD code = 0;
  const std::string out = run_host(L"--dict zezi.rlo \"" + widen_ansi(fixture.dir()) +
                                       L"\" Stra\u00DFe \u00C4pfel Gr\u00F6\u00DFe sch\u00F6n \u00FCberm\u00E4\u00DFig "
                                       L"Strase \u0141\u00F3d\u017A",
                                   &code);
  EXPECT_EQ(code, 0u) << out;
  // clang-format off
  const struct {
    std::string line;
    int times;
  } expected[] = {
      {"dictionary de \"Deutsch\" load 1", 1},
      {"dictionary de1 \"Deutsch Latin-1\" load 1", 1},
      {"  lookup Stra\xC3\x9F" "e = 1", 2},
      {"  lookup \xC3\x84pfel = 1", 2},
      {"  lookup Gr\xC3\xB6\xC3\x9F" "e = 1", 2},
      {"  lookup sch\xC3\xB6n = 1", 2},
      {"  lookup \xC3\xBC" "berm\xC3\xA4\xC3\x9Fig = 1", 2},
      {"  lookup Strase = 0", 2},
      {"  suggest Strase = 1: Stra\xC3\x9F" "e", 2},
      {"  lookup \xC5\x81\xC3\xB3" "d\xC5\xBA = 0", 1},
      {"  lookup \xC5\x81\xC3\xB3" "d\xC5\xBA = -46", 1},
  };
  // clang-format on
  for (const auto& e : expected) EXPECT_EQ(count_lines(out, e.line), e.times) << e.line << "\n" << out;
}

}  // namespace
