// Program-manager groups through DDE: a client-only conversation with
// service and topic "PROGMAN", one execute transaction per command.
#pragma once

#include <windows.h>

#include <ddeml.h>

#include <string>
#include <vector>

// Tests talk to a server of their own under a private name; null restores
// "PROGMAN".
void set_progman_service(const char* name);

class progman_client {
 public:
  progman_client();  // DdeInitializeA, client only; ok() false when it failed
  ~progman_client();
  progman_client(const progman_client&) = delete;
  progman_client& operator=(const progman_client&) = delete;
  bool ok() const { return instance_ != 0; }

  // One conversation: the old groups deleted, ours created, then its items.
  // False (and no item sent) when the connection or the creation failed.
  bool make_group(const std::vector<std::string>& items);

 private:
  DWORD instance_ = 0;
};
