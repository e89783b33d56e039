// The browsers' command lines: program and arguments, menu lines, icon
// specifications, and the URL handed to a browser, which must arrive as
// exactly one argument whatever it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ombrel/browser_command.h"
#include "ombrel/tests/argv_split.h"

using namespace Ombrel;

namespace {

// Widens byte by byte, so the texts passed in must be ASCII.
std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }
// Any unit outside ASCII becomes '?', so an expected "caf?" stands for a name ending in one such
// character.
std::string N(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// A quoted program keeps its arguments as written, blanks included, while an unquoted one gets
// them back with a blank added at the end. A quote that is never closed makes the whole rest the
// program.
TEST(BrowserCommand, SplitsProgramAndArguments) {
  struct Case {
    const char* value;
    const char* program;
    const char* arguments;
  } cases[] = {
      {"\"C:\\Program Files\\Web\\web.exe\" -osint  -url ", "C:\\Program Files\\Web\\web.exe", "-osint  -url "},
      {"\"C:\\Program Files\\Web\\web.exe\"", "C:\\Program Files\\Web\\web.exe", ""},
      {"C:\\web\\web.exe --new-window", "C:\\web\\web.exe", "--new-window "},
      {"C:\\web\\web.exe", "C:\\web\\web.exe", ""},
      {"\"C:\\never closed.exe -x", "C:\\never closed.exe -x", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    TBrowserCommand command = SplitBrowserCommand(U(c.value));
    EXPECT_EQ(N(command.Program), c.program) << c.value;
    EXPECT_EQ(N(command.Arguments), c.arguments) << c.value;
  }
}

// The line's name gains an "&" and a capital first letter, and the command is put in quotes. A
// name that starts with "=" must survive, although "=" also divides name and command.
TEST(BrowserCommand, LinesAndIconSpecifications) {
  EXPECT_EQ(N(BrowserLine(u"web browser", u"C:\\web.exe")), "&Web browser=\"C:\\web.exe\"");
  EXPECT_EQ(N(BrowserLine(u"=odd", u"C:\\o.exe")), "&=odd=\"C:\\o.exe\"");
  EXPECT_EQ(N(BrowserLineName(u"&Web=\"C:\\web.exe\"")), "&Web");
  EXPECT_EQ(N(BrowserLineCommand(u"&Web=\"C:\\web.exe\" -x")), "\"C:\\web.exe\" -x");
  // The last comma divides file and index, so "C:\\a,b\\web.exe,-101" keeps the comma in its
  // folder. An index that is no number, or too big for 32 bits, becomes 0.
  struct Case {
    const char* spec;
    const char* file;
    int32_t index;
  } cases[] = {
      {"\"C:\\Program Files\\Web\\web.exe\",0", "C:\\Program Files\\Web\\web.exe", 0},
      {"C:\\a,b\\web.exe,-101", "C:\\a,b\\web.exe", -101},
      {"C:\\web.exe, 2", "C:\\web.exe", 2},
      {"C:\\web.exe,x", "C:\\web.exe", 0},
      {"C:\\web.exe", "C:\\web.exe", 0},
      {",3", "", 3},
      {"C:\\web.exe,99999999999", "C:\\web.exe", 0},
  };
  for (const Case& c : cases) {
    std::u16string file;
    // A value no case expects, so an index left unwritten fails the test.
    int32_t index = -7;
    SplitIconSpec(U(c.spec), file, index);
    EXPECT_EQ(N(file), c.file) << c.spec;
    EXPECT_EQ(index, c.index) << c.spec;
  }
}

// Escapes that could end the argument or the line, such as %22, %0d and %09, must stay escaped,
// while harmless ones such as %20 are decoded inside the quotes.
TEST(BrowserCommand, TheUrlIsOneArgumentWhateverItHolds) {
  struct Case {
    const char* url;
    bool file;
    const char* arrives;
  } cases[] = {
      {"http://x/a%20b", false, "http://x/a b"},  // a decoded blank stays inside
      {"http://x/%22%20--flag", false, "http://x/%22 --flag"},
      {"http://x/\"%20--flag", false, "http://x/%22 --flag"},
      {"http://x/%20--flag", false, "http://x/ --flag"},
      {"http://x/%0d%0a-x%09", false, "http://x/%0D%0A-x%09"},
      {"http://x/dir%5c", false, "http://x/dir\\"},  // a trailing backslash cannot escape the quote
      {"http://x/%5c%22 -y", false, "http://x/\\%22 -y"},
      {"http://x/caf%C3%A9", false, "http://x/caf?"},
      {"http://x/%E9", false, "http://x/?"},  // not UTF-8: the ANSI code page
      {"http://x/%zz%2", false, "http://x/%zz%2"},
      {"file:///C:/My%20Files/a%22b.htm", true, "file:///C:/My Files/a%22b.htm"},
      {"C:\\dir\\", true, "C:\\dir\\"},
  };
  for (const Case& c : cases) {
    std::u16string parameters = LaunchParameters(u"-osint -url ", U(c.url), c.file);
    std::vector<std::u16string> args = SplitArgv(parameters);
    // The three are "-osint", "-url" and the address; a fourth would mean that part of the address
    // had become an argument of its own.
    ASSERT_EQ(args.size(), 3u) << c.url << " -> " << N(parameters);
    EXPECT_EQ(N(args[0]), "-osint");
    EXPECT_EQ(N(args[2]), c.arrives) << c.url;
  }
  // Compares the real character, which N would have hidden behind a '?'.
  EXPECT_EQ(DecodeLaunchUrl(u"http://x/caf%C3%A9", false), u"http://x/caf\u00E9");
}

}  // namespace
