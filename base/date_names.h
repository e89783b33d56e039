// English three-letter day and month names, shared by the deadlock report
// and the RFC 822 dates.
#pragma once

inline const char* english_day_name(int day_of_week) {  // 0 = Sunday
  static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return day_of_week >= 0 && day_of_week < 7 ? names[day_of_week] : "???";
}

inline const char* english_month_name(int month) {  // 1 = January
  static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? names[month - 1] : "???";
}
