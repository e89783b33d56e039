// The module's trace log. Every message starts with its level digit; it is
// written to "varnhtml.log" in the home directory only while that file
// exists and only up to the configured level. A log past 50,000 bytes is
// moved to "varnhtml.bck" first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class VarnLog {
 public:
  static constexpr long long kRotateSize = 50000;

  void LogMessage(std::string_view message);

  std::string home;                    // ends with a path separator; empty before the first viewer
  char level = '3';                    // highest level digit written
  bool active = false;                 // set once any line has been written
  std::string path;                    // the log path of the last logged message
  std::function<std::string()> clock;  // "hh:nn:ss"; local time when unset
};

// The one log of the module.
VarnLog& varn_log();
