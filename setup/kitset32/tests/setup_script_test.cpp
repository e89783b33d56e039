#include "setup/kitset32/setup_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/testing/temp_folder.h"
#include "setup/kitset32/setup_settings.h"

namespace fs = std::filesystem;

namespace {

const char* const fixture =
    "; the suite's script\n"
    "[setup]\r\n"
    "SET COPY FILES = Y\r\n"
    "[Manifest]\n"
    "KITSET32.EXE   the installer\n"
    "\t\tDATA.CAB\n"
    "\n"
    "[Base Standalone]\n"
    "PROGRAMS \t \n"
    " WINKV-32.EXE\n"
    " #KORVO.CFG\n"
    "# a comment\n"
    ";another\n"
    "[Group)\n"
    "Item one\n"
    "[PreSetup]\n"
    "[PostSetup]\n"
    "post.exe\n";

struct Line {
  const char* text;
  char raw_first;
};

TEST(SetupScript, SectionsKeepTheirLinesWithTheRawFirstCharacter) {
  struct Case {
    const char* section;
    bool found;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"SETUP", true, {{"SET COPY FILES = Y", 'S'}}},
      {"manifest", true, {{"KITSET32.EXE   the installer", 'K'}, {"DATA.CAB", '\t'}}},
      {"Base Standalone", true, {{"PROGRAMS", 'P'}, {"WINKV-32.EXE", ' '}, {"#KORVO.CFG", ' '}}},
      {"Group", true, {{"Item one", 'I'}}},  // the last character is taken as the bracket
      {"PreSetup", true, {}},
      {"PostSetup", true, {{"post.exe", 'p'}}},
      {"Base NetWare NDS", false, {}},
  };
  setup_script script(fixture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    auto lines = script.section(c.section);
    ASSERT_EQ(lines.has_value(), c.found);
    if (!lines) continue;
    ASSERT_EQ(lines->size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ((*lines)[i].text, c.lines[i].text);
      EXPECT_EQ((*lines)[i].raw_first, c.lines[i].raw_first);
    }
  }
}

TEST(SetupScript, HeaderAndLineLengthLimits) {
  const std::string name177(177, 'n');
  const std::string name178 = name177 + "x";
  const std::string long_line = std::string(254, 'a') + "[tail";
  const std::string text = "[" + name177 + "]\nfirst\n[" + name178 + "]\nsecond\n[Long]\n" + long_line + "\nnext\n";
  setup_script script(text);

  ASSERT_TRUE(script.section(name177));
  EXPECT_EQ(script.section(name177)->at(0).text, "first");
  // A 180-character header is read as 179: its name loses the last letter.
  EXPECT_FALSE(script.section(name178));

  auto lines = script.section("long");
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u);
  EXPECT_EQ(lines->at(0).text, std::string(254, 'a'));  // the rest is not a line of its own
  EXPECT_EQ(lines->at(1).text, "next");
}

TEST(SetupScript, TextModeEndsAtControlZAndTheFirstSectionCounts) {
  setup_script script("[A]\none\n[a]\ntwo\n[B]\nthree\x1A[C]\nfour\n");
  ASSERT_TRUE(script.section("a"));
  EXPECT_EQ(script.section("a")->at(0).text, "one");
  EXPECT_EQ(script.section("B")->size(), 1u);
  EXPECT_FALSE(script.section("C"));
  EXPECT_FALSE(setup_script("[Setup] \nSET COPY FILES = N\n").section("Setup"));  // blank taken as bracket
}

void no_change(setup_settings&) {}

TEST(SetupSettings, SetLinesTable) {
  struct Case {
    const char* setup_lines;  // nullptr: a script without [Setup]
    std::function<void(setup_settings&)> expect;
  };
  const Case cases[] = {
      {nullptr, no_change},
      {"set copy files = no", [](setup_settings& s) { s.copy_files = false; }},
      {"SET MANIFEST CHECK = N", [](setup_settings& s) { s.manifest_check = s.copy_files = false; }},
      {"SET CREATE GROUP = X", [](setup_settings& s) { s.create_group = false; }},
      {"SET CREATE GROUP = yes", no_change},
      {"SET CREATE GROUP =", [](setup_settings& s) { s.create_group = false; }},
      {"SET MAILTO HANDLER=n", [](setup_settings& s) { s.mailto_handler = false; }},
      {"Set Default User Setup   =   no", [](setup_settings& s) { s.default_user_setup = false; }},
      {"SET RUN SETUP COMMANDS = 0", [](setup_settings& s) { s.run_setup_commands = false; }},
      {"SET COPY FILES = X", no_change},
      {"SET LANGUAGE = FR", [](setup_settings& s) { s.language = "FR"; }},
      {"SET WINKORVO DIRECTORY = C:\\WK", [](setup_settings& s) { s.winkorvo_directory = "C:\\WK"; }},
      {"SET BASE DIRECTORY = N\nSET NETWARE = N\nSET OPERATING MODE = N\nSET US DICTIONARY = N\n"
       "SET WINKORVO DIRECTORY PROMPT = N",
       no_change},
      {"SETCOPY FILES = N\nSET COPY FILES N\nSET NO SUCH KEY = N\nCOPY FILES = N", no_change},
      {"  SET COPY FILES = N", [](setup_settings& s) { s.copy_files = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup_lines ? c.setup_lines : "(no [Setup])");
    std::string text = "[Manifest]\nA.EXE\n";
    if (c.setup_lines) text += std::string("[Setup]\n") + c.setup_lines + "\n";
    setup_settings expected;
    c.expect(expected);
    EXPECT_EQ(settings_of(setup_script(text)), expected);
  }
}

class ScriptDir : public testing::Test {
 protected:
  void write(const char* name, const char* text) { std::ofstream(root_ / name, std::ios::binary) << text; }
  std::string dir() const { return folder_.path(); }
  TempFolder folder_{"kitset"};
  fs::path root_{folder_.path()};
};

TEST_F(ScriptDir, WkvsetupReplacesTheScriptSettings) {
  write("KITSET32.DAT", "[Setup]\nSET COPY FILES = N\n");
  std::optional<setup_script> script = read_setup_script(dir(), setup_script_file);
  ASSERT_TRUE(script);
  EXPECT_FALSE(load_setup_file(dir(), *script).copy_files);

  write("wkvsetup.dat", "[Group]\nItem\n");  // no [Setup]: the defaults, not the script's
  EXPECT_EQ(load_setup_file(dir(), *script), setup_settings{});

  write("wkvsetup.dat", "[SETUP]\nSET CREATE GROUP = N\n");
  setup_settings expected;
  expected.create_group = false;
  EXPECT_EQ(load_setup_file(dir(), *script), expected);
}

TEST_F(ScriptDir, AMissingScriptIsNone) { EXPECT_FALSE(read_setup_script(dir(), setup_script_file)); }

}  // namespace
