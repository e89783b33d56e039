// The link checks' lists over a fake resolver and a fake top-level-domain
// handler: what is recorded, what is asked again, the events around each
// look-up and the classification of misleading links.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ombrel/services/url_lists.h"

using namespace UrlLists;

namespace {

// Feeds domains, addresses and link texts to the lists and compares the returned value, the
// recorded entry with its number, and the error text. The fake resolver answers from tables that a
// test fills and logs each question, which tells an answer read from a list from one asked anew.
// The top-level-domain handler is a lambda with a switch for a lost network, and a recorder logs
// the events around look-ups. The fixtures wire these parts together and are built afresh for each
// test, so nothing recorded carries over.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

constexpr uint32_t Ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a | b << 8 | c << 16 | d << 24; }
constexpr uint32_t kTryAgain = 11002;

struct TAnswer {
  uint32_t address = 0;
  uint32_t error = 0;
};

class TFakeResolver : public TNameResolver {
 public:
  uint32_t QueryBlockList(const std::u16string& domain, const std::u16string& zone, uint32_t& error) override {
    asked.push_back(domain + u"." + zone);
    auto it = block.find(domain);
    // A domain without a table entry counts as not found, which the lists treat as an answer and
    // not as a network failure.
    TAnswer answer = it == block.end() ? TAnswer{0, kHostNotFound} : it->second;
    // Queued answers win over the table, so one domain can fail on the first question and succeed
    // on the next.
    if (!next_block.empty()) {
      answer = next_block.front();
      next_block.erase(next_block.begin());
    }
    error = answer.error;
    return answer.address;
  }
  std::u16string GetHostNameByAddr(const std::u16string& text, uint32_t& error) override {
    asked.push_back(text);
    // A name in failing stands for a network error, while a name absent from names merely does not
    // exist. The lists must treat the two differently.
    if (failing.count(text)) {
      error = kTryAgain;
      return {};
    }
    auto it = names.find(text);
    error = it == names.end() ? kHostNotFound : 0;
    return it == names.end() ? std::u16string() : it->second;
  }
  // Shows the last digit of the code: 11002 gives "error 2".
  std::u16string ErrorText(uint32_t error) override { return u"error " + std::u16string(1, u'0' + error % 10); }

  std::map<std::u16string, TAnswer> block;
  std::vector<TAnswer> next_block;  // answers taken before the table's
  std::map<std::u16string, std::u16string> names;
  std::set<std::u16string> failing;
  // Block-list questions are logged as domain.zone, host-name questions as the bare text.
  std::vector<std::u16string> asked;
};

// Start and end of every look-up, in order: "+domain" and "-".
std::vector<std::string>* Recorder(TOnDomainCheck& event) {
  // The caller owns the vector and the handler keeps a bare pointer to it, so the event must not
  // fire once the vector is gone. The fixtures hold it in a unique_ptr.
  auto* events = new std::vector<std::string>;
  event = [events](TSortedList*, const std::u16string& domain) {
    // An empty domain marks the end of a look-up.
    events->push_back(domain.empty() ? "-" : "+" + Narrow(domain));
  };
  return events;
}

TEST(SortedList, OneComparisonForSortingAndFinding) {
  TSortedList list;
  for (const char16_t* s : {u"Coop", u"COOP", u"bank.example", u"Bank.Example=x", u"zeta", u"alpha"})
    list.AddObjectValue(s, 7);
  // Changes the value through a third spelling of Coop; the check on COOP below must then see 3.
  list.SetObjectValue(list.IndexOf(u"coop"), 3);
  EXPECT_EQ(list.Count(), 5);  // "COOP" was a duplicate of "Coop"
  for (int i = 0; i < list.Count(); ++i) {
    int index = -1;
    // Each entry must be found at the place where it sits. This fails as soon as sorting and
    // searching order two entries differently, for instance by case or around the equals sign.
    EXPECT_TRUE(list.Find(list[i], index)) << Narrow(list[i]);
    EXPECT_EQ(index, i);
  }
  EXPECT_EQ(list.ObjectValue(list.IndexOf(u"COOP")), 3);
  EXPECT_EQ(list.ObjectValue(list.IndexOf(u"zeta")), 7);
  // Adding a duplicate returns the index of the entry already there.
  EXPECT_EQ(list.AddObjectValue(u"ALPHA", 9), list.IndexOf(u"alpha"));
  EXPECT_EQ(list.ObjectValue(list.IndexOf(u"alpha")), 7);  // the first value stays
}

