#include "platform/components/date_time.h"
#include "base/local_time.h"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace comp {
namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
int64_t day_number(int y, int m, int d) {
  int64_t yy = y - 1;
  int64_t n = yy * 365 + yy / 4 - yy / 100 + yy / 400;
  for (int i = 1; i < m; ++i) n += days_in_month(y, i);
  return n + d - 1;
}

const int64_t kEpoch = day_number(1899, 12, 30);

void append_number(std::u16string& out, int value, int width) {
  std::u16string s;
  do {
    s.insert(s.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), u'0');
  out += s;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}

TDateTime EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) throw std::invalid_argument("invalid date");
  return static_cast<double>(day_number(year, month, day) - kEpoch);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw std::invalid_argument("invalid time");
  return (((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / 86400000.0;
}

TDateParts DecodeDateTime(TDateTime value) {
  TDateParts p{};
  double whole = std::floor(value);
  // Before the epoch the fraction still counts forward from midnight.
  int64_t ms = static_cast<int64_t>(std::llround((value - whole) * 86400000.0));
  if (ms >= 86400000) {
    ms -= 86400000;
    whole += 1;
  }
  int64_t n = static_cast<int64_t>(whole) + kEpoch;  // days since 0001-01-01
  int64_t y400 = n / 146097, r = n % 146097;
  int64_t y100 = r / 36524;
  if (y100 == 4) y100 = 3;
  r -= y100 * 36524;
  int64_t y4 = r / 1461;
  r -= y4 * 1461;
  int64_t y1 = r / 365;
  if (y1 == 4) y1 = 3;
  r -= y1 * 365;
  p.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  p.month = 1;
  while (r >= days_in_month(p.year, p.month)) r -= days_in_month(p.year, p.month++);
  p.day = static_cast<int>(r) + 1;
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

int DayOfWeek(TDateTime value) {
  int64_t n = static_cast<int64_t>(std::floor(value));  // day 0 was a Saturday
  return static_cast<int>(((n + 6) % 7 + 7) % 7) + 1;
}

TDateTime Now() {
  const std::tm local = local_time(std::time(nullptr));
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, 0);
}

std::u16string FormatDateTime(const std::u16string& format, TDateTime value) {
  TDateParts p = DecodeDateTime(value);
  std::u16string out;
  size_t i = 0, n = format.size();
  auto run = [&](char16_t c) {
    size_t k = 0;
    while (i + k < n && (format[i + k] | 0x20) == c) ++k;
    return k;
  };
  while (i < n) {
    char16_t c = format[i];
    char16_t lower = c | 0x20;
    if (c == u'"' || c == u'\'') {
      size_t end = format.find(c, i + 1);
      if (end == std::u16string::npos) end = n;
      out.append(format, i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    size_t k = (lower >= u'a' && lower <= u'z') ? run(lower) : 0;
    switch (k ? lower : 0) {
      case u'y':
        if (k >= 3) append_number(out, p.year, 4);
        else append_number(out, p.year % 100, 2);
        break;
      case u'm': append_number(out, p.month, k >= 2 ? 2 : 1); break;
      case u'd': append_number(out, p.day, k >= 2 ? 2 : 1); break;
      case u'h': append_number(out, p.hour, k >= 2 ? 2 : 1); break;
      case u'n': append_number(out, p.minute, k >= 2 ? 2 : 1); break;
      case u's': append_number(out, p.second, k >= 2 ? 2 : 1); break;
      case u'z': append_number(out, p.millisecond, k >= 3 ? 3 : 1); break;
      default: out.append(format, i, k ? k : 1); break;
    }
    i += k ? k : 1;
  }
  return out;
}

}  // namespace comp
