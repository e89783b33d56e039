// The command line that starts the external wget for one picture. Every
// path and the address are one argument each in the system's command-line
// quoting, so nothing in them can add an argument or an option.
#pragma once

#include <string>
#include <string_view>

struct WgetRequest {
  std::string base;         // the program's folder, ends with "\"
  std::string home;         // the log's folder, ends with "\"
  char loglevel = '3';      // "5" lets wget write its full report
  bool log_exists = false;  // wget may append to the log only when there is one
  int maxfetchtime = 15;    // seconds, for wget's own time-out
  std::string target;       // the file wget writes
  std::string url;
};

std::string BuildWgetCommand(const WgetRequest& request);

// One argument as the C run-time's command-line parser reads it back:
// quoted, with backslashes before a quotation mark doubled.
std::string QuoteArgument(std::string_view argument);

// The address with every quotation mark as %22.
std::string EscapeQuotes(std::string_view url);
