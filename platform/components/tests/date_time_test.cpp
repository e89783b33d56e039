/*
 * Checks the date serial in both directions against a table of known days, then adds a time of day
 * to a date and reads the sum back as parts and as formatted text.
 */
#include "platform/components/date_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace comp;

namespace {

TEST(DateTime, EncodesAndDecodesKnownDays) {
  // clang-format off
  struct Case {
    int y, m, d;
    // Whole days counted from 1899-12-30, so earlier days are negative. Weekdays start with 1 for
    // Sunday, which makes that day, a Saturday, 7.
    double serial;
    int weekday;
  } cases[] = {
      {1899, 12, 30, 0, 7}, {1900, 1, 1, 2, 2}, {2000, 2, 29, 36585, 3}, {2026, 12, 31, 46387, 5},
      {1899, 12, 29, -1, 6}, {1, 1, 1, -693593, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    TDateParts p = DecodeDateTime(c.serial);
    EXPECT_EQ(p.year, c.y);
    EXPECT_EQ(p.month, c.m);
    EXPECT_EQ(p.day, c.d);
    EXPECT_EQ(DayOfWeek(c.serial), c.weekday);
  }
  EXPECT_THROW(EncodeDate(2023, 2, 29), std::invalid_argument);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), std::invalid_argument);
}

TEST(DateTime, TimeOfDayRoundTripsAndFormats) {
  TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 10);
  TDateParts p = DecodeDateTime(t);
  EXPECT_EQ(p.hour, 7);
  EXPECT_EQ(p.minute, 8);
  EXPECT_EQ(p.second, 9);
  EXPECT_EQ(p.millisecond, 10);
  EXPECT_EQ(FormatDateTime(u"hh:nn:ss", t), u"07:08:09");
  EXPECT_EQ(FormatDateTime(u"yyyy-mm-dd h:n zzz", t), u"2024-03-05 7:8 010");
  EXPECT_EQ(FormatDateTime(u"d/m/yy 'at' hh", t), u"5/3/24 at 07");
  // One millisecond before midnight must not round up into day 6.
  EXPECT_EQ(DecodeDateTime(EncodeDate(2024, 3, 5) + EncodeTime(23, 59, 59, 999)).day, 5);
}

}  // namespace
