/*
 * Pins the head parser, the chunked decoder, redirect resolution and base64 to fixed inputs and
 * results. The code under test works on strings alone, so no network or fixture is needed. The
 * tests share no state and can run in any order.
 */
#include "platform/httpcli/http_response.h"

#include <gtest/gtest.h>

namespace httpcli {
namespace {

TEST(ParseResponseHead, StatusReasonAndFields) {
  ResponseHead head;
  ASSERT_TRUE(ParseResponseHead("HTTP/1.0 404 Not Found\r\ncontent-TYPE: image/png\r\nX:  a b \r\n\r\n", head));
  EXPECT_EQ(head.status, 404);
  EXPECT_EQ(head.reason, "Not Found");
  EXPECT_EQ(head.Field("Content-Type"), "image/png");
  EXPECT_EQ(head.Field("x"), "a b");
  EXPECT_FALSE(head.HasField("Location"));
  // In order: no status line, no code, two digits, four digits, another protocol's name.
  for (const char* bad : {"", "HTTP/1.1\r\n", "HTTP/1.1 20 OK\r\n", "HTTP/1.1 2000\r\n", "SMTP 220 hi\r\n"})
    EXPECT_FALSE(ParseResponseHead(bad, head)) << bad;
}

TEST(ChunkedDecoder, DecodesInAnyPiecesAndRefusesMalformedSizes) {
  const std::string body = "4\r\nWiki\r\n5;ext=1\r\npedia\r\nE\r\n in\r\n\r\nchunks.\r\n0\r\nTrailer: x\r\n\r\n";
  // One-byte pieces make each change of state fall between two calls, while the full size runs the
  // whole body in one call.
  for (size_t piece : {size_t{1}, size_t{3}, body.size()}) {
    ChunkedDecoder decoder;
    std::string out;
    for (size_t i = 0; i < body.size(); i += piece) ASSERT_TRUE(decoder.Feed(body.substr(i, piece), out));
    EXPECT_TRUE(decoder.Done());
    EXPECT_EQ(out, "Wikipedia in\r\n\r\nchunks.");
  }
  // The third runs on with X where the chunk's line end belongs; the last has 16 digits, one more
  // than the decoder takes.
  for (const char* bad : {"x\r\n", "\r\n", "3\r\nabcX", "1000000000000000\r\n"}) {
    ChunkedDecoder decoder;
    std::string out;
    EXPECT_FALSE(decoder.Feed(bad, out)) << bad;
  }
  // A size far beyond what arrives allocates nothing ahead.
  ChunkedDecoder decoder;
  std::string out;
  // Twelve digits are within the limit, so the size is accepted and the decoder waits in the
  // middle of the chunk.
  EXPECT_TRUE(decoder.Feed("FFFFFFFFFFFF\r\nabc", out));
  EXPECT_EQ(out, "abc");
  EXPECT_FALSE(decoder.Done());
}

TEST(ResolveLocation, AbsoluteRootedAndRelative) {
  EXPECT_EQ(ResolveLocation("http://h:81/a/b.gif?x", "c.gif"), "http://h:81/a/c.gif");
  EXPECT_EQ(ResolveLocation("http://h:81/a/b.gif", "/c.gif"), "http://h:81/c.gif");
  EXPECT_EQ(ResolveLocation("http://h/a", "//g/x"), "http://g/x");
  EXPECT_EQ(ResolveLocation("http://h", "x.gif"), "http://h/x.gif");
  EXPECT_EQ(ResolveLocation("http://h/a", "https://o/p"), "https://o/p");
}

TEST(Base64, Rfc4648Samples) {
  const char* const samples[][2] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& s : samples) EXPECT_EQ(Base64(s[0]), s[1]);
}

}  // namespace
}  // namespace httpcli
