/*
 * Checks the fetchers' small rules without any network: the open flags, the content type from
 * headers or from a path, the proxy setting, the realm of a login challenge, the stored
 * credentials and the port of a URL.
 */
#include "varnhtml/fetch_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderOpenFlags, BaseFlagsRedirectionsCacheAndRetry) {
  // A true first argument leaves out 0x200000, giving 0x2080A80 instead of 0x2280A80. The first
  // two checks mask kFlagReload out; the last two compare the whole value, where the third
  // argument chooses between 0x1000000 and 0x80000000.
  EXPECT_EQ(ReaderOpenFlags(true, true, false) & ~kFlagReload, 0x2080A80u);
  EXPECT_EQ(ReaderOpenFlags(false, true, false) & ~kFlagReload, 0x2280A80u);
  EXPECT_EQ(ReaderOpenFlags(false, false, true), 0x2280A80u | 0x4000000u | 0x1000000u);
  EXPECT_EQ(ReaderOpenFlags(true, false, false), 0x2080A80u | 0x4000000u | 0x80000000u);
}

TEST(GetUrlContentType, NineCharactersOfAnImageType) {
  // The value is cut to nine characters in lower case, so IMAGE/JPEG gives image/jpe. A text type
  // is passed over, and a later match counts even inside another header's value.
  EXPECT_EQ(GetUrlContentType("HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\n"), "image/gif");
  EXPECT_EQ(GetUrlContentType("HTTP/1.1 200 OK\r\ncontent-type: IMAGE/JPEG\r\n"), "image/jpe");
  EXPECT_EQ(GetUrlContentType("Content-Type: text/html\r\nX: content-type: image/png\r\n"), "image/png");
  EXPECT_EQ(GetUrlContentType("Content-Type: text/html\r\n"), "");
  EXPECT_EQ(GetUrlContentType("content-type: image/"), "image/");
}

TEST(ContentTypeFromPath, ExtensionOfThePath) {
  // The query's .gif does not count, nor does the dot in the directory name d.x.
  EXPECT_EQ(ContentTypeFromPath("https://h/d/pic.png?x=1.gif"), "image/png");
  EXPECT_EQ(ContentTypeFromPath("https://h/d.x/pic"), "image/");
}

TEST(SplitProxySetting, HostAndAtMostFiveCharactersOfPort) {
  const ProxySetting p = SplitProxySetting("proxy.test:8080123");
  EXPECT_EQ(p.host, "proxy.test");
  EXPECT_EQ(p.port, "80801");
  EXPECT_EQ(SplitProxySetting("proxy.test").port, "");
}

TEST(ChallengeRealm, QuotedAndBare) {
  // A quoted realm keeps its comma; a bare one ends there.
  EXPECT_EQ(ChallengeRealm("Basic realm=\"pics, inc\""), "pics, inc");
  EXPECT_EQ(ChallengeRealm("Basic Realm=pics, charset=UTF-8"), "pics");
  EXPECT_EQ(ChallengeRealm("Basic"), "");
}

TEST(CredentialStore, APairServesOnlyItsOwnAsker) {
  CredentialStore store;
  // The host matches in any letter case, so Pics.Test is found as pics.test, but the realm is
  // compared exactly.
  const CredentialKey server{CredentialKind::server, "Pics.Test", 80, "pics"};
  store.Store(server, {"me", "secret"});
  ASSERT_NE(store.Find({CredentialKind::server, "pics.test", 80, "pics"}), nullptr);
  EXPECT_EQ(store.Find({CredentialKind::server, "pics.test", 80, "pics"})->password, "secret");
  // Each key departs from the stored one in one respect: kind, host, port or the realm's case.
  const CredentialKey others[] = {
      {CredentialKind::proxy, "pics.test", 80, "pics"},
      {CredentialKind::server, "other.test", 80, "pics"},
      {CredentialKind::server, "pics.test", 8080, "pics"},
      {CredentialKind::server, "pics.test", 80, "Pics"},
  };
  for (const CredentialKey& key : others) EXPECT_EQ(store.Find(key), nullptr) << key.host << key.port << key.realm;
}

TEST(UrlPort, WrittenOrTheSchemesDefault) {
  EXPECT_EQ(UrlPort("http", ""), 80);
  EXPECT_EQ(UrlPort("HTTPS", ""), 443);
  EXPECT_EQ(UrlPort("http", "8080"), 8080);
  // A written port that is too large or not a number gives 0; it does not fall back to the
  // scheme's default.
  EXPECT_EQ(UrlPort("http", "99999"), 0);
  EXPECT_EQ(UrlPort("http", "8x"), 0);
}

}  // namespace
