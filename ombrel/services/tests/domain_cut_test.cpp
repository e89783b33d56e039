// The registered-domain cut: the suffix file's rule, the public suffixes
// beside it, and the texts that are no domain at all.
#include <gtest/gtest.h>

#include <string>

#include "host/testing/temp_folder.h"
#include "ombrel/services/domain_cut.h"
#include "ombrel/services/url_lists.h"
#include "ombrel/services/winsock_tools.h"

using namespace UrlLists;

namespace {

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TDomainList ListOf(const char16_t* lines) {
  TDomainList list;
  comp::TStringList entries;
  entries.SetText(lines);
  list.AddStrings(entries);
  return list;
}

TEST(DomainCut, RegisteredDomains) {
  // ab.test and cd.ab.test stand for the file's own suffixes: the public
  // list knows no "test" domain, so only the file makes them deeper.
  TDomainList list = ListOf(u"ab.test\r\ncd.ab.test\r\nblogspot.com\r\n");
  // clang-format off
  const struct {
    const char16_t* host;
    const char16_t* domain;
  } rows[] = {
      {u"host.example.com", u"example.com"},
      {u"a.b.host.example.com", u"example.com"},
      {u"example.com", u"example.com"},
      {u"localhost", u"localhost"},
      {u"mail.example.co.uk", u"example.co.uk"},       // public list alone
      {u"WWW.Example.CO.UK", u"Example.CO.UK"},        // case kept, matched without it
      {u"co.uk", u"co.uk"},                            // fewer labels: whole
      {u"shop.example.com.au", u"example.com.au"},
      {u"x.y.ef.ab.test", u"ef.ab.test"},              // two listed: three labels
      {u"x.y.cd.ab.test", u"y.cd.ab.test"},            // three listed too: four
      {u"me.blogspot.com", u"me.blogspot.com"},        // the file's private suffix
      {u"a.www.foo.kawasaki.jp", u"www.foo.kawasaki.jp"},  // *.kawasaki.jp
      {u"www.city.kawasaki.jp", u"city.kawasaki.jp"},  // !city.kawasaki.jp
      {u"pvt.k12.ma.us", u"pvt.k12.ma.us"},
      {u"www.school.pvt.k12.ma.us", u"school.pvt.k12.ma.us"},  // four-label rule
      {u"www.\u4F8B\u5B50.\u516C\u53F8.cn", u"\u4F8B\u5B50.\u516C\u53F8.cn"},  // 公司.cn
      {u"www.xn--fsqu00a.xn--55qx5d.cn", u"xn--fsqu00a.xn--55qx5d.cn"},        // its ASCII form
      {u"www.XN--FSQU00A.XN--55QX5D.CN", u"XN--FSQU00A.XN--55QX5D.CN"},
      {u"www.\u4F8B\u5B50.\u516C\u53F8", u"\u4F8B\u5B50.\u516C\u53F8"},        // 公司 itself
      {u".example.com", u"example.com"},               // a leading dot
      {u".www.example.com", u"example.com"},
      {u"www.example.com.", u"example.com"},           // the root's dot
      {u"\uFF57\uFF57\uFF57\uFF0E\uFF42\uFF41\uFF4E\uFF4B\uFF0E\uFF43\uFF4F\uFF4D", u"bank.com"},  // full width
      {u"www.bank\u3002com", u"bank.com"},             // ideographic full stop
      {u"my_host.ex-ample.com", u"ex-ample.com"},
      {u"10.1.2.3", u"10.1.2.3"},                      // addresses as they are
      {u"1.2x.3", u"1.2x.3"},
      {u"", u""},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_EQ(list.GetQueryString(row.host), row.domain) << Utf8(row.host);
}

TEST(DomainCut, TextsThatAreNoDomain) {
  std::u16string labels300;
  for (int i = 0; i < 300; ++i) labels300 += u"a.";
  labels300 += u"com";
  const std::u16string rows[] = {
      labels300,
      std::u16string(64, u'a') + u".com",  // a label over 63
      std::u16string(63, u'a') + u"." + std::u16string(63, u'b') + u"." + std::u16string(63, u'c') + u"." +
          std::u16string(63, u'd') + u".com",  // over 253 in all
      std::u16string(u"bank\0.com", 9),
      u"bank%2ecom",
      u"www.bank%2Ecom.evil.net",
      u"bank com",
      u"bank/com",
      u"user@bank.com",
      u"[::1]",
      u"a..b",
      u".",
      u"..",
      u"xn--.com",   // nothing encoded
      u"xn--a.com",  // decodes to a control
      u"xn--zz!z.com",
      u"xn--55qx5d-.com",         // basic part ends the label
      u"b\u200Bank.com",          // zero width space
      u"bank.com\u202Eten.evil",  // direction override
      u"bank\uFFFD.com",
      u"bank\uE000.com",  // private use
      u"bank\u00A0.com",
      std::u16string(u"bank\xD800.com"),  // lone surrogate
      std::u16string(u"bank\xDC00\xD800.com"),
      u"bank.\uFF05com",  // full-width percent
  };
  TDomainList list;
  for (const auto& row : rows) EXPECT_EQ(list.GetQueryString(row), u"") << Utf8(row);
  // Long but legal: 253 characters in labels of 63.
  std::u16string longest = std::u16string(63, u'a') + u"." + std::u16string(63, u'b') + u"." +
                           std::u16string(63, u'c') + u"." + std::u16string(61, u'd');
  EXPECT_EQ(DomainName(longest), longest);
}

TEST(DomainCut, PublicSuffixLabels) {
  // clang-format off
  const struct {
    const char16_t* domain;
    int labels;
  } rows[] = {
      {u"example.com", 1},
      {u"example.unknowntld", 1},      // the default rule
      {u"example.co.uk", 2},
      {u"co.uk", 2},
      {u"foo.kawasaki.jp", 3},
      {u"city.kawasaki.jp", 2},
      {u"www.ck", 1},                   // !www.ck under *.ck
      {u"shop.ck", 2},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_EQ(PublicSuffixLabels(row.domain), row.labels) << Utf8(row.domain);
}

TEST(DomainCut, SuffixFile) {
  TempFolder folder("domain_cut");
  std::string file = folder.write("VarnTlds.txt",
                                  "\xEF\xBB\xBF"
                                  "ab.test\r\n  cd.ab.test \n\nAB.TEST\n");
  TDomainList list(std::u16string(file.begin(), file.end()));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetQueryString(u"x.y.cd.ab.test"), u"y.cd.ab.test");
  TDomainList missing(u"/no/such/folder/VarnTlds.txt");
  EXPECT_EQ(missing.Count(), 0);
  EXPECT_EQ(missing.GetQueryString(u"x.y.cd.ab.test"), u"ab.test");
}

TEST(DomainCut, ReverseDottedAddress) {
  // clang-format off
  const struct {
    const char* text;
    const char* reversed;
  } rows[] = {
      {"10.20.30.40", "40.30.20.10"},
      {"1.2.3.4", "4.3.2.1"},
      {"127", "127"},
      {"host.example", "host.example"},
      {"1host.example", "1host.example"},
      {"1.2x.3", ""},
      {"1..3", ""},
      {"", ""},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_EQ(WinSockTools::ReverseDottedAddress(row.text), row.reversed) << row.text;
}

}  // namespace
