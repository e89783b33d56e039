// The packed local time and the RFC 822 date texts, computed from a clock
// reading and a time-zone record so that any zone can be formatted.
#pragma once

#include <cstddef>
#include <cstdint>

struct PackedTime {
  uint8_t year;  // year % 100, plus 100 below 80: 1980..2079 -> 80..179
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t weekday;  // 0 = Sunday
};
static_assert(sizeof(PackedTime) == 7);

// A clock reading with the fields of the system's local time.
struct ClockTime {
  uint16_t year, month, day_of_week, day, hour, minute, second, milliseconds;
};

// What the zone query returned: the biases in minutes west of UTC and
// which of the two zones is in force.
enum ZoneState { ZONE_INVALID = -1, ZONE_UNKNOWN = 0, ZONE_STANDARD = 1, ZONE_DAYLIGHT = 2 };
struct ZoneInfo {
  int32_t bias;
  int32_t standard_bias;
  int32_t daylight_bias;
  ZoneState state;
};

constexpr size_t DATE_LINE_SIZE = 48;  // room for every date text below
constexpr size_t ZONE_TEXT_SIZE = 8;

// format_packed_date flags
constexpr int PACKED_DATE_NO_SECONDS = 0x01;
constexpr int PACKED_DATE_ONLY = 0x02;
constexpr int PACKED_DATE_FULL_YEAR = 0x04;

PackedTime pack_time(const ClockTime& clock);
int four_digit_year(int packed_year);
// "+0100" for a zone 60 minutes east of UTC; empty for an invalid zone.
char* format_zone_from(char* out, size_t size, const ZoneInfo& zone);
// "Date: Sun, 31 Dec 2026 10:00:00 +0100"
char* format_date_line_from(char* out, size_t size, const PackedTime& time, const ZoneInfo& zone);
// "31 Dec 2026 10:00:00 +0100"
char* format_date_text_from(char* out, size_t size, const PackedTime& time, const ZoneInfo& zone);
// Empty for a month outside 1..12 or a day outside 1..31.
char* format_packed_date_from(char* out, size_t size, const PackedTime& time, int flags);
