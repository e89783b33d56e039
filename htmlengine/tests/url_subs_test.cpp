// URL base, join, scheme test, split and n-th position.
#include <gtest/gtest.h>

#include "htmlengine/url_subs.h"

using namespace htmlengine::URLSubs;

TEST(UrlSubs, Base) {
  struct Row {
    const char* url;
    const char* base;
  } rows[] = {
      {"http://h/a/b.html?q=1/2", "http://h/a/"},  // query dropped before the last "/"
      {"http://host", "http://host/"},             // host without path
      {"  http://h/a/  ", "http://h/a/"},
      {"https://h/a/b/", "https://h/a/b/"},
      {"dir/file.html", "dir/"},
      {"/file.html", "/file.html/"},  // a "/" in first place does not count
      {"", "/"},
  };
  for (const auto& r : rows) EXPECT_EQ(UrlBase(r.url), r.base) << r.url;
}

TEST(UrlSubs, Join) {
  struct Row {
    const char* base;
    const char* ref;
    const char* joined;
  } rows[] = {
      {"http://h/a/b/", "../c.gif", "http://h/a/c.gif"},   // parent step against two levels
      {"http://h/a/b/", "/x/y.gif", "http://h/x/y.gif"},   // keeps scheme and host
      {"https://h/a/", "//cdn/x.js", "https://cdn/x.js"},  // keeps https
      {"http://h", "a.gif", "http://h/a.gif"},
      {"http://h/a/", " ./b/./c.gif ", "http://h/a/b/c.gif"},
      {"http://h/", "../../x.gif", "http://h/x.gif"},  // no segment left to remove
      {"http://h/a/", "", "http://h/a/"},
      {"file:///c:/a/b/", "../x.gif", "file:///c:/a/x.gif"},
      {"file:///c:/a/b/", "/x.gif", "file:///c:/x.gif"},
      {"dir/sub/", "../x.gif", "dir/x.gif"},
      {"http://h/a/b/c/", "../../x", "http://h/a/x"},
  };
  for (const auto& r : rows) EXPECT_EQ(UrlJoin(r.base, r.ref), r.joined) << r.base << " + " << r.ref;
}

TEST(UrlSubs, HasScheme) {
  // clang-format off
  struct Row {
    const char* ref;
    bool full;
  } rows[] = {
      {"http://x/y", true},       {"mailto:a@b", true},   {"see MAILTO:x", true},
      {"/a/http://x", false},     // its first "/" comes before "://"
      {"a.html?u=http://x", false}, {"x.gif", false},   {"ftp://x", true},
  };
  // clang-format on
  for (const auto& r : rows) EXPECT_EQ(UrlHasScheme(r.ref), r.full) << r.ref;
  EXPECT_EQ(UrlScheme("HTTP://x/y?z://w"), "http");
  EXPECT_EQ(UrlScheme("page.html"), "");
}

TEST(UrlSubs, Split) {
  struct Row {
    const char* url;
    TUrlParts parts;  // scheme, user, password, host, port, path
  } rows[] = {
      {"http://user:pw@host:8080/p/q", {"http", "user", "pw", "host", "8080", "/p/q"}},
      {"ftp://me@host/x", {"ftp", "me", "", "host", "", "/x"}},  // "@" without ":" after it
      {"http://a:b@host/x", {"http", "a", "b", "host", "", "/x"}},
      {"http://host:81", {"http", "", "", "host", "81", ""}},
      {"/path/x", {"http", "", "", "", "", "/path/x"}},
      {"//host/x", {"http", "", "", "host", "", "/x"}},
      {"mailto:a@b.c", {"mailto", "", "", "", "", "a@b.c"}},
      {"http:foo.html", {"http", "", "", "", "", "foo.html"}},
      {"host.com/a", {"", "", "", "host.com", "", "/a"}},
      {"", {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.url);
    TUrlParts p = SplitUrl(r.url);
    EXPECT_EQ(p.scheme, r.parts.scheme);
    EXPECT_EQ(p.user, r.parts.user);
    EXPECT_EQ(p.password, r.parts.password);
    EXPECT_EQ(p.host, r.parts.host);
    EXPECT_EQ(p.port, r.parts.port);
    EXPECT_EQ(p.path, r.parts.path);
  }
}

TEST(UrlSubs, NthPosition) {
  struct Row {
    int n;
    std::size_t pos;
  } rows[] = {{1, 2}, {2, 4}, {3, 6}, {4, 7}, {-1, 6}, {-3, 2}, {-4, 0}, {0, 0}};
  for (const auto& r : rows) EXPECT_EQ(NthPosition("a", "banana", r.n), r.pos) << r.n;
}

// A message can hold a reference of a megabyte: every step of the dot
// segment removal must not rescan or shift the whole text.
TEST(UrlSubs, JoinLongDotSegmentRuns) {
  const int n = 200000;
  std::string ref;
  for (int i = 0; i < n; ++i) ref += "d/";
  for (int i = 0; i < n; ++i) ref += "../";
  for (int i = 0; i < n; ++i) ref += "./";
  ref += "x.gif";
  EXPECT_EQ(UrlJoin("http://h/a/", ref), "http://h/a/x.gif");
  std::string up;
  for (int i = 0; i < n; ++i) up += "../";
  EXPECT_EQ(UrlJoin("http://h/", up + "y"), "http://h/y");
}
