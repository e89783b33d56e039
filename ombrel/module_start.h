// What Ombrel does once when the host first calls it, and what reports an
// error that a boundary guard caught: the snapshot tool when it is there,
// the debugger's output under a debugger, else the error box.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace Ombrel {

// Whether SetProcessDEPPolicy is called: not when the system policy is
// OptOut (3) and the process runs without DEP.
bool DepCallNeeded(DWORD system_policy, DWORD process_flags);

struct TDepCalls {
  std::function<DWORD()> SystemPolicy;                // GetSystemDEPPolicy
  std::function<bool(DWORD& flags)> ProcessPolicy;    // GetProcessDEPPolicy
  std::function<void(DWORD flags)> SetProcessPolicy;  // SetProcessDEPPolicy
  static TDepCalls Real();                            // bound at run time; missing entries do nothing
};
// Turns DEP on for the process, keeping its other flags.
void EnableDep(const TDepCalls& calls);

// The snapshot tool counts from product version 2.5.5, compared as a whole.
bool SnapshotVersionUsable(uint16_t major, uint16_t minor, uint16_t release);

struct TReporterCalls {
  std::function<bool()> DebuggerPresent;
  std::function<void(const std::u16string& text)> DebugOutput;
  // "KVDebug.exe" beside a usable "Snaprec.dll" loaded in the process;
  // empty when there is none.
  std::function<std::u16string()> SnapshotTool;
  std::function<bool(const std::u16string& html)> AskYes;  // No is the default
  std::function<bool(const std::u16string& command_line)> Launch;
  std::function<void(const std::u16string& text)> ShowError;
  std::u16string DebugConfirmation = u"Do you want to record a snapshot of the program for the developer?";
  static TReporterCalls Real();
};

class TErrorReporter {
 public:
  explicit TErrorReporter(TReporterCalls calls) : calls_(std::move(calls)) {}
  // code: a system error code (0 shows nothing outside a debugger);
  // address: where it happened.
  void ReportError(uint32_t code, uint32_t address);
  // A text of its own (an exception's) at address.
  void ReportText(const std::u16string& text, uint32_t address);

 private:
  TReporterCalls calls_;
  std::set<uint32_t> reported_;  // addresses already shown
};

// The snapshot tool's command line for an error text.
std::u16string SnapshotCommandLine(const std::u16string& tool, const std::u16string& error_text);

}  // namespace Ombrel
