// The string list with the system's comparison and its ANSI files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/components/string_list.h"
#include "platform/components/string_list_file.h"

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

TEST(SystemStringList, AnsiFilesRoundTrip) {
  auto path = std::filesystem::temp_directory_path() / "components_list.txt";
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
