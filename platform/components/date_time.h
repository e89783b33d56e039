// Date-time values as days since 30 December 1899 with the time of day as
// the fraction, the form the renderers store and compare.
#pragma once

#include <cstdint>
#include <string>

namespace comp {

using TDateTime = double;

struct TDateParts {
  int year, month, day, hour, minute, second, millisecond;
};

bool IsValidDate(int year, int month, int day);
// Invalid parts throw std::invalid_argument.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateParts DecodeDateTime(TDateTime value);
int DayOfWeek(TDateTime value);  // 1 = Sunday .. 7 = Saturday
TDateTime Now();                 // local time
// Tokens: yyyy yy m mm d dd h hh n nn s ss zzz; text in double or single
// quotes is copied; any other character stands as it is.
std::u16string FormatDateTime(const std::u16string& format, TDateTime value);

}  // namespace comp
