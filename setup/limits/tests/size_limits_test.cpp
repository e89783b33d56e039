#include "setup/limits/size_limits.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int64_t int64_max = std::numeric_limits<int64_t>::max();

struct Case {
  const char* text;
  std::optional<int64_t> value;
};

TEST(LimitInput, OnlyNonNegativeWholeNumbersThatFitAreAccepted) {
  const Case cases[] = {
      {"0", 0},
      {"5000000000", 5000000000},
      {" 42\t", 42},
      {"007", 7},
      {"9223372036854775807", int64_max},
      {"abc", std::nullopt},
      {"1O000", std::nullopt},  // letter O: not 1
      {"12345678901234567890", std::nullopt},
      {"9223372036854775808", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"1 000", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_limit_input(c.text), c.value) << '"' << c.text << '"';
}

TEST(StoredLimit, SignedDecimalTextIsTakenAndAnythingElseIsNot) {
  // clang-format off
  const Case cases[] = {
      {"5000000000", 5000000000}, {"-1", -1},           {"  12", 12},
      {"0", 0},                   {"abc", std::nullopt}, {"", std::nullopt},
      {"12abc", std::nullopt},    {"99999999999999999999", std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(parse_stored_limit(c.text), c.value) << '"' << c.text << '"';
}

TEST(StoredLimit, FormattingRoundTripsTheWholeRange) {
  for (int64_t value : {int64_t{0}, int64_t{5000000000}, int64_max, std::numeric_limits<int64_t>::min()})
    EXPECT_EQ(parse_stored_limit(format_limit(value)), value);
  EXPECT_EQ(format_limit(5000000000), "5000000000");  // not cut to 32 bits
}

}  // namespace
