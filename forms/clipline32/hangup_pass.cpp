// The hang-up passes: a snapshot of the connections when the host loads
// its network stack, and when it releases it an offer to end each
// connection opened since, as the policy for the host's window state says.
#include <algorithm>
#include <string>
#include <vector>

#include "boundary/guard.h"
#include "forms/clipline32/clipline32_ids.h"
#include "forms/clipline32/clipline_form.h"
#include "forms/ctlkit/kit_window.h"
#include "interfaces/form_api.h"
#include "platform/rasapi32/ras_api.h"

namespace {

constexpr size_t kFirstBuffer = 8;     // records of the first enumeration
constexpr size_t kMostExamined = 8;    // connections one pass looks at
constexpr size_t kMostRecords = 4096;  // whatever size RAS asks for
constexpr UINT kTickMs = 1000;
constexpr UINT_PTR kTickTimer = 1;

// Every connection, growing the buffer to the size RAS asks for.
bool enumerate(std::vector<ras::RASCONNA>& records) {
  records.assign(kFirstBuffer, ras::RASCONNA{});
  for (int attempt = 0; attempt < 4; ++attempt) {
    records[0].dwSize = ras::kConnectionSize;
    DWORD size = static_cast<DWORD>(records.size() * ras::kConnectionSize), count = 0;
    const DWORD result = RasEnumConnectionsA(records.data(), &size, &count);
    if (result == 0) {
      records.resize(std::min<size_t>(count, records.size()));
      return true;
    }
    const size_t wanted = (size + ras::kConnectionSize - 1) / ras::kConnectionSize;
    if (result != ras::ERROR_BUFFER_TOO_SMALL || wanted <= records.size() || wanted > kMostRecords) return false;
    records.assign(wanted, ras::RASCONNA{});
  }
  return false;
}

std::vector<uintptr_t> handles_of(const std::vector<ras::RASCONNA>& records) {
  std::vector<uintptr_t> handles;
  for (const ras::RASCONNA& record : records) handles.push_back(reinterpret_cast<uintptr_t>(record.hrasconn));
  return handles;
}

// The one place the host's window state is read.
HostState host_window_state(HWND main) {
  return host_state_of(main && IsIconic(main), main && GetForegroundWindow() == main);
}

struct Countdown {
  HangupPolicy policy;
  std::string prompt;
  int remaining;
};

INT_PTR CALLBACK countdown_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("countdown", INT_PTR(FALSE), [&]() -> INT_PTR {
    auto* countdown = reinterpret_cast<Countdown*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG: {
        countdown = reinterpret_cast<Countdown*>(lparam);
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        SetDlgItemTextA(dialog, IDC_COUNTDOWN_PROMPT, countdown->prompt.c_str());
        SendDlgItemMessageW(dialog, IDC_COUNTDOWN_ICON, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_QUESTION))), 0);
        SetDlgItemInt(dialog, IDC_COUNTDOWN_COUNTER, static_cast<UINT>(countdown->remaining), FALSE);
        if (countdown->policy.sound) kit_beep();
        if (countdown->policy.on_top)
          SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetTimer(dialog, kTickTimer, kTickMs, nullptr);
        if (countdown->policy.hang_up) return TRUE;
        // Staying connected is what Enter and the end of the count do.
        SendMessageW(dialog, DM_SETDEFID, IDC_COUNTDOWN_STAY, 0);
        SetFocus(GetDlgItem(dialog, IDC_COUNTDOWN_STAY));
        return FALSE;
      }
      case WM_TIMER:
        if (!countdown) return FALSE;
        if (--countdown->remaining <= 0) {
          KillTimer(dialog, kTickTimer);
          EndDialog(dialog, countdown->policy.hang_up ? 1 : 0);
        } else {
          SetDlgItemInt(dialog, IDC_COUNTDOWN_COUNTER, static_cast<UINT>(countdown->remaining), FALSE);
        }
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wparam) == IDC_COUNTDOWN_HANG_UP || LOWORD(wparam) == IDC_COUNTDOWN_STAY) {
          KillTimer(dialog, kTickTimer);
          EndDialog(dialog, LOWORD(wparam) == IDC_COUNTDOWN_HANG_UP ? 1 : 0);
          return TRUE;
        }
        return FALSE;
    }
    return FALSE;
  });
}

// True to hang up. The texts of the dialog stay in UTF-16: they are
// Hungarian, beyond the ANSI code page.
bool ask_countdown(const HangupPolicy& policy, const std::string& prompt) {
  Countdown countdown{policy, prompt, policy.time_out};
  return DialogBoxParamW(clip.instance, MAKEINTRESOURCEW(IDD_COUNTDOWN), nullptr, countdown_proc,
                         reinterpret_cast<LPARAM>(&countdown)) == 1;
}

void take_snapshot() {
  std::vector<ras::RASCONNA> records;
  if (enumerate(records)) clip.snapshot.take(handles_of(records));
  else clip.snapshot.invalidate();  // nothing is offered until a snapshot succeeds
}

void release_pass() {
  if (clip.settings.disabled || !clip.snapshot.valid()) return;
  HWND main = reinterpret_cast<HWND>(ask_host(WM_F_GETWINDOW, 0));
  const HangupPolicy policy = clip.settings.policies[static_cast<int>(host_window_state(main))];
  if (policy.time_out < 0) return;
  std::vector<ras::RASCONNA> records;
  if (!enumerate(records)) return;
  for (size_t index : connections_to_offer(handles_of(records), clip.snapshot, kMostExamined)) {
    ras::RASCONNA record = records[index];
    record.szEntryName[sizeof record.szEntryName - 1] = 0;
    record.szDeviceType[sizeof record.szDeviceType - 1] = 0;
    record.szDeviceName[sizeof record.szDeviceName - 1] = 0;
    ras::RASCONNSTATUSA status{};
    status.dwSize = ras::kStatusSize;
    if (RasGetConnectStatusA(record.hrasconn, &status) != 0 || status.rasconnstate != ras::RASCS_Connected) continue;
    const std::string prompt = hangup_prompt(record.szEntryName, record.szDeviceType, record.szDeviceName);
    if (policy.time_out == 0 || ask_countdown(policy, prompt)) RasHangUpA(record.hrasconn);
  }
}

}  // namespace

void network_event(LPARAM value) {
  if (value == 1) take_snapshot();
  else if (value == 0) release_pass();
}
