/*
 * Runs a DDE server on its own thread, with its own message loop, so that a client on the test's
 * thread can hold conversations with it. The constructor starts the thread, waits for the name to
 * be registered and then points the client at it; the destructor undoes this in reverse. The
 * callback reaches the object through one global pointer, so only one instance can be in use at a
 * time. Commands cross between the threads under the lock.
 */
#include "setup/kitset32/tests/fake_progman.h"

#include <ddeml.h>

#include "base/ascii_case.h"
#include "setup/kitset32/progman_dde.h"

namespace {
FakeProgman* current = nullptr;  // DDEML's callback carries no user value
}

FakeProgman::FakeProgman() : service_("KVTESTPM" + std::to_string(GetCurrentProcessId())) {
  current = this;
  started_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this] { run(); });
  // The event is set even when registration failed, so a test learns the outcome from ready().
  WaitForSingleObject(started_, 10000);
  set_progman_service(service_.c_str());
}

FakeProgman::~FakeProgman() {
  set_progman_service(nullptr);
  if (thread_id_) PostThreadMessageA(thread_id_, WM_QUIT, 0, 0);
  // The join comes before the handle is closed and the global cleared, since the thread uses both
  // until it ends.
  if (thread_.joinable()) thread_.join();
  CloseHandle(started_);
  current = nullptr;
}

void FakeProgman::run() {
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts to it
  thread_id_ = GetCurrentThreadId();
  if (DdeInitializeA(&instance_, callback, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0) == DMLERR_NO_ERROR) {
    name_ = DdeCreateStringHandleA(instance_, service_.c_str(), CP_WINANSI);
    ready_ = DdeNameService(instance_, name_, nullptr, DNS_REGISTER) != nullptr;
  }
  SetEvent(started_);
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // DDEML ties an instance to the thread that initialised it, so the cleanup belongs here and not
  // in the destructor.
  if (instance_) {
    DdeNameService(instance_, name_, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(instance_, name_);
    DdeUninitialize(instance_);
  }
}

HDDEDATA CALLBACK FakeProgman::callback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  FakeProgman* self = current;
  if (!self) return nullptr;
  switch (type) {
    case XTYP_CONNECT: return reinterpret_cast<HDDEDATA>(DdeCmpStringHandles(topic, self->name_) == 0);
    case XTYP_EXECUTE: {
      DWORD size = DdeGetData(data, nullptr, 0, 0);
      std::string command(size, '\0');
      DdeGetData(data, reinterpret_cast<LPBYTE>(command.data()), size, 0);
      // The data may carry its terminating zero and bytes after it; cutting at the first zero lets
      // the text compare equal to a plain string.
      command.resize(command.find('\0') == std::string::npos ? command.size() : command.find('\0'));
      {
        std::lock_guard<std::mutex> hold(self->lock_);
        self->commands_.push_back(command);
      }
      // The command is already recorded here, so a refused creation still shows up in commands().
      if (self->refuse_create_ && ascii_starts_nocase(command, "[CreateGroup("))
        return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
      return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
  }
  return nullptr;
}

std::vector<std::string> FakeProgman::commands() const {
  std::lock_guard<std::mutex> hold(lock_);
  return commands_;
}

void FakeProgman::clear() {
  std::lock_guard<std::mutex> hold(lock_);
  commands_.clear();
}

bool same_commands_nocase(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  if (got.size() != expected.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!ascii_equal_nocase(got[i], expected[i])) return false;
  return true;
}
