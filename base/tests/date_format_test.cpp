/*
 * Checks the date formatters against one fixed moment, kClock, so that neither the machine's clock
 * nor its time zone can change a result. pack_time turns it into the packed form that the
 * formatters take, and the zone is handed in as a ZoneInfo. The expected strings pin down zone
 * signs, truncation and the answers to impossible dates.
 */
#include "base/date_format.h"

#include <gtest/gtest.h>

namespace {

// Thursday 31 December 2026, 09:05:07
constexpr ClockTime kClock{2026, 12, 4, 31, 9, 5, 7, 250};

// Packed years count from 1900, so 2026 becomes 126 and 2079 becomes 179. On the way back 80, 99
// and 126 are added to 1900, but a small value such as 5 is read as 2005.
TEST(DateFormat, PackedYearAndFourDigitYear) {
  PackedTime t = pack_time(kClock);
  EXPECT_EQ(t.year, 126);
  EXPECT_EQ(t.weekday, 4);
  EXPECT_EQ(four_digit_year(126), 2026);
  EXPECT_EQ(four_digit_year(80), 1980);
  EXPECT_EQ(four_digit_year(99), 1999);
  EXPECT_EQ(four_digit_year(5), 2005);
  EXPECT_EQ(pack_time(ClockTime{1985, 1, 0, 1, 0, 0, 0, 0}).year, 85);
  EXPECT_EQ(pack_time(ClockTime{2079, 1, 0, 1, 0, 0, 0, 0}).year, 179);
}

TEST(DateFormat, ZoneTable) {
  // clang-format off
  struct Row {
    // The bias is in minutes and has the opposite sign of the printed offset: -60 gives +0100. In
    // daylight time the third number is added, so 300 - 60 = 240 prints as -0400.
    ZoneInfo zone;
    const char* expected;
  } rows[] = {
      {{0, 0, 0, ZONE_UNKNOWN}, "+0000"},
      {{0, 0, -60, ZONE_STANDARD}, "+0000"},
      {{-60, 0, -60, ZONE_STANDARD}, "+0100"},
      {{-60, 0, -60, ZONE_DAYLIGHT}, "+0200"},
      {{300, 0, -60, ZONE_STANDARD}, "-0500"},
      {{300, 0, -60, ZONE_DAYLIGHT}, "-0400"},
      {{-330, 0, 0, ZONE_UNKNOWN}, "+0530"},
      {{0, 0, 0, ZONE_INVALID}, ""},
  };
  // clang-format on
  for (const Row& row : rows) {
    char out[16];
    EXPECT_STREQ(format_zone_from(out, sizeof out, row.zone), row.expected) << row.zone.bias;
  }
}

TEST(DateFormat, DateLines) {
  char out[DATE_LINE_SIZE];
  PackedTime t = pack_time(kClock);
  EXPECT_STREQ(format_date_line_from(out, sizeof out, t, {0, 0, 0, ZONE_UNKNOWN}),
               "Date: Thu, 31 Dec 2026 09:05:07 +0000");
  EXPECT_STREQ(format_date_line_from(out, sizeof out, t, {-60, 0, -60, ZONE_STANDARD}),
               "Date: Thu, 31 Dec 2026 09:05:07 +0100");
  EXPECT_STREQ(format_date_text_from(out, sizeof out, t, {-60, 0, -60, ZONE_STANDARD}), "31 Dec 2026 09:05:07 +0100");
  EXPECT_STREQ(format_date_text_from(out, sizeof out, t, {0, 0, 0, ZONE_INVALID}), "31 Dec 2026 09:05:07");
  // Twelve bytes hold eleven characters and the terminator, which is just "Date: Thu, ": a short
  // buffer cuts the text and still ends it.
  char small[12];
  EXPECT_STREQ(format_date_line_from(small, sizeof small, t, {0, 0, 0, ZONE_UNKNOWN}), "Date: Thu, ");
}

TEST(DateFormat, PackedDateFlags) {
  PackedTime t = pack_time(kClock);
  struct Row {
    int flags;
    const char* expected;
  } rows[] = {
      {0, "31 Dec 26, 9:05:07"},
      {PACKED_DATE_NO_SECONDS, "31 Dec 26, 9:05"},
      {PACKED_DATE_ONLY, "31 Dec 26"},
      {PACKED_DATE_ONLY | PACKED_DATE_FULL_YEAR, "31 Dec 2026"},
      {PACKED_DATE_FULL_YEAR, "31 Dec 2026, 9:05:07"},
  };
  char out[DATE_LINE_SIZE];
  for (const Row& row : rows) EXPECT_STREQ(format_packed_date_from(out, sizeof out, t, row.flags), row.expected);
  // A month of 13 or a day of 0 gives an empty string, not a partial date.
  PackedTime bad = t;
  bad.month = 13;
  EXPECT_STREQ(format_packed_date_from(out, sizeof out, bad, 0), "");
  bad = t;
  bad.day = 0;
  EXPECT_STREQ(format_packed_date_from(out, sizeof out, bad, 0), "");
  // The packed year is 105 here; the short form prints its last two digits with the zero kept,
  // while the day gets no leading zero.
  PackedTime y2k = pack_time(ClockTime{2005, 3, 0, 4, 0, 0, 0, 0});
  EXPECT_STREQ(format_packed_date_from(out, sizeof out, y2k, PACKED_DATE_ONLY), "4 Mar 05");
}

}  // namespace
