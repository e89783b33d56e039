// The help page's texts from one fixture page: positional lists, the last
// of a duplicated span, missing texts, a short list that blanks every later
// text, the menu lines, the option help and the two addresses.
#include <gtest/gtest.h>

#include <string>

#include "host/testing/temp_folder.h"
#include "ombrel/help_page.h"

using namespace Ombrel;

namespace {

std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string N(const std::u16string& s) { return std::string(s.begin(), s.end()); }

std::u16string Page() { return U(read_fixture(SUITE_TEST_DATA, "help_page.htm")); }

// Tidy of a fragment of list items gives the items inside a list.
THelpPageHooks FakeTidy() {
  THelpPageHooks hooks;
  hooks.Tidy = [](const std::u16string& html) { return u"<ul>\r\n" + html + u"\r\n</ul>\r\n"; };
  hooks.HtmlToRtf = [](const std::u16string& html) { return u"{\\rtf " + html + u"}"; };
  return hooks;
}

TEST(HelpPage, TextsComeFromTheirMarkedElements) {
  THelpTexts texts = ExtractHelpTexts(Page(), FakeTidy());
  struct Case {
    const char16_t* name;
    const char* text;
  } cases[] = {
      {u"DisplayTab", "&Display, pictures"},  // a quoted item keeps its comma
      {u"SecurityTab", "Opt1"},
      {u"ZoomCaption", "Zoom (%d %%)"},
      {u"ShortUrlInfoCaption", "Opt33"},  // the 34th item
      {u"ButtonYesText", "&amp;Yes"},     // a tag and id in capitals count too
      {u"LabelUpdate", "Update:"},
      {u"SecurityFrames", "Frames, removed"},
      {u"SecurityWarning", "The message held %s."},
      {u"BlacklistCheck", "Looking up %s"},  // the last of two, blank runs one blank
      {u"CloseReadersHint", "Close every\r\n message reader first."},
      {u"DnsLookup", ""},  // not on the page
      {u"AllowBypassHint", "{\\rtf You may <b>bypass</b> a check.}"},
      {u"UrlAddress", "https://ombrel.example/ home"},
      {u"UrlUpdate", "http://127.0.0.1:8/ombrel.dll"},
  };
  for (const Case& c : cases) EXPECT_EQ(N(texts.Text(c.name)), c.text) << N(c.name);
  EXPECT_EQ(N(texts.FraudReason(2)), "escaped, hidden");
  EXPECT_EQ(N(texts.FraudReason(4)), "link text");
  EXPECT_EQ(N(texts.FraudReason(5)), "");
  EXPECT_EQ(texts.MenuLines().size(), 4u);
}

TEST(HelpPage, AShortListBlanksEveryLaterText) {
  std::u16string page = Page();
  std::u16string full = u"\"Frames, removed\",\"Scripts removed\",\"The message held %s.\"";
  size_t at = page.find(full);
  ASSERT_NE(at, std::u16string::npos);
  page.replace(at, full.size(), u"\"Frames, removed\",\"Scripts removed\"");
  THelpTexts texts = ExtractHelpTexts(page, FakeTidy());
  // What came before stays, the rest of the list and everything after it is empty.
  EXPECT_EQ(N(texts.Text(u"ButtonOkText")), "OK");
  EXPECT_EQ(N(texts.Text(u"SecurityScripts")), "Scripts removed");
  for (const char16_t* later : {u"SecurityWarning", u"BlacklistCheck", u"CloseReadersHint", u"UrlUpdate"})
    EXPECT_EQ(N(texts.Text(later)), "") << N(later);
  EXPECT_TRUE(texts.MenuLines().empty());
  EXPECT_TRUE(texts.FraudReasons().empty());
}

TEST(HelpPage, OptionHelpLinesReadAsKeyAndDescription) {
  THelpTexts texts = ExtractHelpTexts(Page(), FakeTidy());
  std::vector<std::string> lines;
  for (const std::u16string& line : texts.OptionHelp()) lines.push_back(N(line));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "ActiveContent=Scripts run.", "Cache-Days=Days (whole days): after which pictures go.",
                       "Zoom=Zoom of the page (per cent): from 10 to 1000.", "<li>No key here</li>"}));
  EXPECT_EQ(N(texts.OptionHelpValue(u"zoom")), "Zoom of the page (per cent): from 10 to 1000.");
  // The option dialog's hint: an empty paragraph after the first ":" behind the first ")".
  EXPECT_EQ(N(HintHtml(u"&Zoom", texts.OptionHelpValue(u"Zoom"))),
            "<b>Zoom</b>Zoom of the page (per cent):<p><br></p> from 10 to 1000.");
  EXPECT_EQ(N(HintHtml(u"Scripts", u"Run (or not)")), "<b>Scripts</b>Run (or not)<p><br></p>");
  EXPECT_EQ(N(HintHtml(u"Plain", u"No parenthesis: here")), "<b>Plain</b>No parenthesis: here");
  EXPECT_EQ(N(DialogFontHtml(u"x", true)), "<font style=\"font-family: Tahoma; font-size: 8pt\"><b>x</b></font>");
}

