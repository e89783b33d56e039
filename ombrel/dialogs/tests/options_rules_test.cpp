/*
 * Checks the dialog's rules on plain values, without opening a window: the host taken from a proxy
 * text, the mapping between security levels and box states, and the rewriting of the WinSock hint
 * as a warning.
 */
#include "ombrel/dialogs/options_rules.h"

#include <gtest/gtest.h>

namespace OmbrelDialogs {
namespace {

// Only a port at the end goes. The colons inside [::1] and user:pw stay.
TEST(OptionsRules, ProxyHostLosesOnlyThePort) {
  struct Case {
    const char16_t* proxy;
    const char16_t* host;
  } cases[] = {
      {u"host:8080", u"host"},
      {u"host", u"host"},
      {u"[::1]:3128", u"[::1]"},
      {u"user:pw@host:80", u"user:pw@host"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProxyHost(c.proxy), c.host);
}

TEST(OptionsRules, SecurityAndBoxStateMapBothWays) {
  EXPECT_EQ(SecurityToState(0), TTriBox::unticked);
  EXPECT_EQ(SecurityToState(1), TTriBox::grey);
  EXPECT_EQ(SecurityToState(2), TTriBox::ticked);
  for (int s = 0; s <= 2; ++s) EXPECT_EQ(StateToSecurity(SecurityToState(s)), s);
}

// Only the content of the first coloured font is kept, with the title put before its first letter.
// That letter and the tags ahead of it become upper case, while later tags stay as they are.
// Without a colour, a closing tag or any text the result is empty.
TEST(OptionsRules, WinSockWarningMarksTheFirstColouredText) {
  struct Case {
    const char* name;
    const char16_t* html;
    const char16_t* warning;
  } cases[] = {
      {"plain", u"<p><font COLOR=\"#000080\"> keep it</font> more</p>", u"<font color=\"red\">Warning:</font> Keep it"},
      {"tags first", u"<font color=blue><b>\r\n <i> \u00e4nderung</i></b></font>",
       u"<B>\r\n <I> <font color=\"red\">Warning:</font> \u00c4nderung</i></b>"},
      {"no colour", u"<font face=x>text</font>", u""},
      {"not closed", u"<font color=red>text", u""},
      {"no text", u"<font color=red> <b> </b></font>", u""},
      {"tag not closed", u"<font color=red><b</font>", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(WinSockWarningHtml(c.html, u"Warning:"), c.warning) << c.name;
}

}  // namespace
}  // namespace OmbrelDialogs
