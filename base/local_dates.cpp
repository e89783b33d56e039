#include "base/local_dates.h"

#include <windows.h>

int get_packed_time(PackedTime* out) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  *out = pack_time(
      ClockTime{st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds});
  return 1;
}

ZoneInfo current_zone() {
  TIME_ZONE_INFORMATION tz{};
  DWORD id = GetTimeZoneInformation(&tz);
  ZoneState state = id == TIME_ZONE_ID_DAYLIGHT   ? ZONE_DAYLIGHT
                    : id == TIME_ZONE_ID_STANDARD ? ZONE_STANDARD
                    : id == TIME_ZONE_ID_UNKNOWN  ? ZONE_UNKNOWN
                                                  : ZONE_INVALID;
  return ZoneInfo{tz.Bias, tz.StandardBias, tz.DaylightBias, state};
}

char* format_date_line(char* out) {
  PackedTime now;
  get_packed_time(&now);
  return format_date_line_from(out, DATE_LINE_SIZE, now, current_zone());
}

char* format_date_text(char* out) {
  PackedTime now;
  get_packed_time(&now);
  return format_date_text_from(out, DATE_LINE_SIZE, now, current_zone());
}

char* format_zone(char* out) { return format_zone_from(out, ZONE_TEXT_SIZE, current_zone()); }

char* format_packed_date(char* out, const PackedTime* record, int flags) {
  PackedTime now;
  if (!record) {
    get_packed_time(&now);
    record = &now;
  }
  return format_packed_date_from(out, DATE_LINE_SIZE, *record, flags);
}