class TldCheckTest : public ::testing::Test {
 protected:
  TldCheckTest() : tlds(5) {
    tlds.OnTldCheck = [this](const std::u16string& tld, uint32_t timeout, std::u16string& error) {
      // Logs the name as the list passes it on, with the timeout given to the constructor:
      // "com/5".
      asked.push_back(Narrow(tld) + "/" + std::to_string(timeout));
      // A lost network sets the error text and returns false; a name that does not exist returns
      // false with no error. TldCheck has to keep these apart.
      if (offline) {
        error = u"offline";
        return false;
      }
      return tld == u"com" || tld == u"example";
    };
  }
  TTldList tlds;
  std::vector<std::string> asked;
  bool offline = false;
};

TEST_F(TldCheckTest, AsksOnceAndAnswersFromTheList) {
  EXPECT_EQ(tlds.TldCheck(u".COM"), tcSuccess);
  EXPECT_EQ(tlds.TldCheck(u"com"), tcSuccess);
  // Leading dots, case and whatever follows a slash or colon are dropped, so the three spellings
  // of com lead to one question.
  EXPECT_EQ(tlds.TldCheck(u"..Com/x"), tcSuccess);
  EXPECT_EQ(tlds.TldCheck(u".html"), tcUnknown);
  // A negative answer is remembered as well: html is asked once.
  EXPECT_EQ(tlds.TldCheck(u"html"), tcUnknown);
  EXPECT_EQ(tlds.TldCheck(u".example:80"), tcSuccess);
  EXPECT_EQ(tlds.TldCheck(u""), tcUndefined);
  // Empty and numeric names are refused without a question, so neither shows up in the log.
  EXPECT_EQ(tlds.TldCheck(u".123"), tcUndefined);
  EXPECT_EQ(asked, (std::vector<std::string>{"com/5", "html/5", "example/5"}));
  // Without a handler there is nobody to ask, and the answer is undefined rather than unknown.
  TTldList without(5);
  EXPECT_EQ(without.TldCheck(u".com"), tcUndefined);
}

TEST_F(TldCheckTest, NetworkFailureIsNotRemembered) {
  offline = true;
  // The result is the same as for a name that does not exist; InetError and the empty list show
  // the difference.
  EXPECT_EQ(tlds.TldCheck(u".com"), tcUnknown);
  EXPECT_EQ(tlds.InetError, u"offline");
  EXPECT_EQ(tlds.Count(), 0);
  offline = false;
  EXPECT_EQ(tlds.TldCheck(u".com"), tcSuccess);
  EXPECT_EQ(tlds.InetError, u"");
  EXPECT_EQ(asked.size(), 2u);
}

TEST(FileList, FirstStateStays) {
  TFileList files(3);
  EXPECT_EQ(files.FileCheck(u"http://h/a.exe"), fcUndefined);
  int index = files.AddFile(u"http://h/a.exe", fcFailed);
  // The address is compared without regard to case. The second call returns the first entry's
  // index and leaves its fcFailed in place.
  EXPECT_EQ(files.AddFile(u"HTTP://H/A.EXE", fcIgnore), index);
  EXPECT_EQ(files.FileCheck(u"http://h/a.exe"), fcFailed);
}

