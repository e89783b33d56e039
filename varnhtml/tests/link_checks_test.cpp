/*
 * Checks the link functions one at a time, mostly through tables whose rows run in one loop and
 * name the failing input. The domain rules come first, then the resolving of relative references,
 * then AnalyseLink, which reports the domain a link leads to and a second domain that its address
 * or text names. The last tests cover the wording of the warnings and the language file that
 * supplies it. Nothing here needs a window or the network, and no state passes from one test to
 * the next.
 */
#include "varnhtml/link_checks.h"

#include <gtest/gtest.h>

#include "varnhtml/language_file.h"

namespace {

// A name of three or more labels loses its first one, so "a.b.c.d" becomes "b.c.d", while two
// labels stay as they are. A single label gains a closing dot, and blanks between labels vanish.
TEST(BlockListDomain, LabelRule) {
  std::string many = "l0";
  std::string after_first = "l1";
  // Builds 33 labels, l0 to l32, while after_first runs from l1 to l32. The row shows that only
  // one label is cut even from a long name.
  for (int i = 1; i < 33; ++i) many += ".l" + std::to_string(i);
  for (int i = 2; i < 33; ++i) after_first += ".l" + std::to_string(i);
  const struct {
    std::string domain, expected;
  } cases[] = {
      {"localhost", "localhost."},
      {"evil.example", "evil.example"},
      {"a.evil.example", "evil.example"},
      {"a.b.c.d", "b.c.d"},
      {"a. b. c", "b.c"},
      {many, after_first},
  };
  for (const auto& c : cases) EXPECT_EQ(BlockListDomain(c.domain), c.expected) << c.domain;
}

TEST(CheckNumericDomain, LocalAddressesArePrefixesOfDottedNumbersOnly) {
  const std::vector<std::string> local = {"192.168.", "10.0.0.1"};
  const struct {
    std::string domain;
    std::vector<std::string> local;
    NumericVerdict expected;
  } cases[] = {
      {"example.com", local, NumericVerdict::not_numeric},
      {"192.168.1.2", local, NumericVerdict::exempt},
      {"192.168.1.2:8080", local, NumericVerdict::exempt},
      {"10.0.0.1.evil.example", local, NumericVerdict::warn},
      {"1example.com", local, NumericVerdict::warn},
      {"172.16.0.1", local, NumericVerdict::warn},
      {"192.168.1.2", {}, NumericVerdict::warn},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckNumericDomain(c.domain, c.local), c.expected) << c.domain;
}

// What follows the base's last slash is dropped before joining, so "/a/p.htm" with "x" gives
// "/a/x". Each "../" removes one folder and stops at the root. An empty reference returns the base
// with its query, and a base without a scheme gives an empty result.
TEST(ResolveReference, AgainstBasesWithAndWithoutPath) {
  const struct {
    std::string base, ref, expected;
  } cases[] = {
      {"http://h", "/x", "http://h/x"},
      {"http://h", "./x", "http://h/x"},
      {"http://h", "x", "http://h/x"},
      {"http://h/a/", "/x", "http://h/x"},
      {"http://h/a/b/", "../x", "http://h/a/x"},
      {"http://h/p.htm", "x", "http://h/x"},
      {"http://h/a/p.htm", "x?q=1#f", "http://h/a/x?q=1#f"},
      {"http://h/a/b/c", "../../../../x", "http://h/x"},
      {"http://h/a", "//other/y", "http://other/y"},
      {"http://h/a", "https://k/z", "https://k/z"},
      {"http://h/a?q", "", "http://h/a?q"},
      {"no scheme", "x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveReference(c.base, c.ref), c.expected) << c.base << " + " << c.ref;
}

TEST(AnalyseLink, RedirectionTextConflictIdnAndExtension) {
  const LinkAnalysisOptions options;
  const struct {
    std::string address, text;
    std::string link_domain, other;
    bool redirect, conflict, extension;
  } cases[] = {
      {"http://a.example/r?u=http://b.example/", "", "a.example", "b.example", true, false, false},
      {"http://a.example/r?u=http://www.a.example/", "", "a.example", "", false, false, false},
      {"http://a.example/go//b.example/x", "", "a.example", "b.example", true, false, false},
      {"http://a.example/r?to=mailto:x@b.example", "", "a.example", "b.example", true, false, false},
      {"http://evil.example/login", "www.bank.example", "evil.example", "www.bank.example", false, true, false},
      {"http://evil.example/login", "https://bank.example/login", "evil.example", "bank.example", false, true, false},
      {"http://www.bank.example/x", "bank.example", "www.bank.example", "", false, false, false},
      {"http://evil.example/", "Click here", "evil.example", "", false, false, false},
      {"http://user@evil.example:81/", "", "evil.example", "", false, false, false},
      {"http://%65vil.example/a", "", "evil.example", "", false, false, false},
      // "pаypal" with a Cyrillic "а": the decoded name differs from the text.
      {"http://xn--pypal-4ve.example/", "paypal.example", "p\xD0\xB0ypal.example", "paypal.example", false, true,
       false},
      {"http://h.example/setup.exe", "", "h.example", "", false, false, true},
      {"http://h.example/setup.Scr?x=1", "", "h.example", "", false, false, true},
      {"http://h.example/setup.ex", "", "h.example", "", false, false, false},
      {"file://server/share/x.exe", "", "server", "", false, false, true},
  };
  for (const auto& c : cases) {
    const LinkAnalysis a = AnalyseLink(c.address, c.text, options);
    EXPECT_EQ(a.link_domain, c.link_domain) << c.address;
    EXPECT_EQ(a.other_domain, c.other) << c.address;
    EXPECT_EQ(a.redirect, c.redirect) << c.address;
    EXPECT_EQ(a.conflict, c.conflict) << c.address;
    EXPECT_EQ(a.extension, c.extension) << c.address;
  }
}

TEST(HasHiddenBytes, DecodedNulAndOneSurvive) {
  // The explicit length of 10 keeps the NUL and the "b" behind it; without it the string would end
  // at "a".
  EXPECT_TRUE(HasHiddenBytes(std::string("http://a\0b", 10)));
  // The literal is split because "\x01b" would be read as the single byte 0x1B.
  EXPECT_TRUE(HasHiddenBytes("http://a\x01" "b"));
  EXPECT_FALSE(HasHiddenBytes("http://ab"));
}

// The values are short marks, so an expected string shows which message lands where and in what
// order. The letters A, L and O passed below do the same for the address, the link's domain and
// the other domain.
TEST(WarningText, EachKindFromALanguageFile) {
  LanguageTexts texts;
  texts.Apply(
      "msgok=OK\nmsgcancel=Cancel\nmsgsafe=Safe?\nuaamsg1=U1\nuaamsg2=U2\nrdamsg1=R1\nrdamsg2=R2\nrdamsg3=R3\n"
      "rdamsg4=R4\nrdamsg5=R5\nmlamsg1=M1\nmlamsg2=M2\nmlamsg3=M3\nmlamsg4=M4\nmlamsg5=M5\nmlamsg6=M6\nmlamsg7=M7\n"
      "mlamsg8=M8\nmlamsg9=M9\nmlamsg10=M10\nifamsg1=F1\nifamsg2=F2\nifamsg3=F3\niaamsg1=N1\niaamsg2=N2\n"
      "iaamsg3=N3\niaamsg4=N4\n");
  const struct {
    LinkWarning kind;
    std::string expected;
  } cases[] = {
      {LinkWarning::block_listed, "U1  \r\n\r\nU2  \r\nA  \r\n\r\nSafe?  \r\n\r\nOK  \r\nCancel  "},
      {LinkWarning::redirection, "R1\r\n\r\nR2 L  \r\nR3 O  \r\n\r\nR4  \r\nR5 A  \r\nOK  \r\nCancel  "},
      {LinkWarning::link_text, "M1\r\n\r\nM2 O  \r\nM3 L  \r\n\r\nM4  \r\nM5 A  \r\nOK  \r\nCancel  "},
      {LinkWarning::hidden_address, "F1  \r\n\r\nF2  \r\nL  \r\n\r\nF3  \r\n\r\nSafe?  \r\n\r\nOK  \r\nCancel  "},
      {LinkWarning::numeric_address, "N1  \r\n\r\nN2  \r\nA  \r\n\r\nN3  \r\nN4  \r\n\r\nSafe?  \r\n\r\nOK  \r\nCancel  "},
      {LinkWarning::extension, "M6\r\n\r\nM7 O  \r\nM8 A  \r\n\r\nM9  \r\nM10 A  \r\n\r\nOK  \r\nCancel  "},
  };
  for (const auto& c : cases) EXPECT_EQ(WarningText(c.kind, texts, "A", "L", "O"), c.expected);
}

// A line splits at its first "=", so "msgok=a=b" yields "a=b". Keys are case-sensitive, blanks in
// values are kept, a line without "=" is skipped, and a repeated key takes the later value. An
// empty line ends the reading, which is why "late" never replaces " kept  ".
TEST(LanguageTexts, FileRules) {
  LanguageTexts texts;
  texts.Apply("msgok=a=b\r\nMsgok=x\nno equals sign\nmsgsafe= kept  \nmsgcancel=1\nmsgcancel=2\n\nmsgsafe=late\n");
  EXPECT_EQ(texts.Get("msgok"), "a=b");
  EXPECT_EQ(texts.Get("msgsafe"), " kept  ");
  EXPECT_EQ(texts.Get("msgcancel"), "2");
  EXPECT_EQ(texts.Get("Msgok"), "");

  // The empty line ends the reading even as the third line, so msgsafe is never set and Get
  // returns an empty string.
  LanguageTexts third_empty;
  third_empty.Apply("msgok=1\nmsgcancel=2\n\nmsgsafe=3\n");
  EXPECT_EQ(third_empty.Get("msgcancel"), "2");
  EXPECT_EQ(third_empty.Get("msgsafe"), "");

  // The wanted language is tried in both folders before "en" is tried in either.
  const auto order = LanguageFileCandidates("H\\", "B\\", "de");
  EXPECT_EQ(order[0], "H\\varnlang.de");
  EXPECT_EQ(order[1], "B\\varnlang.de");
  EXPECT_EQ(order[2], "H\\varnlang.en");
  EXPECT_EQ(order[3], "B\\varnlang.en");
}

}  // namespace
