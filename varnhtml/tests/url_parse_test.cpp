#include "varnhtml/url_parse.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
  const char* url;
  const char* base;
  UrlParts expected;
};

TEST(ParseUrl, SplitsTheAddressKindsOfMail) {
  const UrlCase cases[] = {
      {"HTTPS://h/x", "", {"https", "", "", "h", "", "/x"}},
      {"http://user:pass@host:8080/p/a?q=1", "", {"http", "user", "pass", "host", "8080", "/p/a?q=1"}},
      {"example", "", {"", "", "", "example", "", ""}},
      {"mailto:a%40b.example", "", {"mailto", "", "", "a@b.example", "", ""}},
      {"C:\\dir\\f.htm", "", {"file", "", "", "", "", "\\dir\\f.htm"}},
      {"//host/p", "", {"http", "", "", "host", "", "/p"}},
      {"/p%41", "", {"http", "", "", "", "", "/pA"}},
      {"cid:x%41", "", {"cid", "", "", "", "", "x%41"}},
      {"data:image/gif;a%41", "", {"data", "", "", "", "", "image/gif;aA"}},
      {"ftp://h/x", "", {"ftp", "", "", "h", "", "/x"}},
      {"http://h%41st", "", {"http", "", "", "hAst", "", ""}},
      {"http://host?q=1", "", {"http", "", "", "host", "", "?q=1"}},
      {"http://me@host/p", "", {"http", "me", "", "host", "", "/p"}},
      {"http://me@host:81/p", "", {"http", "me", "", "host", "81", "/p"}},
      {"http:page.htm", "", {"http", "", "", "", "", "page.htm"}},
      {"file:///c:/x", "", {"file", "", "", "", "", "/c:/x"}},
      {"File:c:/x%41", "", {"file", "", "", "", "", "c:/x%41"}},
      {"callto:+1%20555", "", {"callto", "", "", "+1 555", "", ""}},
      {"skype:someone", "", {"skype", "", "", "someone", "", ""}},
      {"../d.gif", "/a/b/c.htm", {"", "", "", "", "", "/a/d.gif"}},
      {"./d.gif", "/a/b/c.htm", {"", "", "", "", "", "/a/b/d.gif"}},
      {"../../../x", "/a/b/c.htm", {"", "", "", "", "", "/x"}},
      {"./x", "nobase", {"", "", "", "", "", "/x"}},
      {"", "/keep", {"", "", "", "", "", ""}},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    UrlParts parts;
    parts.Path = c.base;
    parts.User = "stale";
    ParseUrl(c.url, parts);
    EXPECT_EQ(parts.Proto, c.expected.Proto);
    EXPECT_EQ(parts.User, c.expected.User);
    EXPECT_EQ(parts.Pass, c.expected.Pass);
    EXPECT_EQ(parts.Host, c.expected.Host);
    EXPECT_EQ(parts.Port, c.expected.Port);
    EXPECT_EQ(parts.Path, c.expected.Path);
  }
}

TEST(PercentDecode, Table) {
  // clang-format off
  const struct {
    const char* in;
    std::string out;
  } cases[] = {
      {"a%41b", "aAb"},        {"%2541", "A"},       {"a%", "a%"},      {"a%4", "a%4"},
      {"%zz%41", "%zz%41"},    {"%4a%4A", "JJ"},     {"", ""},          {"%41%", "A%"},
      {"%00x", std::string("\0x", 2)},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.in), c.out) << c.in;
}

// An inline picture of some megabytes is decoded in one pass; decoding
// escape by escape in place would take minutes here.
TEST(PercentDecode, LargeInlineDataInOnePass) {
  std::string encoded = "data:image/gif;base64,";
  std::string expected = "image/gif;base64,";
  for (int i = 0; i < 1000000; ++i) {
    encoded += i % 2 ? "%41" : "%2541";
    expected += 'A';
  }
  UrlParts parts;
  ParseUrl(encoded, parts);
  EXPECT_EQ(parts.Path, expected);
}

TEST(NthPos, Table) {
  // clang-format off
  const struct {
    const char* sub;
    const char* text;
    int n;
    size_t pos;
  } cases[] = {
      {"/", "a/b/c", 1, 2}, {"/", "a/b/c", 2, 4}, {"/", "a/b/c", 3, 6}, {"/", "a/b/c", -1, 4},
      {"/", "a/b/c", -2, 2}, {"/", "a/b/c", -3, 0}, {"/", "a/b/c", 0, 0}, {"ab", "ababab", 3, 5},
      {"x", "", 1, 1},        {"/", "a/b", -2147483647 - 1, 0},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(NthPos(c.sub, c.text, c.n), c.pos) << c.sub << " " << c.text << " " << c.n;
}

}  // namespace
