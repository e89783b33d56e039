/*
 * Checks the text rewriting that a message goes through: byte order marks, the choice of character
 * set, hard spaces, CSS and a few tags. The functions take text and return text, and some also
 * append to a log whose exact lines are compared, so a changed wording fails here too.
 */
#include "varnhtml/message_rewrite.h"

#include <gtest/gtest.h>

namespace {

TEST(DropByteOrderMark, OnlyWholeMarks) {
  EXPECT_EQ(DropByteOrderMark("\xEF\xBB\xBF<p>"), "<p>");
  // These marks sit next to NUL bytes, so the lengths are given; a plain literal would end at the
  // first NUL.
  EXPECT_EQ(DropByteOrderMark(std::string_view("\xFF\xFE<\0", 4)), std::string_view("<\0", 2));
  EXPECT_EQ(DropByteOrderMark(std::string_view("\xFE\xFF\0<", 4)), std::string_view("\0<", 2));
  // Latin-1 text that begins with "ï", "þ" or "ÿ" keeps its bytes.
  for (std::string_view text : {"\xEFtre", "\xFEorn", "\xFFsome"}) EXPECT_EQ(DropByteOrderMark(text), text);
}

// Class 0 yields ascii unless the name is utf-7, which is kept and flagged. Class 1 yields utf-8
// whatever was named. Class 2 replaces only a utf-8 claim, by cp1252, and leaves koi8-r alone.
TEST(CharsetAfterDetection, Classes) {
  RewriteLog log;
  EXPECT_EQ(CharsetAfterDetection(0, "utf-8", log).charset, "ascii");
  EXPECT_TRUE(CharsetAfterDetection(0, "utf-7", log).utf7);
  EXPECT_EQ(CharsetAfterDetection(1, "iso-8859-1", log).charset, "utf-8");
  EXPECT_EQ(CharsetAfterDetection(2, "utf-8", log).charset, "cp1252");
  EXPECT_EQ(CharsetAfterDetection(2, "koi8-r", log).charset, "koi8-r");
  EXPECT_EQ(log, (RewriteLog{"5Charset Utf-8 changed to Ascii", "5Converting Utf-7 stream",
                             "5Charset Utf-8 changed to CP1252"}));
}

TEST(ConverterName, Families) {
  const struct {
    std::string in, out;
  } cases[] = {{"windows-1251", "cp1251"}, {"Windows-1252", "cp1252"}, {"iso-8859-15", "cp1252"},
               {"ISO-8859-1", "cp1252"},   {"us-ascii", "cp1252"},     {"utf8", "utf-8"},
               {"koi8-r", "koi8-r"},       {"iso-8859-5", "iso-8859-5"}};
  for (const auto& c : cases) EXPECT_EQ(ConverterName(c.in), c.out) << c.in;
}

// In UTF-8 only the pair C2 A0 is a hard space. A0 also ends "à" (C3 A0) and "Р" (D0 A0), so
// replacing it alone would break those letters. In single-byte text A0 counts by itself, and 0B is
// replaced in both modes.
TEST(NbspToEntity, Utf8ContinuationBytesSurvive) {
  // "à la", NBSP and Cyrillic "Р" in UTF-8.
  EXPECT_EQ(NbspToEntity("\xC3\xA0 la\xC2\xA0x \xD0\xA0\x0B", true), "\xC3\xA0 la&nbsp;x \xD0\xA0&nbsp;");
  EXPECT_EQ(NbspToEntity("a\xA0" "b\x0B", false), "a&nbsp;b&nbsp;");
}

// The style element goes away whole, while style attributes survive under the name "xtyle". Within
// them the 2cm margin shrinks to 0.5cm, a line height of 0.0 becomes 1.0, and rgba loses its
// fourth value.
TEST(RemoveCss, StylesMarginsAndColours) {
  RewriteLog log;
  const std::string out = RemoveCss(
      "<style>p{}</style><p style=\"margin:2cm;line-height: 0.0;\">a</p>"
      "<td style=\"color:rgba(0,0,0,0.5)\">b</td><i style=\"font:12px/ 1\">c</i>",
      true, log);
  EXPECT_EQ(out,
            "<p xtyle=\"margin:0.5cm;line-height: 1.0;\">a</p><td xtyle=\"color:rgb(0,0,0)\">b</td>"
            "<i xtyle=\"font:12px/01\">c</i>");
  EXPECT_EQ(log, (RewriteLog{"5SF Entering CSS removal", "5RGB RGBA colors converted to RGB values",
                             "5SF Finished CSS removal"}));
}

// The search must go on past "rgba()", which has no alpha to cut, and still convert the next
// colour. The unclosed "rgba(9" at the end stays as it is.
TEST(RemoveCss, RgbaWithoutCommaStaysAndTheNextIsChanged) {
  RewriteLog log;
  EXPECT_EQ(RemoveCss("a:rgba(); b:rgba(1,2,3,0.5); c:rgba(9", false, log), "a:rgba(); b:rgb(1,2,3); c:rgba(9");
  log.clear();
  RemoveCss("x:hsla(1,2%,3%,0.5) y:hsl(1,2%,3%)", false, log);
  EXPECT_EQ(log[1], "3HSL HSLA color not supported yet");
  EXPECT_EQ(log[2], "3HSL HSL color not supported yet");
}

// Only the lower-case tags are replaced, so "<DEL>" stays, as does "</o:p>". The second and third
// arguments are a pair to search and replace, here moving the ">" ahead of the line break.
TEST(FixupHtml, EveryOccurrenceCaseSensitive) {
  EXPECT_EQ(FixupHtml("<div style=\"background-color:red\"><del>x</del><ins>y</ins>\r\n><o:p></o:p><DEL>", "\r\n>",
                      ">\r\n", false),
            "<div style=\"bg-color:red\"><s >x</s ><u >y</u >>\r\n<p></o:p><DEL>");
}

}  // namespace
