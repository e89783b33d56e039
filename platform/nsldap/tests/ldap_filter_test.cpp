/*
 * Checks the translation of LDAP filter text into BER, byte for byte, and the refusal of text that
 * is not a well-formed filter. Each test goes through one helper that turns the outcome into a
 * string, either the hex of the encoding or the word "refused". That lets accepted and rejected
 * filters be checked by plain string comparison. A last test shows that deep nesting is refused
 * while moderate nesting passes.
 */
#include "platform/nsldap/ldap_filter.h"

#include <gtest/gtest.h>

#include "platform/nsldap/tests/test_bytes.h"

namespace nsldap {
namespace {

// A fresh writer for each call, so nothing written for a refused filter can leak into the next
// case.
std::string encoded(std::string_view filter) {
  ber::Writer w;
  if (!encode_filter(filter, w)) {
    return "refused";
  }
  return to_hex(w.bytes());
}

// The bytes are a std::string because the rows join hex text with the output of ascii().
struct FilterCase {
  const char* filter;
  std::string bytes;
};

// The examples of RFC 4515, and the
// forms the look-up form builds.
TEST(LdapFilter, EncodesTheStandardExamplesByteForByte) {
  // In substring filters the pieces are tagged by position: 80 for the start, 81 for the middle,
  // 82 for the end. (cn=S*i*h) has all three, 80 01 53, 81 01 69 and 82 01 68, nine bytes under 30
  // 09. A trailing star leaves no end piece, so "mich" in (o=univ*of*mich*) gets 81. An escaped
  // \2A is data and not a wildcard.
  const FilterCase cases[] = {
      {"(cn=Babs Jensen)", "a3 11 04 02 " + ascii("cn") + " 04 0b " + ascii("Babs Jensen")},
      {"(!(cn=Tim Howes))", "a2 11 a3 0f 04 02 " + ascii("cn") + " 04 09 " + ascii("Tim Howes")},
      {"(&(objectClass=Person)(|(sn=Jensen)(cn=Babs J*)))",
       "a0 37 a3 15 04 0b " + ascii("objectClass") + " 04 06 " + ascii("Person") + " a1 1e a3 0c 04 02 " + ascii("sn") +
           " 04 06 " + ascii("Jensen") + " a4 0e 04 02 " + ascii("cn") + " 30 08 80 06 " + ascii("Babs J")},
      {"(o=univ*of*mich*)", "a4 15 04 01 " + ascii("o") + " 30 10 80 04 " + ascii("univ") + " 81 02 " + ascii("of") +
                                " 81 04 " + ascii("mich")},
      {"(seeAlso=)", "a3 0b 04 07 " + ascii("seeAlso") + " 04 00"},
      {"(o=Parens R Us \\28for all your parenthetical needs\\29)",
       "a3 33 04 01 " + ascii("o") + " 04 2e " + ascii("Parens R Us (for all your parenthetical needs)")},
      {"(cn=*\\2A*)", "a4 09 04 02 " + ascii("cn") + " 30 03 81 01 2a"},
      {"(filename=C:\\5cMyFile)", "a3 15 04 08 " + ascii("filename") + " 04 09 " + ascii("C:\\MyFile")},
      {"(bin=\\00\\00\\00\\04)", "a3 0b 04 03 " + ascii("bin") + " 04 04 00 00 00 04"},
      {"(sn=Lu\\c4\\8di\\c4\\87)", "a3 0d 04 02 " + ascii("sn") + " 04 07 4c 75 c4 8d 69 c4 87"},
      {"(1.3.6.1.4.1.1466.0=\\04\\02\\48\\69)", "a3 1a 04 12 " + ascii("1.3.6.1.4.1.1466.0") + " 04 04 04 02 48 69"},
      // Presence, the other comparisons, and the look-up form's shapes.
      {"(objectClass=*)", "87 0b " + ascii("objectClass")},
      {"(sn~=Smith)", "a8 0b 04 02 " + ascii("sn") + " 04 05 " + ascii("Smith")},
      {"(age>=30)", "a5 09 04 03 " + ascii("age") + " 04 02 " + ascii("30")},
      {"(age<=30)", "a6 09 04 03 " + ascii("age") + " 04 02 " + ascii("30")},
      {"(sn=*a\\29b*)", "a4 0b 04 02 " + ascii("sn") + " 30 05 81 03 " + ascii("a)b")},
      {"(cn=Smi*)", "a4 0b 04 02 " + ascii("cn") + " 30 05 80 03 " + ascii("Smi")},
      {"(cn=*ith)", "a4 0b 04 02 " + ascii("cn") + " 30 05 82 03 " + ascii("ith")},
      {"(cn=S*i*h)", "a4 0f 04 02 " + ascii("cn") + " 30 09 80 01 53 81 01 69 82 01 68"},
      {"(&(sn=*Sm*)(l=Berlin))", "a0 19 a4 0a 04 02 " + ascii("sn") + " 30 04 81 02 " + ascii("Sm") + " a3 0b 04 01 " +
                                     ascii("l") + " 04 06 " + ascii("Berlin")},
      {"(cn;lang-de=x)", "a3 0f 04 0a " + ascii("cn;lang-de") + " 04 01 78"},
  };
  for (const FilterCase& c : cases) {
    // The expected text goes through hex and to_hex as well, so both sides have the same layout.
    EXPECT_EQ(encoded(c.filter), to_hex(hex(c.bytes))) << c.filter;
  }
}

// Some rows are refused by choice of this parser's limits rather than for broken brackets:
// extensible matches with := , empty sets such as (&), and spaces before the filter. A star counts
// as a wildcard only after a plain =, so (cn>=*a*) and (cn~=a*) fail, and ** fails for its empty
// middle piece.
TEST(LdapFilter, RefusesFiltersThatAreNotWellFormed) {
  // clang-format off
  const char* cases[] = {
      "",          "cn=Smith",       "(cn=Smith",     "(cn=Smith))",   "((cn=a))",      "(cn=a)(cn=b)",
      "()",        "(&)",            "(|)",           "(!)",           "(!(a=b)(c=d))", "(=a)",
      "(cn)",      "(cn~a)",         "(cn>a)",        "(cn<a)",        "(cn=a(b)",      "(cn=\\2)",
      "(cn=\\zz)", "(cn=\\",         "(c n=a)",       "(cn>=*a*)",     "(cn~=a*)",      "(cn=**)",
      "(cn:caseExactMatch:=Fred Flintstone)",         "(cn:=x)",       "(&(cn=a)x)",    " (cn=a)",
  };
  // clang-format on
  for (const char* c : cases) {
    EXPECT_EQ(encoded(c), "refused") << c;
  }
  // The explicit length of 8 keeps the zero byte inside the text. As a plain C string it would end
  // at "(cn=a" and be refused for the missing bracket instead.
  EXPECT_EQ(encoded(std::string_view("(cn=a\0b)", 8)), "refused");
}

TEST(LdapFilter, NestingIsBounded) {
  // A depth of 2 gives (!(!(cn=a))).
  auto nots = [](int depth) {
    std::string f;
    for (int i = 0; i < depth; ++i) f += "(!";
    f += "(cn=a)";
    for (int i = 0; i < depth; ++i) f += ")";
    return f;
  };
  // The exact limit is left open: it may move between these two depths without breaking the test.
  EXPECT_NE(encoded(nots(20)), "refused");
  EXPECT_EQ(encoded(nots(10000)), "refused");
}

}  // namespace
}  // namespace nsldap
