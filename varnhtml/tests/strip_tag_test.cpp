#include "varnhtml/strip_tag.h"

#include <gtest/gtest.h>

#include "varnhtml/tests/temp_home.h"

namespace {

TEST(StripTag, RemovesEveryOrderedPair) {
  // clang-format off
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"<p>no title</p>", "<p>no title</p>"},
      {"a<title>T</title>b", "ab"},
      {"a<title>1</title>b<title>2</title>c", "abc"},
      {"</title>a<title>b", "</title>a<title>b"},  // end tag first: nothing happens
      {"a<title>open only", "a<title>open only"},
      {"a<titlex>T</titlex>b", "a>b"},             // the open tag is only a prefix
      {"a<title>T</title >b", "a>b"},              // the ">" after the blank stays
      {"a<title>T</title", "a"},                   // an end tag at the end of the text
      {"<TITLE>T</TITLE>", "<TITLE>T</TITLE>"},    // case counts
      {"<<title></title>title>x</title>z", "z"},   // the joined text makes a new pair
  };
  // clang-format on
  TempHome home;
  LogToHome scope(home);
  for (const auto& c : cases) EXPECT_EQ(StripTag("title", c.text), c.expected) << c.text;
}

TEST(StripTag, LogsPositionsAsTheTextHoldsThem) {
  TempHome home;
  LogToHome scope(home);
  home.write("varnhtml.log", "");
  StripTag("title", "ab<title>T</title>c");
  EXPECT_EQ(home.read("varnhtml.log"),
            "09:05:07 Striptag pair 3 11\r\n"
            "09:05:07 Striptag found: 3 <title\r\n"
            "09:05:07 Striptag found: 11 </title\r\n"
            "09:05:07 Striptag deleted tag: <title\r\n");
}

}  // namespace
