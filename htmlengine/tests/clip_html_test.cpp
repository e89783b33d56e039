// The clipboard's HTML text: the fragment cut from the source, cleaned,
// and a header whose offsets point at the right bytes.
#include <gtest/gtest.h>

#include <string>

#include "htmlengine/clip_html.h"
#include "htmlengine/tests/clip_html_header.h"

using namespace htmlengine;
using htmlengine::testing::ParseClipHtmlHeader;
using htmlengine::testing::TClipHtmlHeader;

namespace {

struct Parsed {
  TClipHtmlHeader header;
  std::string html, fragment, before;  // the text, the fragment, the text before it
};

Parsed Check(const std::string& payload) {
  Parsed p;
  EXPECT_TRUE(ParseClipHtmlHeader(payload, p.header)) << payload;
  const TClipHtmlHeader& h = p.header;
  EXPECT_EQ(h.Version, "1.0");
  EXPECT_EQ(h.EndHTML, static_cast<int64_t>(payload.size()));
  EXPECT_EQ(payload.compare(static_cast<std::size_t>(h.StartFragment) - 20, 20, "<!--StartFragment-->"), 0);
  EXPECT_EQ(payload.compare(static_cast<std::size_t>(h.EndFragment), 18, "<!--EndFragment-->"), 0);
  EXPECT_EQ(h.EndFragment + 18, h.EndHTML);
  p.html = payload.substr(static_cast<std::size_t>(h.StartHTML));
  p.fragment = payload.substr(static_cast<std::size_t>(h.StartFragment),
                              static_cast<std::size_t>(h.EndFragment - h.StartFragment));
  p.before = payload.substr(static_cast<std::size_t>(h.StartHTML),
                            static_cast<std::size_t>(h.StartFragment - 20 - h.StartHTML));
  return p;
}

TClipHtmlInput Input(const std::string& source, const std::string& selected, std::size_t length = std::string::npos) {
  TClipHtmlInput in;
  in.Source = source;
  std::size_t at = source.find(selected);
  in.StartSource = static_cast<int32_t>(at);
  in.EndSource = static_cast<int32_t>(at + (length == std::string::npos ? selected.size() : length));
  in.DefFontName = "Times New Roman";
  in.DefFontSize = 12;
  return in;
}

const char kPage[] =
    "<!DOCTYPE html><html><head><META http-equiv=content-type content=\"text/html\"><title>T</title></head>"
    "<body><p style=\"page-break-before: always\">Hello <b>world</b></p>\r\n</body></html>";

}  // namespace

