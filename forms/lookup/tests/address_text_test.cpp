#include "forms/lookup/address_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AddressText, KeyTakesEightCharactersPastSeparators) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"Ann Lee", "AnnLee"},   {"Bob Smith-Jones", "BobSmith"}, {"\t:;, Ann", "Ann"},
      {"", ""},                {"Lee, Ann; Dr.", "LeeAnnDr"},   {"ABCDEFGHIJ", "ABCDEFGH"},
  };
  // clang-format on
  for (const auto& [name, key] : cases) EXPECT_EQ(abook_key_from_name(name), key) << name;
}

TEST(AddressText, CopiesAreCutAndKeepANul) {
  char field[8];
  copy_cut(field, sizeof field, "abcdefghij");
  EXPECT_STREQ(field, "abcdefg");
  copy_cut(field, sizeof field, "abcdefghij", 3);
  EXPECT_STREQ(field, "abc");
  EXPECT_EQ(field[7], 0);  // zero-filled behind the text
  copy_cut(field, sizeof field, "");
  EXPECT_STREQ(field, "");
}

TEST(AddressText, SingleLineDropStopsBeforeTheLimit) {
  const std::string a(80, 'a'), b(80, 'b'), c(10, 'c');
  EXPECT_EQ(join_addresses_for_line(0, {"x@y", "", "z@w"}), "x@y, z@w");  // empty ones are skipped
  // 80 + 2 + 80 = 162; another ", " + 10 makes 174; one more would be 186.
  EXPECT_EQ(join_addresses_for_line(0, {a, b, c, c}), a + ", " + b + ", " + c);
  EXPECT_EQ(join_addresses_for_line(0, {std::string(179, 'x')}).size(), 179u);
  EXPECT_EQ(join_addresses_for_line(0, {std::string(180, 'x')}), "");
  EXPECT_EQ(join_addresses_for_line(100, {a, c}), "");  // 100 + 80 is past the limit already
  EXPECT_EQ(join_addresses_for_line(169, {c, c}), c);
}

}  // namespace
