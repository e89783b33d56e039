// The host's character-set conversion that plug-ins call: a lossy or
// invalid conversion is a failure, never text with "?" in it.
#include <gtest/gtest.h>

#include <string>

#include "host/object_host.h"

namespace {

// Each row is converted by the same host and judged by the return value first: 1 for a full
// conversion, 0 for a refusal.
TEST(ConvertCharset, LossyAndInvalidTextFails) {
  // clang-format off
  const struct {
    const char* what;
    // Hex escapes take every hex digit that follows, so a literal is split before a letter such as
    // "e" or "d": "\x9F" "e" is two bytes, where "\x9Fe" would be read as one escape.
    std::string source;
    const char* from;
    const char* to;
    bool converts;
    std::string converted;
  } cases[] = {
      {"umlauts to Latin-1", "Stra\xC3\x9F" "e \xC3\xA4\xC3\xB6\xC3\xBC", "UTF-8", "ISO8859-1", true,
       "Stra\xDF" "e \xE4\xF6\xFC"},
      {"Latin-1 to UTF-8", "Gr\xF6\xDF" "e", "ISO-8859-1", "UTF-8", true, "Gr\xC3\xB6\xC3\x9F" "e"},
      {"euro sign to Latin-9", "\xE2\x82\xAC", "UTF-8", "ISO8859-15", true, "\xA4"},
      {"Polish to Latin-2", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "UTF-8", "ISO8859-2", true, "\xA3\xF3" "d\xBC"},
      {"Polish to Latin-1", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "UTF-8", "ISO8859-1", false, ""},
      {"euro sign to Latin-1", "\xE2\x82\xAC", "UTF-8", "ISO-8859-1", false, ""},
      {"Cyrillic to Windows-1252", "\xD0\x94\xD0\xB0", "UTF-8", "WINDOWS-1252", false, ""},
      {"cut-off UTF-8", "caf\xC3", "UTF-8", "ISO8859-1", false, ""},
      {"lone continuation byte", "a\x80z", "UTF-8", "ISO8859-1", false, ""},
      {"overlong slash", "\xC0\xAF", "UTF-8", "ISO8859-1", false, ""},
      {"Latin-1 bytes read as UTF-8", "Stra\xDF" "e", "UTF-8", "UTF-8", false, ""},
      {"unknown set", "abc", "UTF-8", "X-NONE", false, ""},
  };
  // clang-format on
  ObjectHost host;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    char out[64] = "untouched";
    const int32_t result =
        host.convert_charset(out, sizeof out, c.to, c.source.data(), static_cast<int32_t>(c.source.size()), c.from);
    // Naming the same set twice does not skip the check: DF followed by "e" is not valid UTF-8, so
    // UTF-8 to UTF-8 must give 0 as well.
    EXPECT_EQ(result, c.converts ? 1 : 0);
    // After a refusal the buffer's content is left unchecked.
    if (c.converts) {
      EXPECT_EQ(std::string(out), c.converted);
    }
  }
}

TEST(ConvertCharset, TheTerminatorMustFit) {
  ObjectHost host;
  // Room for exactly three characters and the terminator: "abc" fits, "abcd" would need a fifth
  // byte.
  char out[4];
  EXPECT_EQ(host.convert_charset(out, 4, "ISO8859-1", "abc", 3, "UTF-8"), 1);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(host.convert_charset(out, 4, "ISO8859-1", "abcd", 4, "UTF-8"), 0);
  // Empty input is a success that writes just the terminator, replacing the earlier text.
  EXPECT_EQ(host.convert_charset(out, 4, "ISO8859-1", "", 0, "UTF-8"), 1);
  EXPECT_STREQ(out, "");
}

}  // namespace
