#include "platform/components/string_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

using comp::TDuplicates;
using comp::TStringList;

namespace {

// Words with case variants, non-ASCII letters and duplicates.
const std::u16string kWords[] = {u"zebra",   u"Äpfel",    u"apfel",    u"Zebra", u"äpfel", u"Ölung", u"oma", u"Straße",
                                 u"STRASSE", u"\u0416ук", u"\u0436ук", u"b",     u"B",     u"",      u"a b"};

struct Mode {
  bool case_sensitive;
  TDuplicates duplicates;
};

class SortedList : public ::testing::TestWithParam<Mode> {};

// Whatever the comparison, a sorted list is ordered under it and Find locates
// every entry (and every string equal to one) at the first of its equals.
TEST_P(SortedList, SortAndFindAgreeUnderTheListsComparison) {
  Mode mode = GetParam();
  TStringList list(mode.case_sensitive);
  list.SetDuplicates(mode.duplicates);
  list.SetSorted(true);
  for (const auto& w : kWords) list.Add(w);

  for (int i = 1; i < list.Count(); ++i) EXPECT_LE(list.Compare(list[i - 1], list[i]), 0) << i;
  for (const auto& w : kWords) {
    int index = -1;
    ASSERT_TRUE(list.Find(w, index));
    EXPECT_EQ(list.Compare(list[index], w), 0);
    EXPECT_TRUE(index == 0 || list.Compare(list[index - 1], w) < 0) << "not the first of its equals";
    EXPECT_EQ(list.IndexOf(w), index);
  }
  if (mode.duplicates == TDuplicates::dupIgnore) {
    for (int i = 1; i < list.Count(); ++i) EXPECT_NE(list.Compare(list[i - 1], list[i]), 0);
  } else {
    EXPECT_EQ(list.Count(), static_cast<int>(std::size(kWords)));
  }

  int index = -1;
  EXPECT_FALSE(list.Find(u"zzzz-not-there", index));
  EXPECT_GE(index, 0);
  EXPECT_LE(index, list.Count());
}

INSTANTIATE_TEST_SUITE_P(Modes, SortedList,
                         ::testing::Values(Mode{false, TDuplicates::dupIgnore}, Mode{false, TDuplicates::dupAccept},
                                           Mode{true, TDuplicates::dupIgnore}, Mode{true, TDuplicates::dupAccept}));

TEST(StringList, CaseInsensitiveListTreatsCaseVariantsAsDuplicates) {
  TStringList list(false);
  list.SetSorted(true);
  EXPECT_EQ(list.Add(u"Apfel"), 0);
  EXPECT_EQ(list.Add(u"APFEL"), 0);  // ignored: the index of the entry there
  int added = list.Add(u"\u00c4pfel");
  EXPECT_EQ(added, list.IndexOf(u"\u00e4PFEL"));
  EXPECT_EQ(list.Count(), 2);
  list.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(list.Add(u"apfel"), std::invalid_argument);
  TStringList exact(true);
  exact.SetSorted(true);
  exact.Add(u"Apfel");
  exact.Add(u"apfel");
  EXPECT_EQ(exact.Count(), 2);
  EXPECT_EQ(exact.IndexOf(u"APFEL"), -1);
}

TEST(StringList, UnsortedListKeepsOrderAndObjects) {
  TStringList list;
  comp::TObject a, b;
  list.Add(u"second", &b);
  list.Insert(0, u"first", &a);
  list.Add(u"second");  // unsorted lists take duplicates
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], u"first");
  EXPECT_EQ(list.Objects(0), &a);
  EXPECT_EQ(list.IndexOfObject(&b), 1);
  EXPECT_EQ(list.IndexOf(u"SECOND"), 1);
  list.Delete(0);
  EXPECT_EQ(list.Objects(0), &b);
  EXPECT_THROW(list.Delete(5), std::out_of_range);
  list.SetSorted(true);
  EXPECT_THROW(list.Insert(0, u"x"), std::logic_error);
}

