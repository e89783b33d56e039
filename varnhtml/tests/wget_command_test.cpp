/*
 * Checks the command line for wget as text, without starting a program. BuildWgetCommand is
 * compared with literal lines, and its result is also split again by a local parser to show that
 * blanks, quotes and backslashes in a URL or path cannot change the number of arguments.
 * QuoteArgument is then tested by itself on the backslash rules that this rests on.
 */
#include "varnhtml/wget_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The C run-time's reading of a command line (the rules CommandLineToArgvW
// follows), to show that each argument comes back as it was meant.
std::vector<std::string> parse_command_line(const std::string& line) {
  std::vector<std::string> args;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
      size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == '"') {
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2) {
          arg.push_back('"');
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        // With no quote behind them all backslashes stand for themselves. An unquoted blank is
        // left in place for the loop condition, which ends the argument there.
        arg.append(backslashes, '\\');
        if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) arg.push_back(line[i++]);
      }
    }
    args.push_back(arg);
  }
  return args;
}

WgetRequest request() {
  WgetRequest r;
  r.base = "C:\\Program Files\\Velmora\\";
  r.home = "C:\\Users\\me\\";
  r.target = "C:\\Users\\me\\RmtFiles\\rmt1001.tmp";
  r.url = "https://pics.test/a.gif";
  r.maxfetchtime = 15;
  return r;
}

TEST(WgetCommand, LayoutFollowsTheLogLevelAndTheLog) {
  WgetRequest r = request();
  EXPECT_EQ(BuildWgetCommand(r),
            "\"C:\\Program Files\\Velmora\\wget\" -nv --tries=1 --timeout=15 "
            "\"--output-document=C:\\Users\\me\\RmtFiles\\rmt1001.tmp\" -- \"https://pics.test/a.gif\"");
  // Level 5 drops -nv, and an existing log adds --append-output with the log in the home
  // directory.
  r.loglevel = '5';
  r.log_exists = true;
  EXPECT_EQ(BuildWgetCommand(r),
            "\"C:\\Program Files\\Velmora\\wget\" --tries=1 --timeout=15 "
            "\"--append-output=C:\\Users\\me\\varnhtml.log\" "
            "\"--output-document=C:\\Users\\me\\RmtFiles\\rmt1001.tmp\" -- \"https://pics.test/a.gif\"");
}

TEST(WgetCommand, EveryArgumentComesBackWhole) {
  const struct {
    const char* url;
    // A quote in the URL arrives as %22; everything else arrives unchanged. A URL that starts with
    // a dash is no option, since it stands after "--".
    const char* arrives;
  } cases[] = {
      {"https://h/a b.gif", "https://h/a b.gif"},
      {"https://h/\" --output-document=C:\\evil \"", "https://h/%22 --output-document=C:\\evil %22"},
      {"https://h/dir\\", "https://h/dir\\"},
      {"https://h/dir\\\\", "https://h/dir\\\\"},
      {"https://h/a\\\"b", "https://h/a\\%22b"},
      {"-O/etc/passwd", "-O/etc/passwd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    WgetRequest r = request();
    r.url = c.url;
    r.base = "C:\\base dir\\";
    // Ends in a backslash on purpose: if it were not doubled, it would escape the closing quote
    // and the next arguments would run into this one.
    r.target = "C:\\t\\";
    const std::vector<std::string> args = parse_command_line(BuildWgetCommand(r));
    // The program, -nv, --tries, --timeout, --output-document, "--" and the URL.
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(args[0], "C:\\base dir\\wget");
    EXPECT_EQ(args[4], "--output-document=C:\\t\\");
    EXPECT_EQ(args[5], "--");
    EXPECT_EQ(args[6], c.arrives);
  }
}

TEST(QuoteArgument, DoublesOnlyBackslashesBeforeAQuote) {
  EXPECT_EQ(QuoteArgument("a\\b"), "\"a\\b\"");
  EXPECT_EQ(QuoteArgument("a\\"), "\"a\\\\\"");
  // The backslash before the quote is doubled and the quote gets one of its own, so one becomes
  // three.
  EXPECT_EQ(QuoteArgument("a\\\"b"), "\"a\\\\\\\"b\"");
  EXPECT_EQ(QuoteArgument(""), "\"\"");
}

}  // namespace
