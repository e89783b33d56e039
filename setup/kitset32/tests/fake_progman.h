// A program-manager DDE server of the tests' own, under a private service
// name, on a thread of its own: it records every command it is sent and
// can refuse the group's creation.
#pragma once

#include <windows.h>

#include <ddeml.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeProgman {
 public:
  // Registers a name of this process's own (test programs run side by
  // side) as service and topic and points the installer's client at it.
  FakeProgman();
  ~FakeProgman();
  FakeProgman(const FakeProgman&) = delete;
  FakeProgman& operator=(const FakeProgman&) = delete;

  bool ready() const { return ready_; }
  void refuse_create_group(bool refuse) { refuse_create_ = refuse; }
  std::vector<std::string> commands() const;
  void clear();

 private:
  static HDDEDATA CALLBACK callback(UINT type, UINT format, HCONV, HSZ topic, HSZ service, HDDEDATA data, ULONG_PTR,
                                    ULONG_PTR);
  void run();

  std::string service_;
  std::thread thread_;
  DWORD thread_id_ = 0;
  DWORD instance_ = 0;
  HSZ name_ = nullptr;
  bool ready_ = false;
  bool refuse_create_ = false;
  mutable std::mutex lock_;
  std::vector<std::string> commands_;
  HANDLE started_ = nullptr;
};

// Compares a recorded command list with the expected one without regard to
// case, as the program manager reads commands.
bool same_commands_nocase(const std::vector<std::string>& got, const std::vector<std::string>& expected);
