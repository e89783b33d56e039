// Starting the external wget for one picture and waiting for it while the
// window messages keep flowing. The wait ends when wget exits, after the
// time allowed, when its exit code cannot be read, or when the stop flag is
// set meanwhile (wget is then ended).
#pragma once

#include <string>

#include "varnhtml/wget_command.h"

struct WgetOutcome {
  bool started = false;
  bool finished = false;  // exited by itself
  unsigned long exit_code = 0;
  std::string command;
};

// The tick count the wait measures time by (a seam for tests).
using TickSource = unsigned long (*)();

WgetOutcome RunWget(const WgetRequest& request, TickSource ticks = nullptr);

// The fetchers' result for a wget run: its exit code; -1 when it did not
// start or did not finish.
int WgetResult(const WgetOutcome& outcome);

// The request for the current settings, log and directories.
WgetRequest MakeWgetRequest(const std::string& url, const std::string& target);
