#include "base/date_format.h"

#include <cstdio>
#include <cstdlib>

#include "base/date_names.h"

PackedTime pack_time(const ClockTime& clock) {
  int year = clock.year % 100;
  if (year < 80) year += 100;
  return PackedTime{static_cast<uint8_t>(year),
                    static_cast<uint8_t>(clock.month),
                    static_cast<uint8_t>(clock.day),
                    static_cast<uint8_t>(clock.hour),
                    static_cast<uint8_t>(clock.minute),
                    static_cast<uint8_t>(clock.second),
                    static_cast<uint8_t>(clock.day_of_week)};
}

int four_digit_year(int packed_year) {
  int year = packed_year < 80 ? 2000 + packed_year : packed_year < 100 ? 1900 + packed_year : packed_year;
  if (year < 1980) year += 1900;
  return year;
}

char* format_zone_from(char* out, size_t size, const ZoneInfo& zone) {
  if (!out || !size) return out;
  out[0] = 0;
  if (zone.state == ZONE_INVALID) return out;
  long bias = zone.bias;
  if (zone.state == ZONE_DAYLIGHT) bias += zone.daylight_bias;
  else if (zone.state == ZONE_STANDARD) bias += zone.standard_bias;
  long minutes = std::labs(bias) % (100 * 60);  // keeps the four digits of the format
  std::snprintf(out, size, "%c%02ld%02ld", bias <= 0 ? '+' : '-', minutes / 60, minutes % 60);
  return out;
}

namespace {

char* format_date(char* out, size_t size, const PackedTime& time, const ZoneInfo& zone, bool with_day_name) {
  if (!out || !size) return out;
  char zone_text[16];
  format_zone_from(zone_text, sizeof zone_text, zone);
  int n = with_day_name ? std::snprintf(out, size, "Date: %s, ", english_day_name(time.weekday)) : 0;
  if (n < 0 || static_cast<size_t>(n) >= size) return out;
  std::snprintf(out + n, size - n, "%u %s %u %02u:%02u:%02u%s%s", time.day, english_month_name(time.month),
                four_digit_year(time.year), time.hour, time.minute, time.second, *zone_text ? " " : "", zone_text);
  return out;
}

}  // namespace

char* format_date_line_from(char* out, size_t size, const PackedTime& time, const ZoneInfo& zone) {
  return format_date(out, size, time, zone, true);
}

char* format_date_text_from(char* out, size_t size, const PackedTime& time, const ZoneInfo& zone) {
  return format_date(out, size, time, zone, false);
}

char* format_packed_date_from(char* out, size_t size, const PackedTime& time, int flags) {
  if (!out || !size) return out;
  out[0] = 0;
  if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31) return out;
  int year = four_digit_year(time.year);
  if (!(flags & PACKED_DATE_FULL_YEAR)) year %= 100;
  const char* month = english_month_name(time.month);
  if (flags & PACKED_DATE_NO_SECONDS)
    std::snprintf(out, size, "%d %s %02d, %d:%02d", time.day, month, year, time.hour, time.minute);
  else if (flags & PACKED_DATE_ONLY) std::snprintf(out, size, "%d %s %02d", time.day, month, year);
  else std::snprintf(out, size, "%d %s %02d, %d:%02d:%02d", time.day, month, year, time.hour, time.minute, time.second);
  return out;
}
