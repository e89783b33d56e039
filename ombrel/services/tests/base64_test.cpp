// Base64 with padding, and decoding that skips what is not Base64.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ombrel/services/base64.h"

namespace {

TEST(Base64, EncodesWithPadding) {
  // clang-format off
  const struct {
    std::string data, text;
  } cases[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::EncodeString(c.data), c.text);
    EXPECT_EQ(Base64::DecodeString(c.text), c.data) << c.text;
  }
}

TEST(Base64, DecodingSkipsWhatIsNotInTheAlphabet) {
  const struct {
    std::string text, data;
  } cases[] = {
      {"Zm9v\r\nYmFy", "foobar"},
      {" Zm 9v\tYm E", "fooba"},  // blanks inside, padding missing
      {"Zg", "f"},
      {"Zm8", "fo"},
      {"Zm9vY", "foo"},        // a lone last character gives nothing
      {"Zg==Zg==", "f\x06`"},  // '=' inside is skipped like any other character
      {"*&^%", ""},
      {"=", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64::DecodeString(c.text), c.data) << c.text;
}

TEST(Base64, RandomBytesRoundTrip) {
  uint32_t seed = 12345;
  for (int round = 0; round < 500; ++round) {
    seed = seed * 1664525u + 1013904223u;
    std::string data(seed >> 24, '\0');
    for (char& c : data) {
      seed = seed * 1664525u + 1013904223u;
      c = static_cast<char>(seed >> 24);
    }
    std::string text = Base64::EncodeString(data);
    ASSERT_EQ(text.size(), (data.size() + 2) / 3 * 4);
    ASSERT_EQ(text.find_first_of("\r\n"), std::string::npos);
    ASSERT_EQ(Base64::DecodeString(text), data);
  }
}

}  // namespace