TEST(LocalIps, PrefixesOfAddressesAndSuffixesOfNames) {
  TLocalIps local(u" www.Example.org, 192.168,,10.0.0.1 , WWW.intra.net,172.16., .corp.test, www.");
  EXPECT_EQ(local.Count(), 6);
  for (const char16_t* entry : {u".corp.test", u"10.0.0.1", u"172.16.", u"192.168", u"Example.org", u"intra.net"})
    EXPECT_GE(local.IndexOf(entry), 0) << Narrow(entry);
  // clang-format off
  const struct {
    const char16_t* domain;
    bool listed;
  } rows[] = {
      {u"192.168.1.5", true},      {u"192.168", true},          {u"192.1680.1.1", false},
      {u"10.0.0.1", true},         {u"10.0.0.10", false},       {u"172.16.4.4", true},
      {u"mail.example.org", true}, {u"EXAMPLE.ORG", true},      {u"badexample.org", false},
      {u"example.org.evil", false},{u"intra.net", true},        {u"www.intra.net", true},
      {u"a.corp.test", true},      {u"corp.test", false},       {u"", false},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_EQ(local.IsListed(row.domain), row.listed) << Narrow(row.domain);
}

class BlockListTest : public ::testing::Test {
 protected:
  // The list receives pointers to domains and resolver. They are declared before it, so they are
  // destroyed after it.
  BlockListTest() : blocked(&domains, &resolver) {
    blocked.Zone = u"bl.test";
    events.reset(Recorder(blocked.OnDomainCheck));
  }
  TDomainList domains;
  TFakeResolver resolver;
  TBlacklisted blocked;
  std::unique_ptr<std::vector<std::string>> events;
};

TEST_F(BlockListTest, CountsTheListsNamingADomain) {
  // clang-format off
  resolver.block = {
      {u"listed.example", {Ip(127, 0, 0, 6)}},   {u"once.example", {Ip(127, 0, 0, 1)}},
      {u"other.example", {Ip(10, 0, 0, 1)}},     {u"wide.example", {Ip(127, 1, 0, 2)}},
      {u"nodata.example", {0, kNoData}},         {u"all.example", {Ip(127, 0, 0, 255)}},
  };
  const struct {
    const char16_t* domain;
    int count;
  } rows[] = {
      {u"www.listed.example", 2}, {u"once.example", 1},    {u"other.example", 0},  {u"wide.example", 0},
      {u"missing.example", 0},    {u"nodata.example", 0},  {u"a.b.all.example", 8},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(blocked.AddDomain(row.domain), row.count) << Narrow(row.domain);
    // Not found and no data are valid answers of 0 and leave no error text.
    EXPECT_EQ(blocked.InetError, u"") << Narrow(row.domain);
    int index;
    ASSERT_TRUE(blocked.Find(row.domain, index)) << Narrow(row.domain);  // recorded as given
    EXPECT_EQ(blocked.ObjectValue(index), row.count);
  }
  EXPECT_EQ(resolver.asked.front(), u"listed.example.bl.test");
  EXPECT_EQ(events->front(), "+listed.example");
  // One look-up per row, each with one start and one end event.
  ASSERT_EQ(events->size(), 2 * std::size(rows));
  for (size_t i = 0; i < events->size(); i += 2) EXPECT_EQ((*events)[i + 1], "-");
}

TEST_F(BlockListTest, NetworkErrorIsAskedAgain) {
  resolver.next_block = {{0, kTryAgain}, {Ip(127, 0, 0, 2)}};
  EXPECT_EQ(blocked.AddDomain(u"flaky.example"), 0);
  EXPECT_EQ(blocked.InetError, u"error 2");
  // A failed look-up records nothing; a recorded 0 would pass for a real answer.
  EXPECT_EQ(blocked.Count(), 0);
  EXPECT_EQ(blocked.AddDomain(u"flaky.example"), 1);
  EXPECT_EQ(blocked.InetError, u"");
  EXPECT_EQ(resolver.asked.size(), 2u);
  EXPECT_EQ(blocked.ObjectValue(blocked.IndexOf(u"flaky.example")), 1);
  // The end event comes even when the look-up fails.
  EXPECT_EQ(*events, (std::vector<std::string>{"+flaky.example", "-", "+flaky.example", "-"}));
  // Looked up again, but the first count stays recorded.
  resolver.next_block = {{Ip(127, 0, 0, 7)}};
  // 7 is binary 111, hence 3 for the caller, while the list keeps the 1 from before.
  EXPECT_EQ(blocked.AddDomain(u"flaky.example"), 3);
  EXPECT_EQ(blocked.ObjectValue(blocked.IndexOf(u"flaky.example")), 1);
}

TEST_F(BlockListTest, NoDomainNoLookUp) {
  // Empty text, an escaped dot, an empty label and a blank inside yield no domain, so neither the
  // resolver nor the event is reached.
  for (const char16_t* domain : {u"", u"bank%2ecom", u"a..b", u"bank com"}) EXPECT_EQ(blocked.AddDomain(domain), 0);
  EXPECT_TRUE(resolver.asked.empty());
  EXPECT_TRUE(events->empty());
}

class MisleadingTest : public ::testing::Test {
 protected:
  MisleadingTest() : tlds(5), links(&domains, &tlds, &resolver) {
    tlds.OnTldCheck = [this](const std::u16string& tld, uint32_t, std::u16string& error) {
      // Counted so that a test can show that Find did not consult the handler.
      ++tld_checks;
      if (tld_offline) error = u"offline";
      return !tld_offline && (tld == u"com" || tld == u"net" || tld == u"example");
    };
    // clang-format off
    resolver.names = {{u"bank.example", u"192.0.2.1"}, {u"other.example", u"192.0.2.2"},
                      {u"bank.com", u"192.0.2.3"},     {u"evil.net", u"192.0.2.4"},
                      {u"10.1.2.3", u"host.example"}};
    // clang-format on
    events.reset(Recorder(links.OnDomainCheck));
  }
  TDomainList domains;
  TTldList tlds;
  TFakeResolver resolver;
  TMisleading links;
  std::unique_ptr<std::vector<std::string>> events;
  int tld_checks = 0;
  bool tld_offline = false;
};

TEST_F(MisleadingTest, Classification) {
  // clang-format off
  const struct {
    const char16_t* domain;
    // A host name is looked for in the path and query, also in escaped form: www%2Ebank%2Eexample
    // counts as bank.example. In the last row html is no top-level domain to the handler, so
    // report.html is not taken for a host.
    const char16_t* url;
    const char16_t* label;
    // Numeric and escaped domains are judged by the domain alone. Otherwise a name found in the
    // link is fraud if it belongs to another site and resolves; the link's own domain need not, as
    // evil2.net is unknown to the resolver.
    TFraudReason reason;
    // The domain as given, followed by an equals sign and the name found, if any. Links without
    // fraud are recorded too, with frNone as their value.
    const char16_t* entry;
  } rows[] = {
      {u"10.1.2.3", u"http://10.1.2.3/www.bank.example/", u"www.bank.example", frNumeric, u"10.1.2.3"},
      {u"bank%2eexample", u"http://bank%2eexample/", u"", frEscaped, u"bank%2eexample"},
      {u"evil.net", u"http://evil.net/www.bank.example/login", u"Log in", frUrlFraud, u"evil.net=bank.example"},
      {u"evil2.net", u"http://evil2.net/login?to=www.bank.example", u"", frUrlFraud, u"evil2.net=bank.example"},
      {u"evil3.net", u"http://evil3.net/www%2Ebank%2Eexample/", u"", frUrlFraud, u"evil3.net=bank.example"},
      // Its own site under another host name of it: no fraud.
      {u"www.bank.example", u"http://www.bank.example/x/www.bank.example/", u"", frNone,
       u"www.bank.example=bank.example"},
      {u"bank.example", u"http://bank.example/", u"see www.other.example now", frLinkFraud,
       u"bank.example=other.example"},
      {u"login.bank.example", u"http://login.bank.example/", u"login.bank.example", frNone,
       u"login.bank.example=bank.example"},
      {u"bank.com.evil.net", u"http://bank.com.evil.net/", u"www.bank.com", frLinkFraud,
       u"bank.com.evil.net=bank.com"},
      {u"bank.com", u"http://bank.com/", u"login.bank.com", frNone, u"bank.com=bank.com"},
      {u"shop.example", u"http://shop.example/", u"Visit www.nowhere.example!", frNone,
       u"shop.example=nowhere.example"},  // found, but does not resolve
      {u"files.example", u"http://files.example/a/report.html", u"Click here", frNone, u"files.example"},
  };
  // clang-format on
  for (const auto& row : rows) {
    // Cleared for each row, so the check below sees this row's questions alone.
    resolver.asked.clear();
    EXPECT_EQ(links.AddDomain(row.domain, row.url, row.label), row.reason) << Narrow(row.domain);
    int index;
    // Qualified because TMisleading has a Find of its own with other parameters, which hides the
    // inherited one.
    ASSERT_TRUE(links.TSortedList::Find(row.entry, index)) << Narrow(row.entry);
    EXPECT_EQ(links.ObjectValue(index), row.reason) << Narrow(row.entry);
    if (row.reason == frNumeric || row.reason == frEscaped) {
      EXPECT_TRUE(resolver.asked.empty());
    }
  }
  EXPECT_EQ(links.InetError, u"");
  // Every look-up framed by a start and an end.
  ASSERT_FALSE(events->empty());
  // Starts sit at even positions and ends at odd ones, so look-ups never nest.
  for (size_t i = 0; i < events->size(); ++i) EXPECT_EQ((*events)[i] == "-", i % 2 == 1) << i;
}

TEST_F(MisleadingTest, NetworkFailuresAreNotRemembered) {
  tld_offline = true;
  EXPECT_EQ(links.AddDomain(u"bank.example", u"http://bank.example/", u"www.other.example"), frNone);
  // The handler failed, so it is undecided whether the label holds a host name, and the frNone
  // must not be recorded.
  EXPECT_EQ(links.InetError, u"offline");
  EXPECT_EQ(links.Count(), 0);
  tld_offline = false;
  // Now the handler answers and the resolver fails instead. Once both work, the same link is
  // judged as fraud and recorded.
  resolver.failing = {u"other.example"};
  EXPECT_EQ(links.AddDomain(u"bank.example", u"http://bank.example/", u"www.other.example"), frNone);
  EXPECT_EQ(links.InetError, u"error 2");
  EXPECT_EQ(links.Count(), 0);
  resolver.failing.clear();
  EXPECT_EQ(links.AddDomain(u"bank.example", u"http://bank.example/", u"www.other.example"), frLinkFraud);
  EXPECT_EQ(links.Count(), 1);
}

TEST_F(MisleadingTest, FindRecordedLinks) {
  links.AddDomain(u"bank.example", u"http://bank.example/", u"www.other.example");
  links.AddDomain(u"bank.example", u"http://bank.example/www.evil.net/", u"");
  links.AddDomain(u"10.1.2.3", u"http://10.1.2.3/", u"");
  int index = -1;
  // A numeric entry holds no second name, so the domain alone decides and the different address
  // and label do not matter.
  EXPECT_TRUE(links.Find(u"10.1.2.3", u"http://10.1.2.3/other", u"x", index));
  EXPECT_EQ(links[index], u"10.1.2.3");
  EXPECT_TRUE(links.Find(u"BANK.example", u"http://bank.example/a", u"Go to WWW.OTHER.EXAMPLE", index));
  EXPECT_EQ(links[index], u"bank.example=other.example");
  EXPECT_TRUE(links.Find(u"bank.example", u"http://bank.example/www.evil.net/", u"www.other.example", index));
  EXPECT_EQ(links[index], u"bank.example=evil.net");  // the first entry of the two
  // The link names no second host, and the two entries for this domain are both pairs, so neither
  // fits.
  EXPECT_FALSE(links.Find(u"bank.example", u"http://bank.example/", u"Hello", index));
  EXPECT_FALSE(links.Find(u"bank.example", u"http://bank.example/", u"www.third.example", index));
  int checks = tld_checks;
  EXPECT_FALSE(links.Find(u"unseen.example", u"http://unseen.example/www.x.com/", u"www.y.net", index));
  EXPECT_EQ(tld_checks, checks);  // nothing recorded for it: nothing to look for
  tld_offline = true;
  // Clearing the remembered names forces Find to ask the handler again, which is offline.
  // Otherwise the list itself would still vouch for example.
  tlds.Clear();
  EXPECT_FALSE(links.Find(u"bank.example", u"http://bank.example/", u"www.other.example", index));
  EXPECT_EQ(links.InetError, u"offline");
}

TEST_F(MisleadingTest, AddressResolve) {
  EXPECT_EQ(links.AddressResolve(u"10.1.2.3"), u"host.example");
  EXPECT_EQ(links.InetError, u"");
  // Here an address without a name does leave an error text, unlike an unresolved name in
  // AddDomain.
  EXPECT_EQ(links.AddressResolve(u"10.9.9.9"), u"");
  EXPECT_EQ(links.InetError, u"error 1");
  // Empty text raises no event, so the log below holds just the two earlier look-ups.
  EXPECT_EQ(links.AddressResolve(u""), u"");
  EXPECT_EQ(*events, (std::vector<std::string>{"+10.1.2.3", "-", "+10.9.9.9", "-"}));
}

}  // namespace
