#include "setup/wkset/wkset_settings.h"

#include <gtest/gtest.h>

namespace {

wkset_settings read(const std::string& text) { return read_wkset_settings(setup_script(text), "\\\\SERVER\\KV"); }

TEST(WksetSettings, DefaultsWithoutAFileOrSection) {
  for (const char* text : {"", "[Other]\nSet Create Group = N\n"}) {
    wkset_settings s = read(text);
    EXPECT_EQ(s.base_dir, "\\\\SERVER\\KV");
    EXPECT_EQ(s.mode, operating_mode::standalone);
    EXPECT_TRUE(s.mailto && s.sendto && s.group && s.desktop && s.roaming);
    EXPECT_EQ(s.language, "");
  }
}

TEST(WksetSettings, ModeLettersAndFlags) {
  struct Case {
    const char* mode;
    operating_mode expected;
  };
  // clang-format off
  const Case cases[] = {{"A", operating_mode::standalone}, {"n", operating_mode::nds}, {"B", operating_mode::bindery},
                        {"x", operating_mode::standalone}, {"S", operating_mode::standalone}};
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(read(std::string("[Setup]\nSet Operating Mode = ") + c.mode + "\n").mode, c.expected);
  }
  // A later unknown letter keeps what an earlier line set.
  EXPECT_EQ(read("[Setup]\nSet Operating Mode = B\nSet Operating Mode = Q\n").mode, operating_mode::bindery);

  wkset_settings s = read(
      "[Setup]\nset base directory = F:\\KORVO\\Programs\nSET MAILTO HANDLER = n\nSet SendTo Handler = no\n"
      "Set Create Group = yes\nSet Desktop Icon = N\nSet Roaming = N\nSet Language = de\n");
  EXPECT_EQ(s.base_dir, "F:\\KORVO\\Programs");
  EXPECT_FALSE(s.mailto || s.sendto || s.desktop || s.roaming);
  EXPECT_TRUE(s.group);
  EXPECT_EQ(s.language, "de");
  EXPECT_EQ(read("[Setup]\nSet Language = ..\\..\\x\n").language, "");
}

TEST(WksetSettings, ArgumentsTitlesAndGroupItems) {
  wkset_settings s = read("[Setup]\nSet Base Directory = F:\\KORVO\nSet Language = de\n");
  EXPECT_EQ(wkset_arguments(s, "jsmith"), " -roam -X de -A -I jsmith");
  EXPECT_EQ(wkset_arguments(s, ""), " -roam -X de");  // no -A without a user
  EXPECT_EQ(wkset_title(s), "Velmora Mail.de");
  s.mode = operating_mode::bindery;
  s.roaming = false;
  s.language.clear();
  EXPECT_EQ(wkset_arguments(s, "jsmith"), " -U jsmith");
  EXPECT_EQ(wkset_title(s), "Velmora Mail");
  s.mode = operating_mode::nds;
  s.base_dir = "F:\\Velmora Mail";
  EXPECT_EQ(wkset_group_items(s, ""),
            (std::vector<std::string>{"[Additem(\"F:\\Velmora Mail\\WINKV-32.EXE\",Velmora Mail)]",
                                      "[AddItem(\"F:\\Velmora Mail\\TREECFG.EXE\",Velmora Mail NDS Configuration)]"}));
  for (const char* bad : {"a)b", "a]b", "a,b", "a\"b", "a\nb"}) EXPECT_FALSE(is_valid_user_name(bad)) << bad;
  EXPECT_TRUE(is_valid_user_name("j.smith-2"));
}

}  // namespace
