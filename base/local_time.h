// The local broken-down time of a moment, in either build. Header-only.
#pragma once

#include <ctime>

#if defined(_WIN32)
inline std::tm local_time(std::time_t t) {
  std::tm parts{};
  localtime_s(&parts, &t);
  return parts;
}
#else
inline std::tm local_time(std::time_t t) {
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}
#endif
