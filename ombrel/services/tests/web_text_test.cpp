// The download unit's text rules: status texts, events, safe file names,
// mailto queries, proxy lists and stripped URLs.
#include <gtest/gtest.h>

#include "ombrel/services/url_text.h"
#include "ombrel/services/web_status.h"

using namespace ReadWebData;

namespace {

TEST(WebText, StatusTextComposition) {
  // clang-format off
  const struct {
    const char16_t* text;
    uint32_t code;
    const char16_t* expected;
  } rows[] = {
      {u"Ok", 0, u"Ok (0)."},
      {u"Nothing Here", 404, u"Nothing Here (404)."},
      {u"404", 404, u"404 (404)."},
      {u"The operation timed out.", 12002, u"The operation timed out (12002)."},
      {u"", 12029, u"#12029"},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_EQ(ComposeStatusText(row.text, row.code), row.expected) << row.code;
}

TEST(WebText, InternetStatusesAndStates) {
  // clang-format off
  const struct {
    uint32_t status;
    TCallbackStatus mapped;
  } rows[] = {
      {10, TCallbackStatus::dsResolvingName},       {11, TCallbackStatus::dsNameResolved},
      {21, TCallbackStatus::dsConnectedToServer},   {31, TCallbackStatus::dsRequestSent},
      {51, TCallbackStatus::dsConnectionClosed},    {60, TCallbackStatus::dsHandleCreated},
      {70, TCallbackStatus::dsHandleClosing},       {80, TCallbackStatus::dsDetectingProxy},
      {100, TCallbackStatus::dsRequestComplete},    {140, TCallbackStatus::dsUserInputRequired},
      {200, TCallbackStatus::dsStateChange},        {324, TCallbackStatus::dsPrivacyImpacted},
  };
  // clang-format on
  for (const auto& row : rows) {
    TCallbackStatus mapped{};
    EXPECT_TRUE(MapInternetStatus(row.status, mapped)) << row.status;
    EXPECT_EQ(mapped, row.mapped) << row.status;
  }
  for (uint32_t other : {0u, 12u, 90u, 130u, 322u, 325u}) {
    TCallbackStatus mapped{};
    EXPECT_FALSE(MapInternetStatus(other, mapped)) << other;
  }
  TInternetStates states = StatesFromFlags(0x1 | 0x10 | 0x200 | 0x4);
  EXPECT_TRUE(states.Has(TInternetState::isConnected));
  EXPECT_TRUE(states.Has(TInternetState::isDisconnectedByUser));
  EXPECT_TRUE(states.Has(TInternetState::isBusy));
  EXPECT_FALSE(states.Has(TInternetState::isDisconnected));
  EXPECT_FALSE(states.Has(TInternetState::isIdle));
}

TEST(WebText, SafeFileNames) {
  const struct {
    const char16_t* url;
    const char16_t* name;  // empty: falls back to the hash name
  } rows[] = {
      {u"http://h/dir/pic.gif", u"pic.gif"},
      {u"http://h/a/b:c*d|e.png?x=1#f", u"b_c_d_e.png"},
      {u"http://h/a/quo\"te<>.txt", u"quo_te__.txt"},
      {u"http://h/", u""},
      {u"http://h/.", u""},
      {u"http://h/..", u""},
      {u"http://h/dir/CON", u""},
      {u"http://h/dir/con.txt", u""},
      {u"http://h/dir/Lpt9.gif", u""},
      {u"http://h/dir/com1", u""},
      {u"http://h/dir/com0.gif", u"com0.gif"},
      {u"http://h/dir/console.gif", u"console.gif"},
      {u"http://h/dir/name.", u""},
      {u"http://h/dir/name ", u""},
      {u"http://h/dir/%00x", u"%00x"},
  };
  for (const auto& row : rows) EXPECT_EQ(SafeUrlFileName(row.url), row.name);
}

TEST(WebText, MailToQueries) {
  const struct {
    const char16_t* text;
    TMailToUrl expected;
  } rows[] = {
      {u"mailto:a@b", {u"a@b", u"", u"", u"", u""}},
      {u"mailto:a@b?subject=Hi%20there&cc=c@d", {u"a@b", u"Hi%20there", u"", u"", u"c@d"}},
      {u"mailto:a@b?SUBJECT=x&Body=y&bcc=z", {u"a@b", u"x", u"y", u"z", u""}},
      {u"mailto:?to=t@u&subject=s", {u"t@u", u"s", u"", u"", u""}},
      {u"mailto:a@b?to=t@u", {u"a@b", u"", u"", u"", u""}},  // TO only without an address
      {u"mailto:a@b?subject=&subject=second", {u"a@b", u"second", u"", u"", u""}},
      {u"mailto:a@b?xsubject=no&cc=", {u"a@b", u"", u"", u"", u""}},
      {u"http://a@b?subject=x", {u"", u"", u"", u"", u""}},
  };
  for (const auto& row : rows) {
    TMailToUrl m = ParseMailToText(row.text);
    EXPECT_EQ(m.Address, row.expected.Address);
    EXPECT_EQ(m.Subject, row.expected.Subject);
    EXPECT_EQ(m.Body, row.expected.Body);
    EXPECT_EQ(m.BCC, row.expected.BCC);
    EXPECT_EQ(m.CC, row.expected.CC);
  }
}

TEST(WebText, ProxyStrippingAndPrefixes) {
  EXPECT_EQ(ProxyFromList(u"Proxy.Example:8080"), u"proxy.example:8080");
  EXPECT_EQ(ProxyFromList(u"HTTP=web:80 ftp=f:21"), u"web:80");
  EXPECT_EQ(ProxyFromList(u"ftp=f:21 http=web:80"), u"web:80");
  EXPECT_EQ(StripLeadingBlanks(u" \t%20%0A\u00A0%a0http://x/%20"), u"http://x/%20");
  EXPECT_EQ(StripLeadingBlanks(u"%2Fx"), u"%2Fx");
  EXPECT_EQ(StripLeadingBlanks(u"%2"), u"%2");
  EXPECT_EQ(AddHttpPrefix(u"WWW.example.org"), u"http://WWW.example.org");
  EXPECT_EQ(AddHttpPrefix(u"example.org"), u"example.org");
  EXPECT_TRUE(IsNumericHost(u"10.0.0.1"));
  EXPECT_FALSE(IsNumericHost(u"10.0.0.x"));
  EXPECT_FALSE(IsNumericHost(u""));
  for (int scheme : {1, 2, 3, 4, 8, 9, 10}) EXPECT_TRUE(IsWebScheme(scheme)) << scheme;
  for (int scheme : {-1, 0, 5, 6, 7, 11}) EXPECT_FALSE(IsWebScheme(scheme)) << scheme;
}

}  // namespace
