// Copying, trimming, replacing, percent decoding and hashing of texts.
#include <gtest/gtest.h>

#include <string>

#include "ombrel/services/percent_decode.h"
#include "ombrel/services/str_copy.h"
#include "ombrel/services/str_hash.h"
#include "ombrel/services/str_trim.h"

using namespace StrTools;

namespace {

// A labelled pair of texts. The result is computed while the list is being built, before ExpectAll
// compares anything.
struct TextCase {
  const char* what;
  std::u16string got, want;
};

void ExpectAll(std::initializer_list<TextCase> cases) {
  // Every failure reports this same source line, so the label is what identifies the case.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// SafeCopy counts from 1 and clips only at the end: 99 characters from 2 in "abc" give "bc", while
// index 0 or -1 gives nothing and is not moved up to 1. FileNameNoExt ignores dots in folder names
// and keeps a dot that ends the name.
TEST(StrText, CopiesAndReplaces) {
  ExpectAll({
      {"SafeCopy index 0", SafeCopy(u"abc", 0, 2), u""},
      {"SafeCopy count 0", SafeCopy(u"abc", 2, 0), u""},
      {"SafeCopy clipped", SafeCopy(u"abc", 2, 99), u"bc"},
      {"SafeCopy beyond", SafeCopy(u"abc", 4, 1), u""},
      {"SafeCopy negative", SafeCopy(u"abc", -1, 5), u""},
      {"ReplaceChar", ReplaceChar(u"a/b/c", u'/', u'\\'), u"a\\b\\c"},
      {"FileNameNoExt", FileNameNoExt(u"C:\\dir.x\\name.txt"), u"name"},
      {"FileNameNoExt last dot", FileNameNoExt(u"a.b.c"), u"a.b"},
      {"FileNameNoExt final dot stays", FileNameNoExt(u"name."), u"name."},
      {"FileNameNoExt drive", FileNameNoExt(u"C:file.x"), u"file"},
  });
  EXPECT_EQ(SafeCopyA("abc", 2, 99), "bc");
  EXPECT_EQ(ReplaceAllA("aXbX", "X", "YY"), "aYYbYY");
  // The scan goes from left to right and takes the first two letters, which leaves a single "a"
  // that no longer matches.
  EXPECT_EQ(ReplaceAllA("aaa", "aa", "b"), "ba");  // no overlaps
  // An empty replacement deletes the match. The small x stays because this form is case-sensitive;
  // the ReplaceTextA call below removes both.
  EXPECT_EQ(ReplaceAllA("aXbx", "X", ""), "abx");
  EXPECT_EQ(ReplaceAllA("", "a", "b"), "");
  // An empty search text changes nothing.
  EXPECT_EQ(ReplaceAllA("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceTextA("aXbx", "x", ""), "ab");
  // The literals are split because B, C and b are hex digits and would otherwise be read as part
  // of the \x escape before them.
  EXPECT_EQ(ReplaceTextA("\xc4"
                         "BC",
                         "\xe4"
                         "b",
                         "x"),
            "xC");  // the code page's capitals
  // The match lies at positions 2 and 3 of "abab", so the letters around it stay.
  EXPECT_EQ(ReplaceTextA("abab", "BA", "-"), "a-b");
}

// A question mark stands for exactly one character, so both texts need the same length. Two empty
// texts do not count as a match.
TEST(StrText, WildLength) {
  EXPECT_TRUE(SameWildLength(u"ABC", u"A?C"));
  EXPECT_FALSE(SameWildLength(u"ABC", u"a?c"));  // case-sensitive
  EXPECT_FALSE(SameWildLength(u"AB", u"A?C"));
  EXPECT_FALSE(SameWildLength(u"", u""));
  EXPECT_TRUE(SameWildLength(u"A", u"?"));
}

// StripAccelerator drops a single ampersand, the first: "A&&B&C" becomes "A&B&C". CollapseBlanks
// removes blanks beside a control character altogether, so "a \t b" becomes "a\tb". TrimChars also
// takes NULs off the end, though not off the start; those texts are built with a length because a
// plain literal would stop at the NUL. TrimEnclosing trims outer blanks first, then removes one
// pair, and only if both marks are there.
TEST(StrText, TrimsAndCollapses) {
  ExpectAll({
      {"StripAccelerator", StripAccelerator(u"Save &As"), u"Save As"},
      {"StripAccelerator &&", StripAccelerator(u"A&&B&C"), u"A&B&C"},
      {"StripAccelerator none", StripAccelerator(u"Plain"), u"Plain"},
      {"StripAccelerator alone", StripAccelerator(u"&"), u""},
      {"CollapseBlanks", CollapseBlanks(u"  a   b  "), u"a b"},
      {"CollapseBlanks next to a tab", CollapseBlanks(u"a \t b"), u"a\tb"},
      {"CollapseBlanks line ends", CollapseBlanks(u"\r\n x \r\n"), u"x"},
      {"CollapseBlanks control", CollapseBlanks(u"a  \x01  b"),
       u"a\x01"
       u"b"},
      {"CollapseBlanks blank", CollapseBlanks(u"   "), u""},
      {"TrimChars", TrimChars(u"..abc..", TCharSet(u".")), u"abc"},
      {"TrimChars NULs at the end", TrimChars(std::u16string(u"abc\0\0", 5), TCharSet(u".")), u"abc"},
      {"TrimChars NUL at the start", TrimChars(std::u16string(u"\0abc", 4), TCharSet(u".")),
       std::u16string(u"\0abc", 4)},
      {"TrimChars nothing left", TrimChars(u"....", TCharSet(u".")), u""},
      {"TrimChars wide member", TrimChars(u"\u2026x\u2026", TCharSet(u"\u2026")), u"x"},
      {"TrimEnclosing", TrimEnclosing(u"  \"x\" ", u'"', u'"'), u"x"},
      {"TrimEnclosing lone quote", TrimEnclosing(u"\"", u'"', u'"'), u"\""},
      {"TrimEnclosing open only", TrimEnclosing(u" \"x", u'"', u'"'), u"\"x"},
      {"TrimEnclosing pair", TrimEnclosing(u"(x)", u'(', u')'), u"x"},
      {"TrimEnclosing one pair", TrimEnclosing(u"\"\"x\"\"", u'"', u'"'), u"\"x\""},
  });
}

TEST(StrText, TrimLinesJoinsAQuotedLink) {
  TCharSet quoted = ControlAndBlank();
  // With '>' added to the control characters and the blank, the quote marks and line ends at both
  // ends of a line are all trimmed.
  quoted += TCharSet(u">");
  // Each line is trimmed by the set and joined to the one before with nothing between, so "> >
  // path/x  " adds just "path/x". That depends on the line breaks being in the set: with only '>'
  // and the blank, the result stops after the first line. A NUL ends a line like a break does.
  ExpectAll({
      {"quoted link", TrimLines(u"> http://a.example/\r\n> > path/x  \r\n>\r\n", quoted), u"http://a.example/path/x"},
      {"empty", TrimLines(u"", quoted), u""},
      {"NUL ends a line", TrimLines(std::u16string(u"ab\0cd", 5), quoted), u"abcd"},
      {"no line breaks in the set", TrimLines(u"> abc\r\n> def", TCharSet(u"> ")), u"abc"},
      {"trailing blanks", TrimLines(u"abc   ", TCharSet(u">")), u"abc"},
  });
}

// Each escape yields one character with the value of its byte, so %C3%A4 becomes two characters
// and is not combined into one as UTF-8. Escapes that are incomplete, not hex or zero stay as
// text, and after a literal percent sign decoding goes on with the very next character: "%%41"
// gives "%A".
TEST(StrText, PercentDecodeIsBytewise) {
  ExpectAll({
      {"blank", PercentDecode(u"a%20b", false), u"a b"},
      {"keepBlank", PercentDecode(u"a%20b", true), u"a%20b"},
      {"letter", PercentDecode(u"%41x", false), u"Ax"},
      {"byte 0 stays", PercentDecode(u"%00x", false), u"%00x"},
      {"no hex pair", PercentDecode(u"%zz", false), u"%zz"},
      {"trailing escape", PercentDecode(u"ab%", false), u"ab%"},
      {"one digit", PercentDecode(u"ab%4", false), u"ab%4"},
      {"resumes behind a literal escape", PercentDecode(u"%%41", false), u"%A"},
      {"UTF-8 becomes its bytes", PercentDecode(u"%C3%A4", false), u"\u00c3\u00a4"},
      {"empty", PercentDecode(u"", false), u""},
  });
  // The %25 becomes a percent sign, and the "41" behind it is not read together with that sign as
  // a new escape.
  EXPECT_EQ(PercentDecodeA("x%2541", false), "x%41");  // decoded once
  // The third argument replaces the percent sign as the escape character: "=3D" decodes to "=".
  EXPECT_EQ(PercentDecodeA("a=3Db", false, '='), "a=b");
}

TEST(StrText, HashTextGivesUpperHexOfTheTextsBytes) {
  // The second argument counts hex digits and not bytes, so 24 asks for a 12-byte hash.
  std::u16string a = HashTextA("message body", 24);
  // Stops here on a wrong length, as the digit checks below would pass trivially on an empty text.
  ASSERT_EQ(a.size(), 24u);
  for (char16_t c : a) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << static_cast<int>(c);
  EXPECT_EQ(HashTextA("message body", 24), a);
  // A single changed letter has to show in the result.
  EXPECT_NE(HashTextA("message bodz", 24), a);
  EXPECT_EQ(HashText(u"http://a.example/", 32).size(), 32u);
  // UTF-16 hashes two bytes a character, the low one first.
  EXPECT_EQ(HashText(u"a\u0102", 32), HashTextA(std::string("a\0\x02\x01", 4), 32));
  // An empty text gives an empty result, not the hash of zero bytes.
  EXPECT_EQ(HashTextA("", 24), u"");
  EXPECT_EQ(HashText(u"", 32), u"");
}

}  // namespace
