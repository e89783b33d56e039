#include "forms/lodex32/ldap_filter_build.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum { kContains = 0, kIs = 1, kSoundsLike = 2 };
enum { kSn = 0, kGivenName = 1, kMail = 2, kOu = 3, kPhone = 4, kLocation = 5 };

struct FilterCase {
  FilterCriterion first;
  bool two;
  FilterCriterion second;
  const char* filter;  // null: refused
};

TEST(LdapFilterBuild, TableOfCriteria) {
  const std::string long_text(251, 'x');
  const FilterCase cases[] = {
      {{"(cn=Smith)", kIs, kSn}, false, {}, "(cn=Smith)"},  // the user's own filter, as it stands
      {{"Smith", kIs, kSn}, false, {}, "(sn=Smith)"},
      {{"Sm", kContains, kSn}, true, {"Berlin", kIs, kLocation}, "(&(sn=*Sm*)(l=Berlin))"},
      {{"a)b", kContains, kSn}, false, {}, "(sn=*a\\29b*)"},
      {{"*)(uid=*", kContains, kMail}, false, {}, "*)(uid=*"},  // raw, and so no filter a server takes
      {{"x*)", kContains, kMail}, false, {}, "(mail=*x\\2a\\29*)"},
      {{"c:\\dir*", kIs, kOu}, false, {}, "(ou=c:\\5cdir\\2a)"},
      {{"Meier", kSoundsLike, kGivenName}, false, {}, "(givenname~=Meier)"},
      {{"030", kContains, kPhone}, false, {}, "(telephonenumber=*030*)"},
      {{"Sm", kContains, kSn}, true, {"(l=Berlin)", kIs, kSn}, "(&(sn=*Sm*)(l=Berlin))"},
      {{"x", 3, kSn}, false, {}, nullptr},
      {{"x", kIs, 6}, false, {}, nullptr},
      // Past 255 characters: refused, not cut into a broken filter.
      {{long_text, kIs, kSn}, false, {}, nullptr},
      {{std::string_view(long_text).substr(0, 150), kIs, kSn},
       true,
       {std::string_view(long_text).substr(0, 100), kIs, kSn},
       nullptr},
  };
  for (const FilterCase& c : cases) {
    std::string filter;
    const bool built = build_search_filter(c.first, c.two ? &c.second : nullptr, filter);
    if (!c.filter) {
      EXPECT_FALSE(built) << c.first.text << " gave " << filter;
      continue;
    }
    ASSERT_TRUE(built) << c.first.text;
    EXPECT_EQ(filter, c.filter);
  }
}

// "(" only ever reaches the escaper in a text that is not a template search;
// the escaper still handles the NUL a counted text may hold.
TEST(LdapFilterBuild, EscapesNulAndLeavesOtherBytes) {
  EXPECT_EQ(escape_filter_value(std::string_view("a\0b", 3)), "a\\00b");
  EXPECT_EQ(escape_filter_value("M\xFCller &|!=~<>"), "M\xFCller &|!=~<>");
}

TEST(LdapFilterBuild, TheLimitItself) {
  std::string filter;
  // "(sn=" + 250 + ")" = 255 characters.
  EXPECT_TRUE(build_search_filter({std::string(250, 'x'), kIs, kSn}, nullptr, filter));
  EXPECT_EQ(filter.size(), 255u);
  EXPECT_FALSE(build_search_filter({std::string(251, 'x'), kIs, kSn}, nullptr, filter));
  // Escaping counts: 84 stars become 252 characters.
  EXPECT_FALSE(build_search_filter({std::string(84, '*'), kIs, kSn}, nullptr, filter));
}

}  // namespace
