#include "setup/kitset32/setup_runner.h"

#include <shellapi.h>

#include "base/win_handles.h"

namespace {

void report_with_message_box(HWND owner, const char* path) { MessageBoxA(owner, path, "Missing file", MB_OK); }

// A WM_QUIT that arrives meanwhile belongs to the caller's own loop: it is
// posted again once the command has ended, or the installer would never end.
void wait_dispatching(HANDLE process) {
  bool quit = false;
  WPARAM quit_code = 0;
  for (;;) {
    DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
    if (woke != WAIT_OBJECT_0 + 1) break;  // ended, or the handle failed
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quit_code = msg.wParam;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  if (quit) PostQuitMessage(static_cast<int>(quit_code));
}

bool start(const setup_command& command, const std::string& program_dir, bool wait) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = wait ? SEE_MASK_NOCLOSEPROCESS : 0;
  info.lpVerb = "open";
  info.lpFile = command.program.c_str();
  info.lpParameters = command.arguments.empty() ? nullptr : command.arguments.c_str();
  info.lpDirectory = program_dir.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExA(&info)) return false;
  KernelHandle process(info.hProcess);
  if (wait && process) wait_dispatching(process.get());
  return true;
}

}  // namespace

bool check_manifest(HWND owner, const setup_script& script, const std::string& installer_dir,
                    missing_file_report report) {
  bool complete = true;
  for (const std::string& path : manifest_paths(script, installer_dir)) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    (report ? report : report_with_message_box)(owner, path.c_str());
    complete = false;
  }
  return complete;
}

int run_setup_section(const setup_script& script, const char* section, const setup_dirs& dirs, bool wait) {
  int started = 0;
  for (const setup_command& command : setup_commands(script, section, dirs.installer, dirs.program))
    started += start(command, dirs.program, wait);
  return started;
}

int run_pre_setup(const setup_script& script, const setup_settings& settings, const setup_dirs& dirs) {
  return settings.run_setup_commands ? run_setup_section(script, "PreSetup", dirs, true) : 0;
}

int run_post_setup(const setup_script& script, const setup_settings& settings, const setup_dirs& dirs) {
  return settings.run_setup_commands ? run_setup_section(script, "PostSetup", dirs, false) : 0;
}
