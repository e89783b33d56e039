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

// Cuts each UTF-16 unit to one char, which keeps the text only for ASCII. The tests here use
// nothing else.
std::string U8(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Stands in for the name server and counts each question put to it, so a test can prove that an
// answer came from memory.
struct FakeResolver : UrlLists::TNameResolver {
  int lookups = 0;
  std::set<std::u16string> resolving;  // names that have an address
  uint32_t QueryBlockList(const std::u16string& domain, const std::u16string&, uint32_t& error) override {
    ++lookups;
    error = 0;
    return domain == u"listed.example" ? 0x0300007Fu : 0u;  // 127.0.0.3: two lists
  }
  std::u16string GetHostNameByAddr(const std::u16string& text, uint32_t& error) override {
    ++lookups;
    // Despite its name it takes whatever text it is given and succeeds just for the entries of
    // resolving. The set starts empty, so any numeric address fails until a test adds it.
    error = resolving.count(text) ? 0 : UrlLists::kHostNotFound;
    return error ? std::u16string() : u"192.0.2.1";
  }
  std::u16string ErrorText(uint32_t) override { return u"not found"; }
};

class LinkChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    blacklisted.Zone = u"zone.example";
    TLinkCheckParts parts;
    // The callbacks read the fixture's members at the time of the call, so a test can change a
    // level or the answer halfway without building the checks again.
    parts.WantBlacklist = [this] { return blacklist_level; };
    parts.WantFraudChecks = [this] { return fraud_level; };
    parts.LocalIps = &local;
    parts.DomainList = &domains;
    parts.Blacklisted = &blacklisted;
    parts.Misleading = &misleading;
    parts.AskNoIcon = [this](const std::u16string& html) {
      asked.push_back(U8(html));
      return answer;
    };
    // Returns only the name and the number of values, and keeps the values in formatted.
    // FraudConfirmation with two values gives "FraudConfirmation(2)" as the text and
    // "FraudConfirmation:a|b" in the record. The count is a single digit, so it holds up to nine
    // values.
    parts.Format = [this](const std::u16string& name, std::initializer_list<comp::TFormatArg> args) {
      std::string values;
      for (const comp::TFormatArg& arg : args) values += (values.empty() ? "" : "|") + U8(arg.Text());
      formatted.push_back(U8(name) + ":" + values);
      return name + u"(" + std::u16string(1, char16_t(u'0' + args.size())) + u")";
    };
    parts.ReasonText = [](UrlLists::TFraudReason reason) {
      return u"reason " + std::u16string(1, char16_t(u'0' + reason));
    };
    parts.WarnExtensions = [this] { return extension_level; };
    parts.TldList = &tlds;
    parts.FileList = &files;
    parts.Text = [](const char16_t* name) { return std::u16string(name); };
    tlds.OnTldCheck = [](const std::u16string& tld, uint32_t, std::u16string&) {
      return tld == u"com" || tld == u"net";
    };
    parts.RunCommand = [this](const std::u16string& url) { done.push_back("command " + U8(url)); };
    parts.OpenMail = [this](const std::u16string& url) { done.push_back("mail " + U8(url)); };
    checks = std::make_unique<TLinkChecks>(parts);
  }
  TLinkVerdict Check(const char16_t* url, int level = kClickLevel, bool is_file = false,
                     const std::u16string& label = u"label") {
    // CheckLink takes the address by reference and may empty it, so it works on a copy and the
    // caller's literal stays.
    std::u16string copy = url;
    TLinkVerdict verdict =
        checks->CheckLink(copy, label, level, is_file, [this](const std::u16string& u, const std::u16string& status) {
          peeked.push_back(U8(u) + " " + U8(status));
          return peek_answer;
        });
    // The rule for all callers: the address survives only with lvGo, and both a refusal and a
    // consumed link empty it. The url passed in must not be empty itself, or this check would fail
    // on lvGo.
    EXPECT_EQ(copy.empty(), verdict != TLinkVerdict::lvGo);
    return verdict;
  }

  FakeResolver resolver;
  // The lists below are given pointers to these members, and checks gets pointers to the lists.
  // Members are destroyed in reverse order, so checks goes first and no pointer outlives its
  // target; keep the order when adding one.
  UrlLists::TDomainList domains;
  UrlLists::TLocalIps local{u"intranet.example"};
  UrlLists::TTldList tlds{5};
  UrlLists::TBlacklisted blacklisted{&domains, &resolver};
  UrlLists::TMisleading misleading{&domains, &tlds, &resolver};
  UrlLists::TFileList files{5};
  // The file check is off by default, so links with an extension do not bring extra questions into
  // the other tests.
  TSecurity blacklist_level = secMedium, fraud_level = secMedium, extension_level = secOff;
  bool answer = false;
  std::vector<std::string> asked, done, formatted, peeked;
  TPeekAnswer peek_answer;
  std::unique_ptr<TLinkChecks> checks;
};

