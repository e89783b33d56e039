#include "varnhtml/wget_run.h"

#include <windows.h>

#include <vector>

#include "varnhtml/fetch_control.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/text_lines.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"

namespace {

unsigned long system_ticks() { return GetTickCount(); }

// Handles whatever window messages are waiting; the host's UI stays alive.
void pump_messages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The outer loop must still see it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

WgetRequest MakeWgetRequest(const std::string& url, const std::string& target) {
  const VarnSettings& settings = varn_settings();
  WgetRequest r;
  r.home = module_directories().home;
  r.base = module_directories().base;
  r.loglevel = settings.loglevel;
  r.log_exists = !r.home.empty() && file_exists(r.home + "varnhtml.log");
  r.maxfetchtime = settings.maxfetchtime;
  r.target = target;
  r.url = url;
  return r;
}

WgetOutcome RunWget(const WgetRequest& request, TickSource ticks) {
  if (!ticks) ticks = system_ticks;
  WgetOutcome outcome;
  // A NUL would end the command line inside the quoted address.
  if (request.url.find('\0') != std::string::npos) return outcome;
  outcome.command = BuildWgetCommand(request);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_FORCEOFFFEEDBACK;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  std::vector<char> line(outcome.command.begin(), outcome.command.end());
  line.push_back('\0');
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &process))
    return outcome;
  outcome.started = true;
  CloseHandle(process.hThread);

  const unsigned long allowed_ms =
      static_cast<unsigned long>(request.maxfetchtime > 0 ? request.maxfetchtime : 1) * 1000;
  const unsigned long start = ticks();
  for (;;) {
    DWORD code = 0;
    if (!GetExitCodeProcess(process.hProcess, &code)) break;
    if (code != STILL_ACTIVE) {
      outcome.finished = true;
      outcome.exit_code = code;
      break;
    }
    if (fetch_state().stop || ticks() - start >= allowed_ms) break;
    pump_messages();
    // Sleeps until the process ends or a message comes, for at most 50 ms.
    MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 50, QS_ALLINPUT);
  }
  if (!outcome.finished) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 2000);
  }
  CloseHandle(process.hProcess);
  return outcome;
}

int WgetResult(const WgetOutcome& outcome) {
  if (!outcome.started || !outcome.finished) return -1;
  return static_cast<int>(outcome.exit_code);
}
