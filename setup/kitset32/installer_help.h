// The installer's help: KITSET32.KHC through KVHelp when both are there,
// else KITSET32.HLP through the platform's help viewer (the kit's help
// seam, which tests replace).
#pragma once

#include <windows.h>

#include <string>

class installer_help {
 public:
  installer_help() = default;
  ~installer_help() { close(); }
  installer_help(const installer_help&) = delete;
  installer_help& operator=(const installer_help&) = delete;

  // KVHelp is bound at run time, by ordinal: without it (or without the
  // .KHC) the .HLP is used. `library` is the DLL's name or path.
  void open(const std::string& installer_dir, const char* library = "KVHelp.dll");
  bool uses_kvhelp() const { return context_ != nullptr; }

  // The topic through KVHelp, else the context (HELP_CONTEXT) or, for 0,
  // the contents.
  void show(HWND owner, const char* topic, DWORD context);
  void close();

 private:
  using kvhelp_fn = int(WINAPI*)(void* context, const char* topic);
  using close_fn = int(WINAPI*)(void* context);
  HMODULE library_ = nullptr;
  void* context_ = nullptr;
  kvhelp_fn kvhelp_ = nullptr;
  close_fn close_help_ = nullptr;
  std::string hlp_path_;
  bool winhelp_used_ = false;
};