TEST(StringList, OwnedObjectsAreFreedOnceWithTheirEntries) {
  static int freed;
  freed = 0;
  struct Counted : comp::TObject {
    ~Counted() override { ++freed; }
  };
  {
    TStringList list;
    list.SetOwnsObjects(true);
    list.Add(u"a", new Counted);
    list.Add(u"b", new Counted);
    list.Add(u"c", new Counted);
    list.Delete(1);
    EXPECT_EQ(freed, 1);
    list.SetObject(0, new Counted);  // replaces (and frees) the old one
    EXPECT_EQ(freed, 2);
    TStringList copy = list;  // a copy does not own
  }
  EXPECT_EQ(freed, 4);
}

TEST(StringList, NamesAndValues) {
  TStringList list;
  list.SetText(u"Color=red\r\nsize = 3\nEmpty=\rnoequals");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Values(u"COLOR"), u"red");
  EXPECT_EQ(list.Names(1), u"size ");
  EXPECT_EQ(list.ValueFromIndex(1), u" 3");
  EXPECT_EQ(list.Values(u"noequals"), u"");
  EXPECT_EQ(list.IndexOfName(u"empty"), 2);
  list.SetValue(u"color", u"blue");
  EXPECT_EQ(list[0], u"color=blue");
  list.SetValue(u"size ", u"");
  EXPECT_EQ(list.IndexOfName(u"size "), -1);
  list.SetValue(u"new", u"1");
  EXPECT_EQ(list[list.Count() - 1], u"new=1");
  EXPECT_EQ(list.Text(), u"color=blue\r\nEmpty=\r\nnoequals\r\nnew=1\r\n");
}

TEST(StringList, CommaTextQuotesWhatNeedsIt) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> items;
    std::u16string written;
  } cases[] = {
      {u"a,b,c", {u"a", u"b", u"c"}, u"a,b,c"},
      {u"\"with space\",plain", {u"with space", u"plain"}, u"\"with space\",plain"},
      {u"\"say \"\"hi\"\"\",x", {u"say \"hi\"", u"x"}, u"\"say \"\"hi\"\"\",x"},
      {u"one two", {u"one", u"two"}, u"one,two"},  // blanks separate unquoted items
      {u"a,,b", {u"a", u"", u"b"}, u"a,\"\",b"},
      {u"a,", {u"a", u""}, u"a,\"\""},
      {u"\"comma,inside\"", {u"comma,inside"}, u"\"comma,inside\""},
      {u"\"unterminated", {u"unterminated"}, u"unterminated"},
      {u"", {}, u""},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetCommaText(c.text);
    ASSERT_EQ(list.Count(), static_cast<int>(c.items.size()));
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list[i], c.items[i]);
    EXPECT_EQ(list.CommaText(), c.written);
    TStringList again;
    again.SetCommaText(list.CommaText());
    EXPECT_EQ(again.CommaText(), c.written);
  }
}

}  // namespace

namespace {

// Loading many lines at once gives the list that adding them one by one gives.
TEST(StringList, BulkLoadingMatchesOneByOneAdding) {
  std::u16string text;
  for (int i = 0; i < 2000; ++i) {
    // Mixed case, so the case-insensitive list has equal entries that differ.
    char16_t a = static_cast<char16_t>((i % 3 ? u'a' : u'A') + (i * 7919) % 26);
    char16_t b = static_cast<char16_t>((i % 5 ? u'A' : u'a') + (i * 104729) % 26);
    std::u16string word = u"w" + std::u16string(1, a) + std::u16string(1, b);
    text += word + u"\r\n";
  }
  for (bool case_sensitive : {false, true})
    for (TDuplicates d : {TDuplicates::dupIgnore, TDuplicates::dupAccept}) {
      TStringList bulk(case_sensitive), single(case_sensitive);
      for (TStringList* l : {&bulk, &single}) {
        l->SetDuplicates(d);
        l->SetSorted(true);
        l->Add(u"wqQ");  // there before the load
      }
      TStringList lines;
      lines.SetText(text);
      bulk.AddStrings(lines);
      for (int i = 0; i < lines.Count(); ++i) single.Add(lines[i]);
      EXPECT_EQ(bulk.CommaText(), single.CommaText()) << case_sensitive << static_cast<int>(d);
    }
  TStringList strict;
  strict.SetDuplicates(TDuplicates::dupError);
  strict.SetSorted(true);
  strict.Add(u"b");
  EXPECT_THROW(strict.SetCommaText(u"a,c,A"), std::invalid_argument);
  EXPECT_EQ(strict.Count(), 0);  // SetCommaText cleared first; the failed load added nothing
}

}  // namespace
