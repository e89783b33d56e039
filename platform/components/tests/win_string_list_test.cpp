// The string list with the system's comparison and its ANSI files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/components/string_list.h"
#include "platform/components/string_list_file.h"
#include "host/testing/temp_folder.h"

using namespace comp;

namespace {

TEST(SystemStringList, CaseInsensitiveOrderIsTheLocalesAndOrdinalIsCodeUnits) {
  const std::u16string words[] = {u"zebra", u"\u00c4pfel", u"Birne", u"apfel", u"banane"};
  TStringList text(false), ordinal(true);
  for (TStringList* l : {&text, &ordinal}) {
    l->SetDuplicates(TDuplicates::dupAccept);
    l->SetSorted(true);
    for (const auto& w : words) l->Add(w);
  }
  // The locale keeps a and Ä together; code units put capitals and Ä apart.
  EXPECT_EQ(text.CommaText(), u"apfel,\u00c4pfel,banane,Birne,zebra");
  EXPECT_EQ(ordinal.CommaText(), u"Birne,apfel,banane,zebra,\u00c4pfel");
  EXPECT_EQ(text.IndexOf(u"BIRNE"), 3);
  EXPECT_EQ(ordinal.IndexOf(u"BIRNE"), -1);
}

// Word sort gives hyphens and apostrophes little weight, so the order is
// not the code units': whatever it is, Find must agree with where Add put
// each entry.
TEST(SystemStringList, SortedFindAgreesWithInsertUnderWordSort) {
  // clang-format off
  const std::u16string words[] = {u"coop",  u"co-op", u"Co-Op", u"it's", u"its",   u"ITS", u"o'neil",
                                  u"oneil", u"a-b-c", u"abc",   u"-x",   u"x",     u"äb", u"ab",
                                  u"zz",    u"z-z",   u"''",    u"",     u"re-use", u"reuse"};
  // clang-format on
  TStringList list;
  list.SetSorted(true);
  for (const auto& w : words) list.Add(w);
  for (int i = 1; i < list.Count(); ++i) EXPECT_LT(list.Compare(list[i - 1], list[i]), 0) << i;
  for (const auto& w : words) {
    int index = -1;
    ASSERT_TRUE(list.Find(w, index));
    EXPECT_EQ(list.Compare(list[index], w), 0);
  }
  int count = list.Count();
  for (const auto& w : words) list.Add(w);  // duplicates, ignoring case, are not added again
  EXPECT_EQ(list.Count(), count);
  int index = -1;
  EXPECT_FALSE(list.Find(u"co--op!", index));
  list.Add(u"co--op!");
  EXPECT_TRUE(list.Find(u"CO--OP!", index));
}

TEST(SystemStringList, AnsiFilesRoundTrip) {
  TempFolder folder{"components"};
  const std::filesystem::path path = folder.file("list.txt");
  TStringList list;
  list.Add(u"caf\u00e9=1");
  list.Add(u"plain");
  ASSERT_TRUE(SaveToFile(list, path));
  EXPECT_EQ(std::filesystem::file_size(path), 15u);  // 8-bit, CR LF after each line
  TStringList back;
  ASSERT_TRUE(LoadFromFile(back, path));
  EXPECT_EQ(back.Text(), list.Text());
  std::filesystem::remove(path);
  EXPECT_FALSE(LoadFromFile(back, path));
  EXPECT_EQ(back.Count(), 2);  // left as it was
}

}  // namespace
