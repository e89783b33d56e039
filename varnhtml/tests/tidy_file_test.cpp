#include "varnhtml/tidy_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "host/testing/temp_folder.h"
#include "varnhtml/tests/temp_home.h"
#include "varnhtml/varn_settings.h"

namespace {

class TidyFileTest : public testing::Test {
 protected:
  TempHome home;
  LogToHome scope{home};

  void SetUp() override {
    varn_settings() = VarnSettings{};
    tidy_state() = TidyState{};
    home.write("varnhtml.log", "");
  }
  void TearDown() override {
    varn_settings() = VarnSettings{};
    tidy_state() = TidyState{};
  }
  TidyFilePair pair(const std::string& source, const std::string& target) {
    TidyFilePair p{};
    std::strncpy(p.source, home.file(source).c_str(), sizeof p.source - 1);
    std::strncpy(p.target, home.file(target).c_str(), sizeof p.target - 1);
    return p;
  }
  // Tidies source into out.html and returns the result.
  int tidy(const std::string& bytes, const char* charset) {
    home.write("in.html", bytes);
    const TidyFilePair p = pair("in.html", "out.html");
    return TidyFile(charset, &p);
  }
  std::string out() const { return home.read("out.html"); }
};

const char kClean[] = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n<p>%s</p>\n</body></html>\n";

std::string clean_page(const std::string& body) {
  std::string page = kClean;
  page.replace(page.find("%s"), 2, body);
  return page;
}

TEST_F(TidyFileTest, SwitchedOffReadsAndWritesNothing) {
  varn_settings().scoretidy = false;
  home.write("out.html", "old target");
  EXPECT_EQ(tidy("<p>source", ""), TIDY_CLEAN);
  EXPECT_EQ(home.read("in.html"), "<p>source");
  EXPECT_EQ(out(), "old target");
}

TEST_F(TidyFileTest, CleanDocumentKeepsQuotesAndWritesNamedEntities) {
  // With a BOM the text is read as UTF-8 whatever the declared set says.
  EXPECT_EQ(tidy("\xEF\xBB\xBF" + clean_page("\"q\" &b caf\xC3\xA9 a\xC2\xA0"
                                             "b"),
                 "iso-8859-1"),
            TIDY_CLEAN);
  const std::string text = out();
  EXPECT_NE(text.find("<p>\"q\" &amp;b caf&eacute; a&nbsp;b</p>"), std::string::npos) << text;
  EXPECT_EQ(text.find("&#"), std::string::npos);
}

// Text the library writes as UTF-8 for the viewer keeps its mark, or the
// viewer would read it in the system's code page; the editor's copy does not.
TEST_F(TidyFileTest, Utf8OutputForTheViewerStartsWithTheMark) {
  EXPECT_EQ(tidy("\xEF\xBB\xBF<p>caf\xC3\xA9 \xE2\x82\xAC</p>", "utf-8"), TIDY_CLEAN);
  EXPECT_EQ(out().substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(out().find("\xE2\x82\xAC"), std::string::npos);
  tidy_state().editor_fix = true;
  tidy("\xEF\xBB\xBF<p>caf\xC3\xA9</p>", "utf-8");
  EXPECT_NE(out().substr(0, 3), "\xEF\xBB\xBF");
}

// The library counts an unclosed table as warnings only; an unknown element
// in it is an error.
TEST_F(TidyFileTest, ErrorsAreCountedAndTheRepairIsStillSaved) {
  EXPECT_EQ(tidy("<html><body><table><tr><td>cell<blinky>", "ascii"), TIDY_ERRORS);
  EXPECT_NE(out().find("</table>"), std::string::npos) << out();
  EXPECT_NE(home.read("varnhtml.log").find("Tidy scorecard: File: " + home.file("in.html") + " "), std::string::npos);
}

// Tidy's repair of what the message pipeline gives it (tests/data/pipeline)
// and of broken markup (tests/data/tidy), as golden files written on
// Windows: compared without the line ends and the platform's name in the
// generator line.
TEST_F(TidyFileTest, RepairsEachInputAsItsGoldenFile) {
  const auto comparable = [](std::string text) {
    std::string out;
    for (char c : text)
      if (c != '\r') out += c;
    for (const char* platform : {" for Windows version", " for Linux version"})
      if (const size_t at = out.find(platform); at != std::string::npos)
        out.replace(at, std::strlen(platform), " version");
    return out;
  };
  const auto data = [](const std::string& name) { return read_whole_file(std::string(SUITE_TEST_DATA) + "/" + name); };
  const struct {
    const char* in;
    const char* out;
    const char* charset;
    int result;
  } cases[] = {
      {"pipeline/latin1.tidy-in", "pipeline/latin1.tidy-out", "utf-8", TIDY_CLEAN},
      {"pipeline/utf8bom.tidy-in", "pipeline/utf8bom.tidy-out", "ascii", TIDY_CLEAN},
      {"pipeline/cp1251.tidy-in", "pipeline/cp1251.tidy-out", "utf-8", TIDY_CLEAN},
      {"pipeline/short.tidy-in", "pipeline/short.tidy-out", "", TIDY_CLEAN},
      // An unknown element is an error; the lists, the table and the
      // ampersand are repaired; quotation marks stay.
      {"tidy/broken.in", "tidy/broken.out", "ascii", TIDY_ERRORS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const std::string input = data(c.in);
    ASSERT_FALSE(input.empty());
    EXPECT_EQ(tidy(input, c.charset), c.result);
    EXPECT_EQ(comparable(out()), comparable(data(c.out)));
  }
}

TEST_F(TidyFileTest, UnreadableSourceLeavesTheErrorPage) {
  for (const char* charset : {"utf8", ""}) {
    SCOPED_TRACE(charset);
    home.write("out.html", "message");
    const TidyFilePair p = pair("missing.html", "out.html");
    EXPECT_EQ(TidyFile(charset, &p), TIDY_ABORTED);
    EXPECT_EQ(out(),
              "<html><body><b>Unable to display Html message, severe errors found\r\n"
              "<br>If possible, switch to Plain View</b></body></html>\r\n");
  }
  const std::string log = home.read("varnhtml.log");
  EXPECT_NE(log.find("09:05:07 VC Tidy abort\r\n09:05:07 TD Tidy returned 3\r\n"), std::string::npos) << log;
}

TEST_F(TidyFileTest, NoFilePairMeansTidyDidNotRun) {
  EXPECT_EQ(TidyFile("utf8", nullptr), TIDY_NOT_RUN);
  EXPECT_EQ(TidyFile("", nullptr), TIDY_NOT_RUN);
}

// Which encoding the source is read in decides whether "é" survives.
TEST_F(TidyFileTest, CharacterSetChoosesTheInputEncoding) {
  const std::string e_acute = "\xC3\xA9";
  const struct {
    const char* charset;
    std::string body;
    bool read_as_utf8;
  } cases[] = {
      {"utf8", "<p>" + e_acute, true},
      {"UTF-8", "<p>" + e_acute, true},  // the MIME name reads as UTF-8 too
      {"windows-1252", "<p>" + e_acute, false},
      {"", "<p>" + e_acute + "</p>", true},  // detected as UTF-8
      {"", e_acute, false},                  // too short to detect: ASCII
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + " " + c.body);
    tidy(c.body, c.charset);
    const std::string text = out();
    if (c.read_as_utf8) {
      EXPECT_NE(text.find("<p>" + e_acute + "</p>"), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find(e_acute), std::string::npos) << text;
      EXPECT_EQ(text.find("&eacute;"), std::string::npos) << text;
    }
  }
}

TEST_F(TidyFileTest, UnicodeNoBreakSpaceStaysApartFromTheLetterBeforeIt) {
  // "à" ends with the byte 0xA0 that a no-break space also ends with.
  tidy(clean_page("\xC3\xA0 la\xC2\xA0x"), "utf-8");
  EXPECT_NE(out().find("<p>\xC3\xA0 la&nbsp;x</p>"), std::string::npos) << out();
}

TEST_F(TidyFileTest, DetectionChangesReachTheSourceOnlyWhenItIsTheTarget) {
  // Detection blanks a leading tab.
  const std::string source = "\t" + clean_page("x");
  home.write("msg.html", source);
  const TidyFilePair editor = pair("msg.html", "reply.html");
  EXPECT_EQ(TidyFile("", &editor), TIDY_CLEAN);
  EXPECT_EQ(home.read("msg.html"), source);
  EXPECT_NE(home.read("reply.html").find("<p>x</p>"), std::string::npos);

  const TidyFilePair render = pair("msg.html", "msg.html");
  EXPECT_EQ(TidyFile("", &render), TIDY_CLEAN);
  EXPECT_NE(home.read("msg.html").find("<p>x</p>"), std::string::npos);
}

TEST_F(TidyFileTest, EditorFixWritesTheByteAndClearsTheFlag) {
  tidy_state().editor_fix = true;
  EXPECT_EQ(tidy(clean_page("a&nbsp;b&#160;c"), "utf8"), TIDY_CLEAN);
  EXPECT_NE(out().find("<p>a\xA0"
                       "b\xA0"
                       "c</p>"),
            std::string::npos)
      << out();
  EXPECT_EQ(out().find("&nbsp;"), std::string::npos);
  EXPECT_FALSE(tidy_state().editor_fix);
  EXPECT_NE(home.read("varnhtml.log").find("Tidy Fixing TER/HTS problem"), std::string::npos);

  EXPECT_EQ(EditorNbspFix("&nbsp;&#160;&nbsp&#16;"), "\xA0\xA0&nbsp&#16;");
}

TEST_F(TidyFileTest, ReportsGoToTheLogOnly) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  tidy("<p>unclosed <b>bold", "ascii");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(home.read("varnhtml.log").find("TD Level: "), std::string::npos);
}

TEST(TidyFilePairRecord, PathsEndAtTheFieldsEnd) {
  TidyFilePair p;
  std::memset(&p, 'x', sizeof p);
  EXPECT_EQ(TidyPath(p.source), std::string(256, 'x'));
  p.target[3] = '\0';
  EXPECT_EQ(TidyPath(p.target), "xxx");
}

}  // namespace