TEST(HelpPage, BrokenMarkupGivesEmptyTexts) {
  struct Case {
    const char* page;
    const char* span;
    const char* address;
  } cases[] = {
      {"<span id=\"X\">never closed", "", ""},
      {"<span id=\"X\"></span>", "", ""},
      {"<span id=\"X\">\x01\x02 a\t \x01</span>", "a", ""},
      {"<a id=\"X\" href=\"http://x/\" name=\"Y\">", "", ""},
      {"<a id=\"X\" href=\"http://x/\" name=\"X\"><a id=\"X\" href=\"second\" name=\"X\">", "", "http://x/"},
      {"<a id=\"X\"  href=\"two blanks\" name=\"X\">", "", ""},
  };
  for (const Case& c : cases) {
    std::u16string page = U(c.page);
    SCOPED_TRACE(c.page);
    EXPECT_EQ(N(SpanText(page, u"x")), c.span);
    EXPECT_EQ(N(AnchorAddress(page, u"X")), c.address);
  }
  // NULs count as blanks.
  EXPECT_EQ(N(SpanText(U(std::string("<span id=\"X\">a  \0\0 b</span>", 28)), u"X")), "a b");
  EXPECT_TRUE(OptionHelpLines(u"<ul id=\"options\"></ul>", {}).empty());
}

TEST(HelpPage, MenuLinesGiveCaptionHintAndText) {
  THelpTexts texts = ExtractHelpTexts(Page(), FakeTidy());
  TButtonMenuList menu(u"Ombrel", texts.MenuLines());
  struct Case {
    int id;
    const char* caption;
    const char* hint;
  } cases[] = {
      {1025, "&Options...\tShift+Ctrl+O", "Opens the options of Ombrel"},
      {1026, "&Help\tF1", "Help"},
      {1027, "Switch renderer", "Switch renderer"},
      {1028, "Ombrel renders now.", "Ombrel renders now."},
      {1029, "", ""},  // beyond the list
      {1024, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(N(menu.GetItemCaption(c.id)), c.caption) << c.id;
    EXPECT_EQ(N(menu.GetItemHint(c.id)), c.hint) << c.id;
  }
  EXPECT_EQ(N(menu.GetItemText(1025)), "&Options...|Shift+Ctrl+O=Opens the options of Ombrel");
  // A module name is data, never a format: a %s in it stays as it is.
  EXPECT_EQ(N(TButtonMenuList(u"%s%d%n", {u"Run %s %d"}).GetItemCaption(1025)), "Run %s%d%n ");
  EXPECT_EQ(N(HtmlEncode(u"<a href=\"x\">&</a>")), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

}  // namespace
