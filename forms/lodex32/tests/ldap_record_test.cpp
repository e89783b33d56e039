/*
 * Checks how the attributes of one directory entry become a record of bounded fields, and what is
 * made of that record. build() passes each attribute to the builder as a null-terminated array of
 * values and takes the finished ldap_result. The tests then look at the fields, at the rule for
 * the name, and at the three outputs: details text, multi-line drop text and address-book entry.
 */
#include "forms/lodex32/ldap_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Attribute {
  const char* name;
  std::vector<const char*> values;
};

ldap_result build(const std::vector<Attribute>& attributes) {
  LdapRecordBuilder builder;
  for (const Attribute& a : attributes) {
    // Copied because the terminating null pointer has to be added, and the table is const.
    std::vector<const char*> values = a.values;
    values.push_back(nullptr);
    builder.add(a.name, values.data());
  }
  return builder.finish();
}

TEST(LdapRecord, AttributesFillTheirFields) {
  // The names are spelled in differing case on purpose; "CN" and "telephonenumber" must still find
  // their fields, while "uid" has none.
  const ldap_result r = build({
      {"CN", {"Bob Smith", "Robert Smith"}},  // single-valued: the first only
      {"Mail", {"bob@example.test", "other@example.test"}},
      {"telephonenumber", {"+49 30 1111 0001", "+49 30 1111 0002", "+49 30 1111 0003"}},
      {"title", {"Head", "Deputy"}},
      {"drink", {"Mate"}},
      {"multiLineDescription", {"Leads"}},
      {"homePhone", {"1", "2"}},
      {"uid", {"ignored"}},
  });
  EXPECT_STREQ(r.name, "Bob Smith");
  EXPECT_STREQ(r.mail, "bob@example.test");
  // Joined with CR LF TAB as far as 31 characters allow.
  EXPECT_STREQ(r.telephone, "+49 30 1111 0001\r\n\t+49 30 1111 ");
  EXPECT_EQ(std::strlen(r.telephone), 31u);
  EXPECT_STREQ(r.title, "Head\r\n\tDeputy");
  EXPECT_STREQ(r.drink, "Mate");
  EXPECT_STREQ(r.description, "Leads");
  // Home phone takes the first value only, unlike telephone and title.
  EXPECT_STREQ(r.home_phone, "1");
}

TEST(LdapRecord, NameRule) {
  // Lives outside the table because the table keeps only a pointer to its characters.
  const std::string long_cn(70, 'n');
  const struct {
    std::vector<Attribute> attributes;
    const char* name;
  } cases[] = {
      {{{"givenName", {"Ann"}}, {"sn", {"Lee"}}}, "Ann Lee"},
      {{{"sn", {"Lee"}}}, "Lee"},
      {{{"givenname", {"Ann"}}}, "Ann"},
      {{{"sn", {"Lee"}}, {"cn", {"Dr. Ann Lee"}}}, "Dr. Ann Lee"},  // cn wins even when it comes later
      {{{"mail", {"x@y"}}}, ""},
      {{{"cn", {long_cn.c_str()}}}, nullptr},
  };
  for (const auto& c : cases) {
    const ldap_result r = build(c.attributes);
    // A null name marks the case in which the 70 characters are cut to 59.
    if (c.name) EXPECT_STREQ(r.name, c.name);
    else EXPECT_EQ(std::strlen(r.name), 59u);  // cut to the field
  }
}

TEST(LdapRecord, DetailsDropTextAndAddressBookRecord) {
  // The temporary strings last until build() has returned, so the record must hold its own copies.
  const ldap_result r = build({{"cn", {"Bob Smith"}},
                               {"mail", {"bob@example.test"}},
                               {"telephoneNumber", {"+49 40 3333 0001"}},
                               {"pager", {"4711"}},
                               {"postalAddress", {"Hafenstrasse 1$20457 Hamburg"}},
                               {"homePhone", {"+49 40 3333 9999"}},
                               {"title", {std::string(50, 't').c_str()}},
                               {"multiLineDescription", {std::string(100, 'd').c_str()}}});
  // The description is not among the details, and the 50-character title appears in full; only the
  // address book cuts it.
  EXPECT_EQ(ldap_details_text(r), "Name:\tBob Smith\r\nTitle:\t" + std::string(50, 't') +
                                      "\r\nE-Mail:\tbob@example.test\r\nPhone:\t+49 40 3333 0001\r\nPager:\t4711\r\n"
                                      "Home phone:\t+49 40 3333 9999\r\nAddress:\tHafenstrasse 1$20457 Hamburg\r\n");
  // Here the e-mail comes last, with a small m in its label.
  EXPECT_EQ(ldap_multiline_drop_text(r),
            "Name:\tBob Smith\r\nTitle:\t" + std::string(50, 't') +
                "\r\nPhone:\t+49 40 3333 0001\r\nPager:\t4711\r\nHome phone:\t+49 40 3333 9999\r\n"
                "Address:\tHafenstrasse 1$20457 Hamburg\r\nE-mail:\tbob@example.test\r\n");
  const ldap_result empty{};
  EXPECT_EQ(ldap_details_text(empty), "");
  EXPECT_EQ(ldap_multiline_drop_text(empty), "E-mail:\t\r\n");  // the e-mail line always comes

  const abook_entry entry = ldap_abook_entry(r);
  EXPECT_STREQ(entry.name, "Bob Smith");
  EXPECT_STREQ(entry.key, "BobSmith");
  EXPECT_STREQ(entry.email, "bob@example.test");
  EXPECT_STREQ(entry.phone, "+49 40 3333 0001");
  EXPECT_STREQ(entry.address1, "Hafenstrasse 1$20457 Hamburg");
  // 50 characters become 39, and the 100 of the description become 79 below.
  EXPECT_EQ(std::string(entry.organisation), std::string(39, 't'));
  EXPECT_EQ(std::string(entry.notes), std::string(79, 'd'));
  EXPECT_EQ(entry.zero, 0);
  // The reserved end of the record must be zero throughout.
  for (char c : entry.zero_tail) EXPECT_EQ(c, 0);
  EXPECT_EQ(entry.address2[0], 0);
}

}  // namespace