TEST(ClipHtml, FragmentAndHeader) {
  Parsed p = Check(BuildClipHtml(Input(kPage, "Hello <b>world")));
  EXPECT_EQ(p.fragment, "Hello <b>world");
  EXPECT_EQ(p.html.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n", 0), 0u);
  // The source's own declaration and meta tag are gone, page breaks defanged.
  EXPECT_EQ(p.html.find("<!DOCTYPE html>"), std::string::npos);
  EXPECT_EQ(p.html.find("META"), std::string::npos);
  EXPECT_NE(p.before.find("style=\"age-break-before: always\""), std::string::npos);
  EXPECT_NE(p.before.find("<style> body {font-size: 12pt; font-family: \"Times New Roman\"; }</style><head>"),
            std::string::npos);
  EXPECT_EQ(p.header.SourceURL, "unsaved:///ThtmlViewer.htm");
  EXPECT_EQ(p.header.StartHTML, static_cast<int64_t>(std::string("SourceURL:unsaved:///ThtmlViewer.htm").size() + 99));
}

TEST(ClipHtml, TrailingTagsAndBlanksAreTrimmed) {
  // clang-format off
  struct Row {
    const char* source;
    const char* selected;
    std::size_t length;
    const char* fragment;
  } rows[] = {
      {"<p>one two</p>\r\n  <p>three</p>", "two", 14, "two"},      // blanks and whole tags skipped
      {"<p>a</p>", "a", 1, "a"},                                      // one character
      {"<p>x <b>y</b> </p>", "x", 15, "x <b>y"},                      // inner tags stay
      {"<p>  </p>z", " ", 6, " "},                                    // the first character always stays
      {"<p>ab<", "ab", 3, "ab<"},                                     // a tag without its start is kept
  };
  // clang-format on
  for (const Row& r : rows)
    EXPECT_EQ(Check(BuildClipHtml(Input(r.source, r.selected, r.length))).fragment, r.fragment) << r.source;
}

TEST(ClipHtml, SelectionToTheEnd) {
  // The end outside the text: the fragment runs to the source's end, and
  // its last character is kept whether or not it is a tag's ">".
  for (const char* source : {"<p>last words</p>", "<p>last words"}) {
    TClipHtmlInput in = Input(source, "last");
    in.EndSource = -1;
    EXPECT_EQ(Check(BuildClipHtml(in)).fragment, "last words") << source;
  }
}

TEST(ClipHtml, EndsInEitherOrderOrUnknown) {
  // A table's foot comes last in the document but first in the source.
  const std::string source = "<table><tfoot><tr><td>foot</td></tr></tfoot><tbody><tr><td>x body</td></tr></table>";
  TClipHtmlInput in = Input(source, "body<");
  in.EndSource = static_cast<int32_t>(source.find("foot</td>") + 4);
  Parsed p = Check(BuildClipHtml(in));
  EXPECT_EQ(p.fragment, "</td></tr></tfoot><tbody><tr><td>x");
  in.StartSource = -1;
  EXPECT_EQ(BuildClipHtml(in), "") << "unknown start: plain text alone";
  in = Input(source, "body<");
  in.EndSource = in.StartSource;
  EXPECT_EQ(BuildClipHtml(in), "") << "empty range";
  in.StartSource = 5000;
  in.EndSource = 6000;
  EXPECT_EQ(BuildClipHtml(in), "") << "beyond the source";
}

TEST(ClipHtml, StyleGoesBeforeHeadOrHtmlOrFirst) {
  const char* style = "<style> body {font-size: 12pt; font-family: \"Times New Roman\"; }</style>";
  struct Row {
    const char* source;
    std::string before;
  } rows[] = {
      {"<html><HEAD></HEAD><p>x", std::string("<html>") + style + "<HEAD></HEAD><p>"},
      {"<html><p>x", std::string("<head>") + style + "</head><html><p>"},
      {"<p>x", std::string("<head>") + style + "</head><p>"},
  };
  for (const Row& r : rows) {
    Parsed p = Check(BuildClipHtml(Input(r.source, "x")));
    EXPECT_EQ(p.before.substr(p.before.find("\r\n") + 2), r.before) << r.source;
  }
}

TEST(ClipHtml, ConvertedOffsetsAndSourceUrls) {
  // Windows-1252 text: "é" (0xE9) and "€" (0x80) grow to 2 and 3 bytes.
  TClipHtmlInput in = Input("<p>caf\xE9 \x80 <i>x</i></p>", "caf");
  in.EndSource = static_cast<int32_t>(in.Source.find("</i>"));
  in.ToUtf8 = [](const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
      if (c == 0xE9) out += "\xC3\xA9";
      else if (c == 0x80) out += "\xE2\x82\xAC";
      else out += static_cast<char>(c);
    }
    return out;
  };
  struct Row {
    const char* file;
    const char* url;
  } rows[] = {{"C:\\mail\\m.htm", "file://C:\\mail\\m.htm"}, {"http://h/p.htm", "http://h/p.htm"}};
  for (const Row& r : rows) {
    in.CurrentFile = r.file;
    Parsed p = Check(BuildClipHtml(in));
    EXPECT_EQ(p.fragment, "caf\xC3\xA9 \xE2\x82\xAC <i>x");
    EXPECT_EQ(p.header.SourceURL, r.url);
  }
}