// The look-up sees listed.example for both addresses, so the verdict belongs to the domain and not
// to the page. A refusal does not settle the matter: the second click asks again. An acceptance
// does, and it covers pages that were not visited yet, such as /d.
TEST_F(LinkChecksTest, ARefusedDomainIsAskedAgainAndAnAcceptedOnePasses) {
  EXPECT_EQ(Check(u"http://www.listed.example/a"), TLinkVerdict::lvRefused);
  EXPECT_EQ(Check(u"http://listed.example/b"), TLinkVerdict::lvRefused);
  EXPECT_EQ(asked, (std::vector<std::string>(2, "BlacklistConfirmation(2)")));
  // Hovering must stay quick, so it works from what earlier checks found. The counter stays put
  // both for the refused domain and for one that was never checked, which simply has no hint.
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

// A click is checked from secMedium on, a link from the context menu only at secComplete. A host
// of the local list is not asked about even then. varn: and mailto: links are handed to their own
// callbacks with their letter case kept and count as consumed, so the caller must not open them as
// well.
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
    // With the fraud check off, each recorded question must come from the block list.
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
  // Four clicks and three questions: two refusals, then the acceptance, after which the last click
  // passes silently.
  EXPECT_EQ(asked.size(), 3u);
}

// Each reason a link misleads, with the host the question shows.
TEST_F(LinkChecksTest, EveryFraudReasonIsAskedWithItsText) {
  blacklist_level = secOff;
  resolver.resolving = {u"bank.com"};
  struct Row {
    const char16_t* url;
    const char16_t* label;
    bool asked;
    // The first value is the host the link really leads to, after decoding: %61 is an a, so
    // ex%61mple.net is shown as example.net. For a numeric address it is the text of the look-up
    // failure, itself made by Format, hence the (1).
    const char* question;  // the values FraudConfirmation was filled with
  } rows[] = {
      {u"http://192.0.2.9/x", u"label", true, "FraudConfirmation:DnsReverseError(1)|reason 1"},
      {u"http://ex%61mple.net/x", u"label", true, "FraudConfirmation:example.net|reason 2"},
      {u"http://evil.example/www.bank.com/login", u"label", true, "FraudConfirmation:evil.example|reason 3"},
      {u"http://other.example/login", u"www.bank.com", true, "FraudConfirmation:other.example|reason 4"},
      // Its own name in the text, or a name that does not resolve: none.
      {u"http://www.bank.com/login", u"bank.com", false, ""},
      {u"http://evil.example/login", u"www.nowhere.com", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(U8(row.url));
    asked.clear();
    formatted.clear();
    // The row before may have left the answer at yes, which would hide this row's first refusal.
    answer = false;
    EXPECT_EQ(Check(row.url, kClickLevel, false, row.label), row.asked ? TLinkVerdict::lvRefused : TLinkVerdict::lvGo);
    EXPECT_EQ(asked.size(), row.asked ? 1u : 0u);
    if (!row.asked) continue;
    ASSERT_FALSE(formatted.empty());
    // Only the last entry counts, since texts that go into the question, such as DnsReverseError,
    // are formatted before it.
    EXPECT_EQ(formatted.back(), row.question);
    // Refused: asked again; accepted: passes from then on.
    EXPECT_EQ(Check(row.url, kClickLevel, false, row.label), TLinkVerdict::lvRefused);
    answer = true;
    EXPECT_EQ(Check(row.url, kClickLevel, false, row.label), TLinkVerdict::lvGo);
    EXPECT_EQ(Check(row.url, kClickLevel, false, row.label), TLinkVerdict::lvGo);
    EXPECT_EQ(asked.size(), 3u);
  }
}

TEST_F(LinkChecksTest, FileCheckPeeksAtWhatALinkWouldDownload) {
  blacklist_level = fraud_level = secOff;
  extension_level = secMedium;
  // The fields are whether an answer came, its first bytes, the content type, an error number and
  // the status text. The number is 0 when the server delivered.
  const TPeekAnswer program{true, "MZ\x90", u"application/octet-stream", 0, u"OK"};
  const TPeekAnswer failed{true, "<html>", u"text/html", 404, u"Not Found (404)."};
  const TPeekAnswer page{true, "<html><body>", u"text/html", 0, u"OK"};
  const TPeekAnswer nothing{};
  // clang-format off
  struct Row {
    const char* what;
    const char16_t* url;
    int level;
    TPeekAnswer peek;
    bool yes;
    bool peeked;
    std::vector<std::string> asked;  // what the questions were made of
    TLinkVerdict verdict;
  } rows[] = {
      {"a program, refused", u"http://files.example/setup.exe?v=2", kClickLevel, program, false, true,
       {"FileExtensionWarning:setup.exe"}, TLinkVerdict::lvRefused},
      {"asked again after the refusal", u"http://files.example/setup.exe?v=2", kClickLevel, program, true, true,
       {"FileExtensionWarning:setup.exe"}, TLinkVerdict::lvGo},
      {"accepted once, passes", u"http://files.example/setup.exe?v=2", kClickLevel, program, false, false, {},
       TLinkVerdict::lvGo},
      {"the server failed", u"http://files.example/tool.zip", kClickLevel, failed, false, true,
       {"FileCheckError:<tool.zip>"}, TLinkVerdict::lvRefused},
      {"a page", u"http://files.example/page.php", kClickLevel, page, false, true, {}, TLinkVerdict::lvGo},
      {"no content", u"http://files.example/other.bin", kClickLevel, nothing, false, true, {}, TLinkVerdict::lvGo},
      {"a name like a domain", u"http://files.example/www.bank.com", kClickLevel, program, false, false, {},
       TLinkVerdict::lvGo},
      {"no extension", u"http://files.example/download", kClickLevel, program, false, false, {}, TLinkVerdict::lvGo},
      {"context menu below the level", u"http://files.example/x.exe", kContextMenuLevel, program, false, false, {},
       TLinkVerdict::lvGo},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    asked.clear();
    formatted.clear();
    peeked.clear();
    peek_answer = row.peek;
    answer = row.yes;
    EXPECT_EQ(Check(row.url, row.level), row.verdict);
    EXPECT_EQ(peeked.size(), row.peeked ? 1u : 0u);
    if (row.peeked) {
      EXPECT_EQ(peeked[0], U8(row.url) + " FileCheck(2)");
    }
    std::vector<std::string> questions;
    // Other texts, such as the FileCheck status shown during the peek, are recorded too. rfind
    // with position 0 tests for a beginning and picks out the two kinds of question.
    for (const std::string& f : formatted)
      if (f.rfind("FileExtensionWarning", 0) == 0 || f.rfind("FileCheckError", 0) == 0) questions.push_back(f);
    EXPECT_EQ(questions, row.asked);
    EXPECT_EQ(asked.size(), row.asked.size());
  }
  // The server's failure is the middle of three centred paragraphs, as text.
  asked.clear();
  // The status text comes from the server, so its tags must appear as text: <b> has to arrive as
  // &lt;b&gt;.
  peek_answer = {true, "x", u"text/html", 500, u"<b>Server</b> error"};
  Check(u"http://files.example/fail.dat");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "<p align=\"center\">FileCheckError(1)</p><p align=\"center\">&lt;b&gt;Server&lt;/b&gt; error</p>"
            "<p align=\"center\">FileDownloadConfirmation</p>");
  // A refused file shows its hint on hovering.
  formatted.clear();
  // Rests on the row above that refused tool.zip; hovering recalls that result and does not peek
  // again.
  EXPECT_EQ(U8(checks->HoverHint(u"http://files.example/tool.zip", u"label", false)), "FileCheckFailed(1)");
  EXPECT_EQ(formatted.back(), "FileCheckFailed:tool.zip");
  // A file on a share is never peeked at.
  peeked.clear();
  Check(u"file://server/share/setup.exe", kClickLevel, true);
  EXPECT_TRUE(peeked.empty());
}

}  // namespace
}  // namespace Ombrel
