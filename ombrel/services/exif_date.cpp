#include "ombrel/services/exif_date.h"

namespace GdiPlus {
namespace {

constexpr size_t kTextLength = 19;  // YYYY:MM:DD HH:MM:SS
constexpr uint16_t kAsciiType = 2;

// The digits at from (0-based), count of them; 0 when any is no digit.
int Field(const uint8_t* text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

comp::TDateTime ExifDateTime(const uint8_t* value, size_t length, uint16_t type) {
  // The property comes with the message: its length is not taken on trust.
  if (!value || length < kTextLength || type != kAsciiType) return 0;
  const int year = Field(value, 0, 4), month = Field(value, 5, 2), day = Field(value, 8, 2);
  const int hour = Field(value, 11, 2), minute = Field(value, 14, 2), second = Field(value, 17, 2);
  if (!comp::IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return 0;
  return comp::EncodeDate(year, month, day) + comp::EncodeTime(hour, minute, second, 0);
}

}  // namespace GdiPlus
