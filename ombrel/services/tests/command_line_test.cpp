// Quoting of outside text for a command line.
#include <gtest/gtest.h>

#include "ombrel/services/command_line.h"

using namespace Processes;

namespace {

TEST(CommandLine, EachArgumentIsQuotedWithItsQuotesAndBackslashesEscaped) {
  // clang-format off
  const struct {
    std::u16string arg, quoted;
  } cases[] = {
      {u"a", u"\"a\""},
      {u"", u"\"\""},
      {u"a b", u"\"a b\""},
      {u"a\"b", u"\"a\\\"b\""},
      {u"x\" --evil \"y", u"\"x\\\" --evil \\\"y\""},
      {u"a\\b", u"\"a\\b\""},            // backslashes before another character stay
      {u"a\\", u"\"a\\\\\""},            // before the closing quote they double
      {u"a\\\"b", u"\"a\\\\\\\"b\""},    // and before a quote they double, plus its escape
      {u"http://a.example/?q=1&r=\"2\"", u"\"http://a.example/?q=1&r=\\\"2\\\"\""},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(QuoteArgument(c.arg), c.quoted);
}

TEST(CommandLine, TheProgramIsQuotedWhole) {
  EXPECT_EQ(BuildCommandLine(u"C:\\Program Files\\snap.exe", {u"-p", u"a b"}),
            u"\"C:\\Program Files\\snap.exe\" \"-p\" \"a b\"");
  EXPECT_EQ(BuildCommandLine(u"C:\\x\" \"y.exe", {}), u"\"C:\\x y.exe\"");
}

}  // namespace
