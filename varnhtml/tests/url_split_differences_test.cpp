// The engine's SplitUrl and VarnHtml's ParseUrl split addresses by rules of
// their own: the engine knows only the schemes it fetches, VarnHtml every
// kind a mail may link to, relative to the message's base and percent
// decoded. Both stay; this table pins where they part.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "htmlengine/url_subs.h"
#include "varnhtml/url_parse.h"

namespace {

struct Parts {
  std::string scheme, user, password, host, port, path;
  bool operator==(const Parts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Parts& p) {
  return out << "{" << p.scheme << "|" << p.user << "|" << p.password << "|" << p.host << "|" << p.port << "|" << p.path
             << "}";
}

struct Row {
  const char* url;
  Parts engine;
  std::optional<Parts> varn = std::nullopt;  // none: split as the engine splits it
};

TEST(UrlSplitting, EngineAndVarnHtmlAgreeOnWebAddressesAndPartOnTheOthers) {
  const Row rows[] = {
      {"http://user:pw@host.example:8080/dir/page.html",
       {"http", "user", "pw", "host.example", "8080", "/dir/page.html"}},
      {"https://host.example/", {"https", "", "", "host.example", "", "/"}},
      {"//host.example/path", {"http", "", "", "host.example", "", "/path"}},
      {"/absolute/path", {"http", "", "", "", "", "/absolute/path"}},
      {"relative/page.html", {"", "", "", "relative", "", "/page.html"}},
      {"http:page.html", {"http", "", "", "", "", "page.html"}},
      {"https:/one-slash", {"https", "", "", "", "", "/one-slash"}},
      {"file:///c:/folder/file.htm", {"file", "", "", "", "", "/c:/folder/file.htm"}},
      {"ftp://ftp.example/pub", {"ftp", "", "", "ftp.example", "", "/pub"}},
      {"host.example:81/x", {"", "", "", "host.example", "81", "/x"}},
      {"user@host.example/x", {"", "user", "", "host.example", "", "/x"}},
      {"http://host/a%20b", {"http", "", "", "host", "", "/a%20b"}},
      {"", {}},
      // VarnHtml resolves against the base path; the engine reads a host.
      {"./here.html", {"", "", "", ".", "", "/here.html"}, Parts{"", "", "", "", "", "/base/dir/here.html"}},
      {"../up.html", {"", "", "", "..", "", "/up.html"}, Parts{"", "", "", "", "", "/base/up.html"}},
      // The mail address is VarnHtml's host, the engine's path.
      {"mailto:someone@example.com",
       {"mailto", "", "", "", "", "someone@example.com"},
       Parts{"mailto", "", "", "someone@example.com", "", ""}},
      // Schemes only VarnHtml knows: a drive letter, cid:, data:, callto:.
      {"c:\\folder\\file.htm",
       {"", "", "", "c", "\\folder\\file.htm", ""},
       Parts{"file", "", "", "", "", "\\folder\\file.htm"}},
      {"cid:part1@example", {"", "cid", "part1", "example", "", ""}, Parts{"cid", "", "", "", "", "part1@example"}},
      {"data:text/plain,hi%20there",
       {"", "", "", "data", "text", "/plain,hi%20there"},
       Parts{"data", "", "", "", "", "text/plain,hi there"}},
      {"callto:12345", {"", "", "", "callto", "12345", ""}, Parts{"callto", "", "", "12345", "", ""}},
      // A scheme with characters no scheme has: VarnHtml reads a host.
      {"weird scheme://host/p",
       {"weird scheme", "", "", "host", "", "/p"},
       Parts{"http", "", "", "weird scheme", "", "//host/p"}},
  };
  for (const Row& r : rows) {
    const htmlengine::URLSubs::TUrlParts e = htmlengine::URLSubs::SplitUrl(r.url);
    EXPECT_EQ((Parts{e.scheme, e.user, e.password, e.host, e.port, e.path}), r.engine) << r.url;
    UrlParts v;
    v.Path = "/base/dir/index.html";
    ParseUrl(r.url, v);
    EXPECT_EQ((Parts{v.Proto, v.User, v.Pass, v.Host, v.Port, v.Path}), r.varn.value_or(r.engine)) << r.url;
  }
}

}  // namespace
