// One table per preparation filter, with the faults each one once had.
#include <gtest/gtest.h>

#include "ombrel/services/html_filters.h"

using namespace TidyTools;

namespace {

// Short HTML fragments go through the TidyTools filters, and the complete result is compared with
// the expected string. A row whose two strings are equal pins down input that a filter must leave
// untouched, so these rows matter as much as the ones that change. BlankConditionalMarkers edits
// its argument in place, while the other filters return a new string. The tests share this row
// type and no state, so they can run in any order.
struct Row {
  const char* in;
  const char* out;
};

// Only the first title is emptied, and only if it is complete. Its tags keep their case and
// attributes, while markup inside goes with the text: "a<b>c" vanishes and the second title keeps
// "two".
TEST(HtmlFilters, TitleClearing) {
  const Row rows[] = {
      {"<head><title>Secret</title></head>", "<head><title></title></head>"},
      {"<TITLE lang=en>a<b>c</TiTlE><title>two</title>", "<TITLE lang=en></TiTlE><title>two</title>"},
      {"<title>no end", "<title>no end"},
      {"<title</title>", "<title</title>"},  // no ">" before the end tag
      {"plain", "plain"},
  };
  for (const Row& row : rows) EXPECT_EQ(ClearTitle(row.in), row.out) << row.in;
}

TEST(HtmlFilters, FrameRedirect) {
  // rfind with position 0 can match only at the very start, so this is a prefix test. It is
  // case-sensitive.
  auto web = [](const std::string& url) { return url.rfind("http:", 0) == 0 || url.rfind("https:", 0) == 0; };
  // The warning page goes in front of the old address, joined by "#", so the address survives as
  // the fragment. Only double-quoted sources are rewritten.
  const std::string warn = "res://ombrel.dll/warnpage.htm";
  const Row rows[] = {
      {"<iframe src=\"http://r/x\" width=1>", "<iframe src=\"res://ombrel.dll/warnpage.htm#http://r/x\" width=1>"},
      {"<FRAME name=a SRC=\"https://r/\">", "<FRAME name=a SRC=\"res://ombrel.dll/warnpage.htm#https://r/\">"},
      {"<iframe src=\"local.htm\">", "<iframe src=\"local.htm\">"},
      {"<iframe src='http://r/x'>", "<iframe src='http://r/x'>"},
      {"<iframe src=http://r/x>", "<iframe src=http://r/x>"},
      {"<frameset src=\"http://r/\">", "<frameset src=\"http://r/\">"},
      {"a frame src=\"http://r/\">", "a frame src=\"http://r/\">"},  // not a tag
      // data-src is not src: the remote source is the one rewritten.
      {"<iframe data-src=\"x\" src=\"http://r/\">",
       "<iframe data-src=\"x\" src=\"res://ombrel.dll/warnpage.htm#http://r/\">"},
      {"<iframe data-src=\"http://r/\">", "<iframe data-src=\"http://r/\">"},
      {"<iframe src=\"http://r/", "<iframe src=\"http://r/"},  // no end of tag
      {"<iframe src=\"\" x>", "<iframe src=\"\" x>"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RedirectFrames(row.in, true, warn, web), row.out) << row.in;
    // With the flag off, even the rows that would be redirected must come back unchanged.
    EXPECT_EQ(RedirectFrames(row.in, false, warn, web), row.in) << row.in;
  }
  // The scan has to go on behind the longer replacement text: both frames are rewritten, each
  // once.
  EXPECT_EQ(RedirectFrames("<iframe src=\"http://a/\"><iframe src=\"http://b/\">", true, "w", web),
            "<iframe src=\"w#http://a/\"><iframe src=\"w#http://b/\">");
}

TEST(HtmlFilters, PictureSources) {
  // Two repairs share the table: a double-quoted source starting with "//" loses one slash, and
  // whatever stands between the quote and "data:image" is dropped, here "cid:x/".
  const Row rows[] = {
      {"<img src=\"//remote/p.gif\">", "<img src=\"/remote/p.gif\">"},
      {"<img src='//remote/p.gif'>", "<img src='//remote/p.gif'>"},
      {"<IMG alt=x src=\"//r/a\"><img src=\"//r/b\">", "<IMG alt=x src=\"/r/a\"><img src=\"/r/b\">"},
      {"<img src=\"cid:x/data:image/png;base64,AA\">", "<img src=\"data:image/png;base64,AA\">"},
      {"<img src=x/data:image/png>", "<img src=x/data:image/png>"},  // no quote before it
      {"<img data-src=\"//a\" src=\"//remote/p.gif\">", "<img data-src=\"//a\" src=\"/remote/p.gif\">"},
      {"<img data-src=\"//a\">", "<img data-src=\"//a\">"},
      {"<img src=\"//a\" <b>", "<img src=\"//a\" <b>"},  // not a whole tag
      {"<img src=\"//a\"", "<img src=\"//a\""},
  };
  for (const Row& row : rows) EXPECT_EQ(FixPictureSources(row.in), row.out) << row.in;
}

TEST(HtmlFilters, MarkerBlanking) {
  // Each character between the brackets becomes one blank, so the page keeps its length and
  // offsets into it stay valid: "if gte mso 9" turns into 12 blanks.
  const Row rows[] = {
      {"<!--[if gte mso 9]><x><![endif]-->", "<!--[            ]><x><![     ]-->"},
      {"<![if !vml]>", "<![       ]>"},
      {"<![CDATA[a]b]]>", "<![CDATA[a]b]]>"},
      {"<![cdata[x]]>", "<![cdata[x]]>"},
      // An ordinary comment beginning with "[": its text and what follows stay.
      {"<!--[ header --> text ] more", "<!--[ header --> text ] more"},
      {"<!--[ open to the end", "<!--[ open to the end"},
      {"<!-- [not a marker] -->", "<!-- [not a marker] -->"},
      {"<![a]><![b]>", "<![ ]><![ ]>"},
  };
  for (const Row& row : rows) {
    std::string page = row.in;
    BlankConditionalMarkers(page);
    EXPECT_EQ(page, row.out) << row.in;
  }
}

TEST(HtmlFilters, XmlDeclarationRemoval) {
  // The declaration counts only in lower case and at the start of the page or right behind a UTF-8
  // byte order mark, which stays. The white space after it goes too.
  const Row rows[] = {
      {"<?xml version=\"1.0\"?>\r\n\t <html>", "<html>"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<html>", "\xEF\xBB\xBF<html>"},
      {"<?xml no end", "<?xml no end"},
      {" <?xml version=\"1.0\"?><html>", " <?xml version=\"1.0\"?><html>"},
      {"<?XML version=\"1.0\"?><html>", "<?XML version=\"1.0\"?><html>"},
      {"<?xml?>", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(RemoveXmlDeclaration(row.in), row.out) << row.in;
}

TEST(HtmlFilters, StyleCleaning) {
  // Inside a style value, quotes are removed as characters or as entities, whatever the entity's
  // case, but the delimiting quotes stay. In the second row four entities go and "a:b" is left.
  // Other entities such as &amp; are kept.
  const Row rows[] = {
      {"<p style=\"font-family:&quot;Arial&quot;;x:&#39;y&#39;\">", "<p style=\"font-family:Arial;x:y\">"},
      {"<p STYLE='a:&#X22;b&#x27;&apos;&QUOT;'>", "<p STYLE='a:b'>"},
      {"<p style=\"a:&amp;b&lt;\">", "<p style=\"a:&amp;b&lt;\">"},
      {"<p style=\"a:'b'\">", "<p style=\"a:b\">"},
      {"text style=\"a:&quot;b&quot;\" more", "text style=\"a:&quot;b&quot;\" more"},  // outside a tag
      {"<p style=\"a:&quot;\" <b>", "<p style=\"a:&quot;\" <b>"},
      {"<p style=a>", "<p style=a>"},
      {"<p style=\"never closed", "<p style=\"never closed"},
  };
  for (const Row& row : rows) EXPECT_EQ(CleanStyleAttributes(row.in), row.out) << row.in;
}

TEST(HtmlFilters, NoBreakSpacesAndEncodings) {
  // The expected text is split into pieces because a hex escape takes in as many hex digits as
  // follow: "\xA0b" would be read as one escape.
  EXPECT_EQ(ReplaceNbsp("a&nbsp;b&#160;c&NBSP;&amp;", true),
            "a\xC2\xA0"
            "b\xC2\xA0"
            "c&NBSP;&amp;");
  // Without the UTF-8 flag the no-break space is the single byte A0.
  EXPECT_EQ(ReplaceNbsp("a&nbsp;b", false),
            "a\xA0"
            "b");
  EXPECT_TRUE(IsValidUtf8(ReplaceNbsp("x&nbsp;", true)));
  // The file pass's encoding: UTF-8 only with a byte above 127.
  // clang-format off
  const struct {
    const char* text;
    // The two answers are independent: plain ASCII is valid without a high byte. The invalid rows
    // are a lone Latin-1 byte, an overlong form, a surrogate, a cut sequence and a code point
    // above U+10FFFF.
    bool valid, high;
  } rows[] = {
      {"plain", true, false},     {"caf\xC3\xA9", true, true}, {"caf\xE9", false, true},
      {"\xC0\x80", false, true},  {"\xED\xA0\x80", false, true}, {"\xE6\x97", false, true},
      {"\xF4\x90\x80\x80", false, true},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(IsValidUtf8(row.text), row.valid) << row.text;
    EXPECT_EQ(HasHighBytes(row.text), row.high) << row.text;
  }
}

TEST(HtmlFilters, CharsetsLabelsAndNames) {
  // The label ends at a blank or semicolon, loses leading blanks and comes back in upper case. No
  // charset gives an empty string.
  const Row rows[] = {
      {"text/html; charset=iso-8859-2", "ISO-8859-2"},
      {"text/html; CHARSET=  utf-8 ; x", "UTF-8"},
      {"text/html;charset=big5", "BIG5"},
      {"text/html", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(CharsetOfContentType(row.in), row.out) << row.in;
  // In these encodings ASCII bytes can stand for parts of other characters, so a bytewise search
  // for markup could hit inside text.
  for (const char* label : {"UTF-7", "ISO-2022-JP", "ISO-2022-KR", "ISO-2022-CN", "HZ-GB-2312", "HZ"})
    EXPECT_FALSE(AsciiCompatibleLabel(label)) << label;
  // An empty label, meaning that no charset was named, counts as compatible.
  for (const char* label : {"", "UTF-8", "WINDOWS-1252", "BIG5", "ISO-8859-2"})
    EXPECT_TRUE(AsciiCompatibleLabel(label));
  // The number is written as eight upper-case hex digits, so 0x01A2B3C4 keeps its leading zero.
  EXPECT_EQ(CacheFileName(u"C:\\Cache", 0x01A2B3C4, u"0123456789ABCDEF01234567"),
            u"C:\\Cache\\01A2B3C40123456789ABCDEF01234567.htm");
  EXPECT_EQ(ErrorPage("x"), "<html><body><font color=\"red\"><b>(x)</b></font></body></html>");
}

}  // namespace
