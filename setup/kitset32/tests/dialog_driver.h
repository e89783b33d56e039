// Modal dialogs of the code under test answered as they appear: a CBT hook
// notes each new dialog when it is activated, and a thread timer then runs
// the next scripted action on it (by default a click on OK). Every dialog
// shown goes into the log, described by its texts.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

class DialogDriver {
 public:
  using Action = std::function<void(HWND dialog)>;
  DialogDriver();
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  void then(Action action) { actions_.push_back(std::move(action)); }
  // "heading|1001|1002": the bold heading (7001, else the caption, else a
  // message box's text) and the two texts of the installer's dialogs.
  const std::vector<std::string>& log() const { return log_; }
  std::size_t pending_actions() const { return actions_.size(); }

 private:
  static LRESULT CALLBACK hook(int code, WPARAM wparam, LPARAM lparam);
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);
  HHOOK hook_ = nullptr;
  DialogDriver* previous_ = nullptr;  // a driver this one stands in for while it lives
  std::deque<HWND> fresh_;
  std::set<HWND> seen_;
  std::deque<Action> actions_;
  std::vector<std::string> log_;
};

std::string dialog_item_text(HWND dialog, int id);
// A button's click as the dialog hears it (WM_COMMAND, BN_CLICKED).
void click(HWND dialog, int id);
void post_click(HWND dialog, int id);

// Starts a program, waits for its own visible dialog with the caption,
// answers it and waits for the end. The exit code; 0xFFFFFFFF when it
// could not start, no dialog came or it did not end in time.
DWORD run_program_with_dialog(const std::string& command_line, const char* caption,
                              const std::function<void(HWND dialog)>& answer, DWORD timeout_ms = 30000);
