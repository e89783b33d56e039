/*
 * Drives TWIGetURL against test servers and checks what a retrieval leaves behind: the body, the
 * raw headers, and the error code, text and flag. The fixture configures a new getter for each
 * test, which sets its URL and handlers before it runs Execute or ExecuteToFile and then reads the
 * results from the same object. ErrorFlag tells failures apart: it is 1 after an error status, a
 * short body or a time-out, but 0 when the header handler refused the data.
 */
#include "varnhtml/wi_get_url.h"

#include <gtest/gtest.h>

#include "varnhtml/picture_fetch.h"
#include "varnhtml/tests/fetch_servers.h"
#include "varnhtml/tests/temp_home.h"

namespace {

// The length comes from TotalBytes, so zero bytes inside a picture do not cut the string short.
std::string data_of(const TWIGetURL& g) {
  return std::string(reinterpret_cast<const char*>(g.GetData()), g.TotalBytes());
}

class WIGetURLTest : public testing::Test {
 protected:
  TWIGetURL getter{nullptr};
  void SetUp() override { ConfigureWIGetURL1(getter); }
};

TEST_F(WIGetURLTest, FetchesIntoMemoryWithTheHeaders) {
  int statuses = 0;
  getter.OnStatus = [&](comp::TObject*, DWORD, void*, DWORD) { ++statuses; };
  // The port comes from the URL: Port is 0, the protocol's default.
  getter.SetURL(ServerUrl("http", "/pic.gif"));
  ASSERT_TRUE(getter.Execute()) << getter.ErrorText();
  EXPECT_EQ(data_of(getter).substr(0, 6), "GIF89a");
  EXPECT_NE(getter.RawHeaders().find("Content-Type: image/gif"), std::string::npos) << getter.RawHeaders();
  EXPECT_EQ(getter.ErrorFlag(), 0);
  EXPECT_GT(statuses, 0);
}

TEST_F(WIGetURLTest, ErrorStatusGivesItsCodeAndText) {
  getter.SetURL(ServerUrl("http", "/missing.gif"));
  EXPECT_FALSE(getter.Execute());
  EXPECT_EQ(getter.ErrorCode(), 404u);
  EXPECT_EQ(getter.ErrorText(), "Not Found");
  EXPECT_EQ(getter.ErrorFlag(), 1);
}

TEST_F(WIGetURLTest, HeaderHandlerCanDenyTheRetrieval) {
  int status_seen = 0;
  getter.OnHeaderReceived = [&](comp::TObject*, HINTERNET request, int status, bool& retrieve) {
    EXPECT_NE(request, nullptr);
    EXPECT_TRUE(retrieve);
    status_seen = status;
    // The flag arrives by reference as true; clearing it makes Execute fail although the status is
    // 200, before a byte of the body is counted.
    retrieve = false;
  };
  getter.SetURL(ServerUrl("http", "/pic.gif"));
  EXPECT_FALSE(getter.Execute());
  EXPECT_EQ(status_seen, 200);
  EXPECT_EQ(getter.ErrorText(), "Retrieval Denied");
  EXPECT_EQ(getter.ErrorFlag(), 0);
  EXPECT_EQ(getter.TotalBytes(), 0u);
}

TEST_F(WIGetURLTest, IdleFollowsEveryRead) {
  std::vector<DWORD> reads;
  // A tiny buffer forces several reads: a 20-byte body could come as 8, 8 and 4, followed by the
  // empty read.
  getter.BufferSize = 8;
  getter.OnIdle = [&](comp::TObject*) { reads.push_back(getter.BytesRead()); };
  getter.SetURL(ServerUrl("http", "/pic.gif"));
  ASSERT_TRUE(getter.Execute());
  ASSERT_GE(reads.size(), 2u);
  EXPECT_EQ(reads.back(), 0u);  // the read that ends the loop
  size_t sum = 0;
  for (DWORD n : reads) {
    EXPECT_LE(n, 8u);
    sum += n;
  }
  EXPECT_EQ(sum, getter.TotalBytes());
}

TEST_F(WIGetURLTest, FileDownloadReplacesAnOlderFile) {
  TempHome home;
  // If the older file were longer than the picture and not cut, its tail would make the size
  // comparison fail.
  home.write("pic.gif", std::string(500, 'x'));
  getter.SetURL(ServerUrl("http", "/pic.gif"));
  ASSERT_TRUE(getter.ExecuteToFile(home.file("pic.gif")));
  const std::string bytes = home.read("pic.gif");
  EXPECT_EQ(bytes.size(), getter.TotalBytes());
  EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
}

TEST_F(WIGetURLTest, BodyShorterThanItsStatedLengthIsInterrupted) {
  getter.SetURL(ServerUrl("http", "/lying-length.gif"));
  EXPECT_FALSE(getter.Execute());
  EXPECT_EQ(getter.ErrorText(), "Retrieval Interrupted");
  EXPECT_EQ(getter.ErrorFlag(), 1);
}

TEST_F(WIGetURLTest, ServerThatNeverAnswersEndsAfterTheTimeOut) {
  getter.TimeOut = 1;
  getter.SetURL(ServerUrl("silent", "/pic.gif"));
  EXPECT_FALSE(getter.Execute());
  EXPECT_EQ(getter.ErrorFlag(), 1);
  EXPECT_EQ(getter.ErrorText(), "Unable to Send HTTP Request");
}

}  // namespace
