#include "setup/kitset32/installer_help.h"

#include "forms/ctlkit/kit_window.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/install_text.h"

namespace {

constexpr WORD ordinal_kvhelp = 1;
constexpr WORD ordinal_close_help = 4;
constexpr WORD ordinal_open_help = 8;

FARPROC by_ordinal(HMODULE module, WORD ordinal) {
  return GetProcAddress(module, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(ordinal)));
}

}  // namespace

void installer_help::open(const std::string& installer_dir, const char* library) {
  close();
  hlp_path_ = join_dir(installer_dir, "KITSET32.HLP");
  const std::string khc = join_dir(installer_dir, "KITSET32.KHC");
  if (!is_file(khc)) return;
  library_ = LoadLibraryA(library);
  if (!library_) return;
  using open_fn = void*(WINAPI*)(const char* path);
  auto open_help = reinterpret_cast<open_fn>(by_ordinal(library_, ordinal_open_help));
  kvhelp_ = reinterpret_cast<kvhelp_fn>(by_ordinal(library_, ordinal_kvhelp));
  close_help_ = reinterpret_cast<close_fn>(by_ordinal(library_, ordinal_close_help));
  if (open_help && kvhelp_ && close_help_) context_ = open_help(khc.c_str());
  if (!context_) {
    FreeLibrary(library_);
    library_ = nullptr;
  }
}

void installer_help::show(HWND owner, const char* topic, DWORD context) {
  if (context_) {
    kvhelp_(context_, topic);
    return;
  }
  winhelp_used_ = true;
  kit_help(owner, hlp_path_.c_str(), context ? HELP_CONTEXT : HELP_CONTENTS, context);
}

void installer_help::close() {
  if (context_) close_help_(context_);
  else if (winhelp_used_) kit_help(nullptr, hlp_path_.c_str(), HELP_QUIT, 0);
  context_ = nullptr;
  winhelp_used_ = false;
  if (library_) FreeLibrary(library_);
  library_ = nullptr;
}
