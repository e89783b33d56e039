/*
 * Checks how SplitGetUrl takes a URL apart, and how the open options turn into WinInet flags and
 * access types. Both are pure calculations, so tables and direct comparisons suffice.
 */
#include "varnhtml/get_url_parts.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitGetUrl, SplitsHostPortPathAndBase) {
  const struct {
    const char* url;
    const char* host;
    // 0 stands for no port in the URL; a number too large for a port, such as 99999, stays part of
    // the host instead.
    uint16_t port;
    const char* path;
    const char* base;
  } cases[] = {
      {"HTTP://host/dir/pic.gif", "host", 0, "/dir/pic.gif", "host/dir"},
      {"http://host/", "host", 0, "", "host"},
      {"http://host/pic.gif", "host", 0, "/pic.gif", "host"},
      {"host", "host", 0, "", "host"},
      {"https://h/a/b/c.gif", "h", 0, "/a/b/c.gif", "h/a/b"},
      {"http://h:8080/x.gif", "h", 8080, "/x.gif", "h"},
      {"http://h:8080", "h", 8080, "", "h"},
      {"http://h:99999/x", "h:99999", 0, "/x", "h:99999"},  // not a port
      {"ftp://h/x", "ftp:", 0, "//h/x", "ftp://h"},         // no prefix is removed
      {"http://", "", 0, "", ""},
      {"http://h/dir/", "h", 0, "/dir", "h"},  // one trailing "/" goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const GetUrlParts parts = SplitGetUrl(c.url);
    EXPECT_EQ(parts.host, c.host);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.path, c.path);
    EXPECT_EQ(parts.base_location, c.base);
  }
}

TEST(OpenURLOptions, FlagsCombineAndAssignmentReplacesTheSet) {
  using O = TOpenURLOptionStyle;
  TOpenURLOptions options{O::ouNoUI};
  EXPECT_EQ(options.Flags(), 0x200u);
  // Assigning drops the earlier option, so the result is 0x80000 and not 0x80200.
  options = {O::ouNoCookies};
  EXPECT_EQ(options.Flags(), 0x80000u);
  // The two members of one flag do not add up to another flag.
  EXPECT_EQ((TOpenURLOptions{O::ouMustCacheRequest, O::ouNeedFile}.Flags()), 0x10u);
  // Three separate bits, 0x200000, 0x4000000 and 0x800000, combine to 0x4A00000.
  EXPECT_EQ((TOpenURLOptions{O::ouNoAutoRedirect, O::ouNoCacheWrite, O::ouSecure}.Flags()), 0x4A00000u);
  EXPECT_EQ(AccessTypeOf(TOpenOptions::ooPreconfigWithNoAutoProxy), 4u);
  EXPECT_EQ(AccessTypeOf(TOpenOptions::ooProxy), 3u);
}

}  // namespace
