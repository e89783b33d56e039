/*
 * Checks the decisions about a picture in the order a request meets them: which address its source
 * stands for, what answer goes back, and whether fetched or inline bytes are usable. The functions
 * work on plain values, so each test is a table or a few direct calls, with no fetch and no
 * viewer. Only FinalAnswer changes an argument, the flag that is handed on.
 */
#include "varnhtml/picture_request.h"

#include <gtest/gtest.h>

namespace {

// Without a base a bare name is taken as a message part and gets "cid:"; with one it is joined to
// the base's scheme and host. One "../" at the root is tolerated, two are refused. Blanks around
// an address are trimmed, a base file's name is lowered, and "//cdn/x.gif" becomes https when
// fixgoogle is set.
TEST(ResolvePictureSource, Table) {
  const PictureBase none;
  const PictureBase base{"https", "h.example"};
  const struct {
    std::string src;
    PictureBase base;
    bool fixgoogle;
    PictureSource::Kind kind;
    std::string url;
  } cases[] = {
      {"image001.jpg", none, false, PictureSource::address, "cid:image001.jpg"},
      {"image001.jpg", base, false, PictureSource::address, "https://h.example/image001.jpg"},
      {"./pic.gif", base, false, PictureSource::address, "https://h.example/pic.gif"},
      {"../pic.gif", base, false, PictureSource::address, "https://h.example/pic.gif"},
      {"/x.gif", base, false, PictureSource::address, "https://h.example/x.gif"},
      {"img/x.gif", base, false, PictureSource::address, "https://h.example/img/x.gif"},
      {"http://o.example/a.png", base, false, PictureSource::address, "http://o.example/a.png"},
      {"//cdn/x.gif", none, true, PictureSource::address, "https://cdn/x.gif"},
      {"  http://o.example/a.png ", none, false, PictureSource::address, "http://o.example/a.png"},
      {"../../x.gif", base, false, PictureSource::refused, ""},
      {"DEFAULT.BMP", base, false, PictureSource::base_file, "default.bmp"},
      {"data:image/gif;base64,R0lG", none, false, PictureSource::inline_data, "data:image/gif;base64,R0lG"},
  };
  for (const auto& c : cases) {
    const PictureSource s = ResolvePictureSource(c.src, c.base, c.fixgoogle);
    EXPECT_EQ(s.kind, c.kind) << c.src;
    if (c.kind != PictureSource::refused) EXPECT_EQ(s.url, c.url) << c.src;
  }
}

// The cid: part of one message and a relative name fetched under another
// message's base never share an address, so they never share a cache entry.
TEST(ResolvePictureSource, RelativeNameUnderABaseIsNotACidPart) {
  const PictureSource fetched = ResolvePictureSource("image001.jpg", {"http", "news.example"}, false);
  const PictureSource part = ResolvePictureSource("cid:image001.jpg", {}, false);
  EXPECT_NE(fetched.url, part.url);
}

// For a plain picture the host's 0, 1, 2 and 4 pass through, 2 also sets the flag, and 7 ends as
// 4. A flag already set turns 0 into 2 but does not override a 4. With "?id=1" in the address the
// host's 2 becomes 0 and leaves the flag unset, and its 4 holds only with wanturlrequest. A "cid:"
// address gives 1 whatever the flag says; stop, a missing or unfamiliar scheme and an overlong
// address give 4.
TEST(FinalAnswer, HostAnswerFlagsAndParameters) {
  const struct {
    std::string url, scheme, path;
    bool wanturlrequest, flag, stop;
    uint32_t host;
    uint32_t expected;
    bool flag_after;
  } cases[] = {
      {"http://h/a.gif", "http", "/a.gif", false, false, false, 0, 0, false},
      {"http://h/a.gif", "http", "/a.gif", false, false, false, 1, 1, false},
      {"http://h/a.gif", "http", "/a.gif", false, false, false, 2, 2, true},
      {"http://h/a.gif", "http", "/a.gif", false, false, false, 4, 4, false},
      {"http://h/a.gif", "http", "/a.gif", false, false, false, 7, 4, false},
      {"http://h/a.gif", "http", "/a.gif", false, true, false, 0, 2, true},
      {"http://h/a.gif", "http", "/a.gif", false, true, false, 4, 4, true},
      {"http://h/t?id=1", "http", "/t?id=1", false, false, false, 2, 0, false},
      {"http://h/t?id=1", "http", "/t?id=1", false, true, false, 4, 2, true},
      {"http://h/t?id=1", "http", "/t?id=1", true, true, false, 4, 4, true},
      {"http://h/t?id=1", "http", "/t?id=1", true, false, false, 1, 0, false},
      {"cid:part1", "cid", "", false, false, false, 0, 1, false},
      {"cid:part1", "cid", "", false, true, false, 0, 1, true},
      {"http://h/a.gif", "http", "/a.gif", false, true, true, 0, 4, true},
      {"a.gif", "", "a.gif", false, false, false, 0, 4, false},
      {"xdata:image/gif,1", "x", "", false, false, false, 0, 4, false},
      {"http://h/" + std::string(2100, 'a'), "http", "/" + std::string(2100, 'a'), false, false, false, 0, 4,
       false},
  };
  for (const auto& c : cases) {
    const AnswerInput input{c.url, c.scheme, c.path, c.wanturlrequest, c.flag, c.stop};
    const AnswerResult start = PictureAnswerStart(input);
    // FinalAnswer may set the flag, so each row starts from its own copy and checks it afterwards.
    bool flag = c.flag;
    EXPECT_EQ(FinalAnswer(input, start.ask_host, c.host, flag), c.expected) << c.url << " host " << c.host;
    EXPECT_EQ(flag, c.flag_after) << c.url << " host " << c.host;
  }
}

// Heads too short to decide, such as "G" or nothing, give KIND_UNKNOWN. Of the two TIFF byte
// orders only "MM" is recognised.
TEST(PictureFileKind, FirstBytes) {
  const struct {
    std::string head;
    FileKind kind;
  } cases[] = {
      {"<html>", KIND_HTML},
      {"\xFF\xD8\xFF\xE0", KIND_JPEG},
      {"GIF89a", KIND_GIF},
      {"\x89PNG\r\n\x1A\n", KIND_PNG},
      {"BM", KIND_BMP},
      {std::string("MM\0*", 4), KIND_TIFF},
      {std::string("II*\0", 4), KIND_UNKNOWN},
      {"\x1F\x8B\x08", KIND_GZIP},
      {"G", KIND_UNKNOWN},
      {"", KIND_UNKNOWN},
      {"plain text", KIND_UNKNOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFileKind(c.head), c.kind) << c.head;
}

// The bytes outweigh a wrong text type: "text/html" over a GIF is accepted, while "image/gif" over
// HTML is not. An image type can still lose, as "image/webp" does. A status of 0 passes with a
// known picture, and an empty file fails even when everything else fits.
TEST(JudgeFetchedPicture, StatusTypeKindAndSize) {
  const struct {
    int status;
    std::string type;
    FileKind kind;
    uint64_t size;
    bool accepted;
  } cases[] = {
      {200, "image/gif", KIND_GIF, 10, true},
      {200, "image/jpeg", KIND_JPEG, 10, true},
      {200, "image/pjpeg", KIND_JPEG, 10, true},
      {200, "image/webp", KIND_PNG, 10, false},
      {200, "text/html", KIND_GIF, 10, true},
      {200, "", KIND_HTML, 10, false},
      {0, "", KIND_PNG, 10, true},
      {404, "image/png", KIND_PNG, 10, false},
      {3, "", KIND_PNG, 10, false},  // a wget exit code
      {200, "image/gif", KIND_GIF, 0, false},
      {200, "image/gif", KIND_HTML, 10, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JudgeFetchedPicture(c.status, c.type, c.kind, c.size).accepted, c.accepted)
        << c.status << " " << c.type << " " << c.kind;
}

// The header is what stands between "data:" and the comma. Line breaks inside the base64 are
// skipped, so "R0lG" and "ODlh" join to "GIF89a", and "YQ==" shows that padding adds no bytes.
TEST(DecodeInlineData, Base64AndPlainPayloads) {
  auto gif = DecodeInlineData("data:image/gif;base64,R0lG\r\nODlh");
  // Ends the test when nothing was decoded, since the lines below dereference the result.
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->header, "image/gif;base64");
  EXPECT_EQ(gif->bytes, "GIF89a");
  auto padded = DecodeInlineData("data:image/png;base64,YQ==");
  ASSERT_TRUE(padded);
  EXPECT_EQ(padded->bytes, "a");
  auto plain = DecodeInlineData("data:image/svg+xml,<svg/>");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->bytes, "<svg/>");
  // No comma means no payload, and "*" is outside the base64 alphabet; both give an empty result
  // and not partial bytes.
  EXPECT_FALSE(DecodeInlineData("data:image/gif;base64"));
  EXPECT_FALSE(DecodeInlineData("data:image/gif;base64,R0l*G"));
}

}  // namespace
