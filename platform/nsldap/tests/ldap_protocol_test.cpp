/*
 * Checks both directions of the LDAP message codec against literal bytes. Requests are encoded
 * from parameters and compared whole, so a change in field order, default or length shows up at
 * once. Responses are decoded from hand-built messages, and the fields that Session depends on are
 * examined: message id, operation tag, result code and entry. A table of damaged messages then has
 * to be refused.
 */
#include "platform/nsldap/ldap_protocol.h"

#include <gtest/gtest.h>

#include "platform/nsldap/tests/test_bytes.h"

namespace nsldap {
namespace {

// The first search leaves scope and attributes at their defaults, which encode as scope 2 and an
// empty list, 30 00. The second overrides them and sets the types-only flag, seen as 01 01 ff. Its
// id 300 takes two bytes, 02 02 01 2c, and so widens the message around it.
TEST(LdapRequests, AreEncodedByteForByte) {
  std::vector<std::string_view> two = {"cn", "mail"};
  SearchParams all;
  all.base = "dc=example,dc=test";
  all.filter = "(objectClass=*)";
  all.size_limit = 5000;
  all.time_limit = 30;
  SearchParams named = all;
  named.scope = 0;
  // Only a pointer is stored, so the vector must outlive the encoding calls below.
  named.attributes = &two;
  named.types_only = true;
  named.size_limit = 0;
  named.time_limit = 0;

  struct Case {
    const char* what;
    std::vector<uint8_t> got;
    std::string want;
  } cases[] = {
      {"anonymous bind", encode_bind_request(1, "", ""), "30 0c 02 01 01 60 07 02 01 03 04 00 80 00"},
      {"bind with a password", encode_bind_request(1, "cn=admin", "secret"),
       "30 1a 02 01 01 60 15 02 01 03 04 08 " + ascii("cn=admin") + " 80 06 " + ascii("secret")},
      {"unbind", encode_unbind_request(3), "30 05 02 01 03 42 00"},
      {"search for all attributes", encode_search_request(2, all),
       "30 38 02 01 02 63 33 04 12 " + ascii("dc=example,dc=test") +
           " 0a 01 02 0a 01 00 02 02 13 88 02 01 1e 01 01 00 87 0b " + ascii("objectClass") + " 30 00"},
      {"search for two attribute types", encode_search_request(300, named),
       "30 42 02 02 01 2c 63 3c 04 12 " + ascii("dc=example,dc=test") +
           " 0a 01 00 0a 01 00 02 01 00 02 01 00 01 01 ff 87 0b " + ascii("objectClass") + " 30 0a 04 02 " +
           ascii("cn") + " 04 04 " + ascii("mail")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_hex(c.got), to_hex(hex(c.want))) << c.what;
  }
}

// Session::search depends on this empty result to report kFilterError without sending anything.
TEST(LdapRequests, ABadFilterGivesNoRequest) {
  SearchParams p;
  p.filter = "(cn=a";
  EXPECT_TRUE(encode_search_request(1, p).empty());
}

// The nested lengths must agree if a value changes. The attributes take 14 and 10 bytes, giving
// 0x18; with its two-byte header and the six bytes of the name that makes 0x20; the operation's
// header and the three bytes of the id bring the message to 0x25.
std::string entry_bytes() {
  // id 2, "cn=A", cn: {A, B}, mail: {}
  return "30 25 02 01 02 64 20 04 04 " + ascii("cn=A") + " 30 18 30 0c 04 02 " + ascii("cn") +
         " 31 06 04 01 41 04 01 42 30 08 04 04 " + ascii("mail") + " 31 00";
}

TEST(LdapResponses, DecodeResultsAndEntries) {
  Response r;
  // The result code is the 0a element: 0x31 is 49.
  std::vector<uint8_t> bind = hex("30 0c 02 01 01 61 07 0a 01 31 04 00 04 00");
  ASSERT_TRUE(decode_response(bind.data(), bind.size(), &r));
  EXPECT_EQ(r.message_id, 1);
  EXPECT_EQ(r.op, op::kBindResponse);
  EXPECT_EQ(r.result_code, 49);

  // With a diagnostic text, a referral and controls after the operation.
  std::vector<uint8_t> done =
      hex("30 1a 02 01 07 65 0e 0a 01 04 04 00 04 02 68 69 a3 03 04 01 78 a0 05 30 03 04 01 31");
  // Reset before each decode, so that a value left by the previous message cannot satisfy the
  // checks.
  r = Response();
  ASSERT_TRUE(decode_response(done.data(), done.size(), &r));
  EXPECT_EQ(r.message_id, 7);
  EXPECT_EQ(r.op, op::kSearchDone);
  EXPECT_EQ(r.result_code, 4);

  std::vector<uint8_t> entry = hex(entry_bytes());
  r = Response();
  ASSERT_TRUE(decode_response(entry.data(), entry.size(), &r));
  EXPECT_EQ(r.op, op::kSearchEntry);
  EXPECT_EQ(r.entry.dn, "cn=A");
  ASSERT_EQ(r.entry.attributes.size(), 2u);
  EXPECT_EQ(r.entry.attributes[0].type, "cn");
  EXPECT_EQ(r.entry.attributes[0].values, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(r.entry.attributes[1].type, "mail");
  // An empty value set is valid and keeps its attribute; this is the form of answer a types-only
  // search gets.
  EXPECT_TRUE(r.entry.attributes[1].values.empty());

  // References and extended responses are taken by their tag alone.
  std::vector<uint8_t> reference = hex("30 0a 02 01 02 73 05 04 03 " + ascii("u:x"));
  r = Response();
  ASSERT_TRUE(decode_response(reference.data(), reference.size(), &r));
  EXPECT_EQ(r.op, op::kSearchReference);
  // Id 0 marks a notice that answers no request. Session::next_id never yields 0, so await passes
  // such a message over.
  std::vector<uint8_t> notice = hex("30 0c 02 01 00 78 07 0a 01 34 04 00 04 00");
  r = Response();
  ASSERT_TRUE(decode_response(notice.data(), notice.size(), &r));
  EXPECT_EQ(r.message_id, 0);
  EXPECT_EQ(r.op, 0x78);
}

// Most rows start from a valid message and damage one thing. The short bind answer holds 0x0c
// content bytes, so claiming 0x0d leaves it one byte short, and an extra 00 at the end is refused
// too. In the diagnostic row the last string claims five bytes where none remain.
TEST(LdapResponses, RefuseMalformedMessages) {
  std::string entry = entry_bytes();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a sequence", "31 0c 02 01 01 61 07 0a 01 00 04 00 04 00"},
      {"message shorter than claimed", "30 0d 02 01 01 61 07 0a 01 00 04 00 04 00"},
      {"bytes after the message", "30 0c 02 01 01 61 07 0a 01 00 04 00 04 00 00"},
      {"result code missing", "30 09 02 01 01 61 04 04 00 04 00"},
      {"diagnostic runs past the result", "30 0c 02 01 01 61 07 0a 01 00 04 00 04 05"},
      {"negative message id", "30 0c 02 01 ff 61 07 0a 01 00 04 00 04 00"},
      {"five-byte message id", "30 10 02 05 01 00 00 00 00 61 07 0a 01 00 04 00 04 00"},
      {"no operation", "30 03 02 01 01"},
      {"indefinite length", "30 80 02 01 01 61 07 0a 01 00 04 00 04 00 00 00"},
      {"values not a set", "30 13 02 01 02 64 0e 04 01 41 30 09 30 07 04 01 61 30 02 04 00"},
      {"attribute without values", "30 0f 02 01 02 64 0a 04 01 41 30 05 30 03 04 01 61"},
      {"value that is not a string", "30 14 02 01 02 64 0f 04 01 41 30 0a 30 08 04 01 61 31 03 02 01 05"},
      {"entry cut short", entry.substr(0, entry.size() - 6)},
  };
  for (const Case& c : cases) {
    // The shortened entry loses six characters of text, " 31 00", which is two whole bytes, so the
    // hex stays well formed while the message still claims its full length.
    std::vector<uint8_t> bytes = hex(c.bytes);
    Response r;
    EXPECT_FALSE(decode_response(bytes.data(), bytes.size(), &r)) << c.what;
  }
}

}  // namespace
}  // namespace nsldap
