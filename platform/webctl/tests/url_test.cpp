// Addresses: which name local files (never another machine), how relative
// references resolve, res: addresses, and how bytes become text.
#include <gtest/gtest.h>

#include "platform/webctl/decode.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"

namespace webctl::standin {
namespace {

TEST(Url, OnlyLocalDrivePathsAreFiles) {
  struct Case {
    const char16_t* url;
    const char16_t* path;  // null: not a local file
    bool remote;
  };
  // clang-format off
  const Case cases[] = {
      {u"C:\\m\\a.htm",                   u"C:\\m\\a.htm",    false},
      {u"c:/m/a.htm",                     u"c:\\m\\a.htm",    false},
      {u"file:///C:/m/a%20b.htm#x",       u"C:\\m\\a b.htm",  false},
      {u"file://localhost/C:/m/a.htm",    u"C:\\m\\a.htm",    false},
      {u"FILE:///C|/m/a.htm",             u"C:\\m\\a.htm",    false},
      {u"file://C:/m/a.htm",              u"C:\\m\\a.htm",    false},
      {u"\\\\h\\s\\x",                    nullptr,            true},
      {u"//h/s",                          nullptr,            true},
      {u"file://h/s/x",                   nullptr,            true},
      {u"file:////h/s/x",                 nullptr,            true},
      {u"file:///%5C%5Ch/s/x",            nullptr,            false},
      {u"file:///relative/x",             nullptr,            false},
      {u"http://h/x",                     nullptr,            false},
      {u"x.htm",                          nullptr,            false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto path = LocalPathOf(c.url);
    if (c.path) EXPECT_EQ(path, std::u16string(c.path)) << ToUtf8(c.url);
    else EXPECT_EQ(path, std::nullopt) << ToUtf8(c.url);
    EXPECT_EQ(IsRemoteFileForm(c.url), c.remote) << ToUtf8(c.url);
  }
}

TEST(Url, RelativeReferencesResolve) {
  struct Case {
    const char16_t* base;
    const char16_t* ref;
    const char16_t* out;
  };
  // clang-format off
  const Case cases[] = {
      {u"http://h/a/b.htm?q#f", u"c.gif",        u"http://h/a/c.gif"},
      {u"http://h/a/b.htm",     u"../c.gif",     u"http://h/c.gif"},
      {u"http://h/a/b.htm",     u"/c.gif",       u"http://h/c.gif"},
      {u"http://h/a/b.htm",     u"//k/c.gif",    u"http://k/c.gif"},
      {u"http://h/a/b.htm",     u"#top",         u"http://h/a/b.htm#top"},
      {u"http://h/a/b.htm",     u"?x=1",         u"http://h/a/b.htm?x=1"},
      {u"http://h",             u"c.gif",        u"http://h/c.gif"},
      {u"http://h/a/b.htm",     u"",             u"http://h/a/b.htm"},
      {u"http://h/a/b.htm",     u"mailto:x@y",   u"mailto:x@y"},
      {u"C:\\m\\msg.htm",       u"pics\\a.gif",  u"file:///C:/m/pics/a.gif"},
      {u"file:///C:/m/msg.htm", u"./a b.gif",    u"file:///C:/m/a b.gif"},
      {u"file:///C:/m/msg.htm", u"D:\\x.gif",    u"file:///D:/x.gif"},
      {u"res://ombrel.dll/warnpage.htm", u"warnsign.png", u"res://ombrel.dll/warnsign.png"},
      {u"about:blank",          u"a.gif",        u"a.gif"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(ResolveUrl(c.base, c.ref), c.out) << ToUtf8(c.base) << " + " << ToUtf8(c.ref);
}

TEST(Url, SchemesAndResAddresses) {
  EXPECT_EQ(SchemeOf(u" HTTP://x"), u"http");
  // A single letter before the colon is a drive and not a scheme, so the result is empty.
  EXPECT_EQ(SchemeOf(u"C:\\x"), u"");
  // A space inside the would-be scheme rules it out, while the leading space two lines up is
  // skipped.
  EXPECT_EQ(SchemeOf(u"no scheme:x"), u"");
  const auto res = ParseResUrl(u"res://Ombrel.dll/warnpage.htm#x");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->module, u"Ombrel.dll");
  EXPECT_EQ(res->name, u"warnpage.htm");
  // An empty module is accepted, whereas the next line expects an address without a resource name
  // to be refused.
  EXPECT_EQ(ParseResUrl(u"res:///http_404.htm")->module, u"");
  EXPECT_EQ(ParseResUrl(u"res://x.dll"), std::nullopt);
  // The '#' of a file name has to be escaped, or it would start a fragment when the address is
  // read back.
  EXPECT_EQ(FileUrlOf(u"C:\\a b\\#1.htm"), u"file:///C:/a%20b/%231.htm");
  // The three escapes are bytes of one UTF-8 character and decode together to the euro sign; the
  // malformed %zz and the cut-off %4 stay as they are.
  EXPECT_EQ(PercentDecode(u"%E2%82%AC%zz%4"), u"\u20AC%zz%4");
}

TEST(Decode, MarksMetaCharsetAndFallback) {
  EXPECT_EQ(DecodeMarkup("\xEF\xBB\xBFh\xC3\xA9"), u"h\u00E9");
  // The explicit length keeps the final zero byte, which a plain C string would lose; it is the
  // high byte of the UTF-16 unit for h.
  EXPECT_EQ(DecodeMarkup(std::string("\xFF\xFEh\0", 4)), u"h");
  // The declared charset wins even though C3 A9 would be valid UTF-8, so the two bytes become two
  // characters.
  EXPECT_EQ(DecodeMarkup("<meta charset=\"windows-1252\">\xC3\xA9\x80"),
            u"<meta charset=\"windows-1252\">\u00C3\u00A9\u20AC");
  EXPECT_EQ(DecodeMarkup("plain \xC3\xA9"), u"plain \u00E9");
  // E9 followed by a space is not valid UTF-8, so the undeclared text falls back to a single-byte
  // reading.
  EXPECT_EQ(DecodeMarkup("bad \xE9 utf"), u"bad \u00E9 utf");
  EXPECT_EQ(SniffCharset("<META http-equiv=Content-Type content='text/html; charset=Shift_JIS'>"), "shift_jis");
  bool asked = false;
  // Takes the charsets that DecodeMarkup hands on; the flag shows that it was asked with the
  // declared name.
  const auto other = [&](std::string_view, std::string_view cs) -> std::optional<std::u16string> {
    asked = cs == "koi8-r";
    return u"other";
  };
  EXPECT_EQ(DecodeMarkup("<meta charset=koi8-r>x", other), u"other");
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace webctl::standin
