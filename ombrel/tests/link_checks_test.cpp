// The link checks over the real lists with a scripted resolver and
// scripted answers to the questions.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ombrel/link_checks.h"

namespace Ombrel {
namespace {

std::string U8(const std::u16string& s) { return std::string(s.begin(), s.end()); }

struct FakeResolver : UrlLists::TNameResolver {
  int lookups = 0;
  uint32_t QueryBlockList(const std::u16string& domain, const std::u16string&, uint32_t& error) override {
    ++lookups;
    error = 0;
    return domain == u"listed.example" ? 0x0300007Fu : 0u;  // 127.0.0.3: two lists
  }
  std::u16string GetHostNameByAddr(const std::u16string&, uint32_t& error) override {
    ++lookups;
    error = UrlLists::kHostNotFound;
    return {};
  }
  std::u16string ErrorText(uint32_t) override { return u"not found"; }
};

class LinkChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    blacklisted.Zone = u"zone.example";
    TLinkCheckParts parts;
    parts.WantBlacklist = [this] { return blacklist_level; };
    parts.WantFraudChecks = [this] { return fraud_level; };
    parts.WarnExtensions = [] { return secOff; };
    parts.LocalIps = &local;
    parts.DomainList = &domains;
    parts.Blacklisted = &blacklisted;
    parts.Misleading = &misleading;
    parts.AskNoIcon = [this](const std::u16string& html) {
      asked.push_back(U8(html));
      return answer;
    };
    parts.Format = [](const std::u16string& name, std::initializer_list<comp::TFormatArg> args) {
      return name + u"(" + std::u16string(1, char16_t(u'0' + args.size())) + u")";
    };
    parts.ReasonText = [](UrlLists::TFraudReason reason) {
      return u"reason " + std::u16string(1, char16_t(u'0' + reason));
    };
    parts.RunCommand = [this](const std::u16string& url) { done.push_back("command " + U8(url)); };
    parts.OpenMail = [this](const std::u16string& url) { done.push_back("mail " + U8(url)); };
    checks = std::make_unique<TLinkChecks>(parts);
  }
  TLinkVerdict Check(const char16_t* url, int level = kClickLevel, bool is_file = false) {
    std::u16string copy = url;
    TLinkVerdict verdict = checks->CheckLink(copy, u"label", level, is_file);
    EXPECT_EQ(copy.empty(), verdict != TLinkVerdict::lvGo);
    return verdict;
  }

  FakeResolver resolver;
  UrlLists::TDomainList domains;
  UrlLists::TLocalIps local{u"intranet.example"};
  UrlLists::TTldList tlds{5};
  UrlLists::TBlacklisted blacklisted{&domains, &resolver};
  UrlLists::TMisleading misleading{&domains, &tlds, &resolver};
  TSecurity blacklist_level = secMedium, fraud_level = secMedium;
  bool answer = false;
  std::vector<std::string> asked, done;
  std::unique_ptr<TLinkChecks> checks;
};

TEST_F(LinkChecksTest, ARefusedDomainIsAskedAgainAndAnAcceptedOnePasses) {
  EXPECT_EQ(Check(u"http://www.listed.example/a"), TLinkVerdict::lvRefused);
  EXPECT_EQ(Check(u"http://listed.example/b"), TLinkVerdict::lvRefused);
  EXPECT_EQ(asked, (std::vector<std::string>(2, "BlacklistConfirmation(2)")));
  const int lookups = resolver.lookups;
  // The refusal is remembered for hovering, without a new look-up.
  EXPECT_EQ(U8(checks->HoverHint(u"http://listed.example/c", u"label", false)), "BlacklistHint(1)");
  EXPECT_EQ(checks->HoverHint(u"http://never.example/", u"label", false), u"");
  EXPECT_EQ(resolver.lookups, lookups);
  answer = true;
  EXPECT_EQ(Check(u"http://listed.example/b"), TLinkVerdict::lvGo);
  asked.clear();
  EXPECT_EQ(Check(u"http://listed.example/d"), TLinkVerdict::lvGo);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(checks->HoverHint(u"http://listed.example/c", u"label", false), u"");
}

TEST_F(LinkChecksTest, LevelsRoadsAndKindsOfLink) {
  struct Row {
    const char16_t* url;
    int level;
    TSecurity blacklist;
    TLinkVerdict verdict;
    bool asked;
    const char* done;
  } rows[] = {
      {u"http://listed.example/", kClickLevel, secMedium, TLinkVerdict::lvRefused, true, ""},
      {u"http://listed.example/", kContextMenuLevel, secMedium, TLinkVerdict::lvGo, false, ""},
      {u"http://listed.example/", kContextMenuLevel, secComplete, TLinkVerdict::lvRefused, true, ""},
      {u"http://listed.example/", kClickLevel, secOff, TLinkVerdict::lvGo, false, ""},
      {u"http://intranet.example/", kClickLevel, secComplete, TLinkVerdict::lvGo, false, ""},
      {u"VARN://VARNINI/", kClickLevel, secComplete, TLinkVerdict::lvConsumed, false, "command VARN://VARNINI/"},
      {u"varn://varnprint/", kContextMenuLevel, secComplete, TLinkVerdict::lvConsumed, false,
       "command varn://varnprint/"},
      {u"mailto:a@b.example", kClickLevel, secComplete, TLinkVerdict::lvConsumed, false, "mail mailto:a@b.example"},
      {u"relative/page.htm", kClickLevel, secComplete, TLinkVerdict::lvGo, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(U8(row.url) + " level " + std::to_string(row.level));
    blacklist_level = row.blacklist;
    fraud_level = secOff;
    asked.clear();
    done.clear();
    EXPECT_EQ(Check(row.url, row.level), row.verdict);
    EXPECT_EQ(asked.size(), row.asked ? 1u : 0u);
    EXPECT_EQ(done, *row.done ? std::vector<std::string>{row.done} : std::vector<std::string>{});
  }
}

TEST_F(LinkChecksTest, NumericAddressAskedWithTheLookUpFailureAndAgainAfterARefusal) {
  blacklist_level = secOff;
  EXPECT_EQ(Check(u"http://192.0.2.7/login"), TLinkVerdict::lvRefused);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "<b>FraudConfirmation(2)</b>");
  EXPECT_EQ(U8(checks->HoverHint(u"http://192.0.2.7/login", u"label", false)), "FraudHint(1)");
  EXPECT_EQ(Check(u"http://192.0.2.7/login"), TLinkVerdict::lvRefused);
  EXPECT_EQ(asked.size(), 2u);
  answer = true;
  EXPECT_EQ(Check(u"http://192.0.2.7/login"), TLinkVerdict::lvGo);
  EXPECT_EQ(Check(u"http://192.0.2.7/login"), TLinkVerdict::lvGo);
  EXPECT_EQ(asked.size(), 3u);
}

}  // namespace
}  // namespace Ombrel
