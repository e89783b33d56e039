/*
 * Runs FetchPicture with remotefetch at 2 and 3 against the loopback servers, checking the result,
 * the content type, the target file and the log. Success here is the HTTP status 200, unlike
 * remotefetch 1, where it is 0. The settings and the dialog script come from FetchTest and must be
 * set before the fetch.
 */
#include <gtest/gtest.h>

#include "varnhtml/tests/fetch_test_support.h"

namespace {

TEST_F(FetchTest, DownloadComponentFetchesHttp) {
  varn_settings().remotefetch = 2;
  PictureFetch r = request(ServerUrl("http", "/pic.png"));
  EXPECT_EQ(FetchPicture(r), 200);
  EXPECT_EQ(r.content_type, "image/png");
  EXPECT_EQ(target().substr(1, 3), "PNG");

  PictureFetch missing = request(ServerUrl("http", "/missing.gif"));
  // Clears away the picture that the first fetch left under the same name, so that target_exists
  // speaks of this fetch alone.
  home.write("rmt1001.tmp", "");
  std::remove(home.file("rmt1001.tmp").c_str());
  EXPECT_EQ(FetchPicture(missing), 404);
  EXPECT_FALSE(target_exists());
  EXPECT_NE(home.read("varnhtml.log").find("GetUrl: Fetch failed: " + missing.url), std::string::npos);
}

TEST_F(FetchTest, HttpClientFetchesAndFollowsAsSet) {
  varn_settings().remotefetch = 3;
  const struct {
    const char* path;
    bool redirection;
    int result;
    const char* type;
  } cases[] = {
      {"/pic.gif", false, 200, "image/gif"},
      {"/chunked.gif", false, 200, "image/gif"},
      {"/redirect.gif", true, 200, "image/gif"},
      {"/redirect.gif", false, 302, "text/html"},
      {"/missing.gif", false, 404, "text/html"},
      {"/lying-length.gif", false, -1, "image/gif"},  // the body ends before the length it claims
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    varn_settings().redirection = c.redirection;
    PictureFetch r = request(ServerUrl("http", c.path));
    EXPECT_EQ(FetchPicture(r), c.result);
    EXPECT_EQ(r.content_type, c.type);
    // Only a 200 leaves a file; a 404, a redirect not followed (302) and a body cut short (-1)
    // leave none.
    EXPECT_EQ(target_exists(), c.result == 200);
    if (c.result == 200) EXPECT_EQ(target().substr(0, 6), "GIF89a");
  }
}

TEST_F(FetchTest, HttpClientLogsInToTheProxy) {
  varn_settings().remotefetch = 3;
  varn_settings().proxyserver = "127.0.0.1:" + std::to_string(ServerPort("proxy"));
  // The empty pair cancels the first fetch's dialog and the second pair answers the next, which is
  // why the login under test is prompts[1].
  answers = {{}, {"puser", "psecret"}};
  PictureFetch cancelled = request(ServerUrl("http", "/pic.gif"));
  EXPECT_EQ(FetchPicture(cancelled), 0);
  EXPECT_FALSE(target_exists());

  const size_t mark = RequestLog().size();
  PictureFetch r = request(ServerUrl("http", "/pic.gif"));
  EXPECT_EQ(FetchPicture(r), 200);
  EXPECT_EQ(target().substr(0, 6), "GIF89a");
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[1].title, "ProxyServer login required");
  EXPECT_EQ(prompts[1].user_label, "Enter Proxy userid");
  EXPECT_EQ(prompts[1].password_label, "Enter proxy password");
  const std::vector<std::string> seen = requests_since(mark);
  ASSERT_EQ(seen.size(), 2u);
  // The proxy sees the full URL and the login in its last column; the server behind it sees only
  // the path and neither header.
  EXPECT_EQ(seen[0], "proxy " + r.url + " - Basic cHVzZXI6cHNlY3JldA==");
  EXPECT_EQ(seen[1], "http /pic.gif - -");
}

TEST_F(FetchTest, ServerThatNeverAnswersStopsFetching) {
  varn_settings().remotefetch = 3;
  varn_settings().maxfetchtime = 1;
  PictureFetch r = request(ServerUrl("silent", "/pic.gif"));
  EXPECT_EQ(FetchPicture(r), -1);
  // The timeout also raises the stop flag in the shared fetch state, which TearDown resets for the
  // next case.
  EXPECT_TRUE(fetch_state().stop);
  EXPECT_NE(home.read("varnhtml.log").find("ICSGET Downloads stopped"), std::string::npos);
}

}  // namespace
