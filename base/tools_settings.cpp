#include "base/tools_settings.h"

#include <string>

#include "base/iconv_loader.h"

namespace {

// A setting that is either unset or a private copy of a text.
struct TextSetting {
  bool set = false;
  std::string text;
  void assign(const char* value) {
    set = value != nullptr;
    text = value ? value : "";
  }
  const char* get() const { return set ? text.c_str() : nullptr; }
};

struct Settings {
  HINSTANCE class_module = nullptr;
  HINSTANCE resource_module = nullptr;
  DWORD process_id = 0;
  DWORD thread_id = 0;
  HFONT dialog_font = nullptr;
  HFONT bold_dialog_font = nullptr;
  TextSetting program_dir, data_dir, temp_dir, help_file;
  HWND owner = nullptr;
};

Settings& settings() {
  static Settings s;
  return s;
}

}  // namespace

int tools_init(int flags, HINSTANCE class_module, HINSTANCE resource_module) {
  Settings& s = settings();
  s.class_module = class_module;
  s.resource_module = resource_module;
  s.process_id = GetCurrentProcessId();
  s.thread_id = GetCurrentThreadId();
  if (flags & TOOLS_INIT_FONTS) {
    s.dialog_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW font{};
    if (s.dialog_font && GetObjectW(s.dialog_font, sizeof font, &font)) {
      font.lfWeight = FW_BOLD;
      s.bold_dialog_font = CreateFontIndirectW(&font);  // lives as long as the process
    }
  }
  if (flags & TOOLS_INIT_ICONV) iconv_load();
  return 1;
}

int set_program_dir(const char* directory) {
  settings().program_dir.assign(directory);
  return 1;
}

int set_data_dir(const char* directory) {
  settings().data_dir.assign(directory);
  return 1;
}

int set_temp_dir(const char* directory) {
  settings().temp_dir.assign(directory);
  return 1;
}

int set_help_file(const char* path) {
  settings().help_file.assign(path);
  return 1;
}

int set_owner_window(HWND window) {
  settings().owner = window;
  return 1;
}

HINSTANCE tools_class_module() { return settings().class_module; }
HINSTANCE tools_resource_module() { return settings().resource_module; }
DWORD tools_process_id() { return settings().process_id; }
DWORD tools_thread_id() { return settings().thread_id; }
HFONT tools_dialog_font() { return settings().dialog_font; }
HFONT tools_bold_dialog_font() { return settings().bold_dialog_font; }
const char* tools_program_dir() { return settings().program_dir.get(); }
const char* tools_data_dir() { return settings().data_dir.get(); }
const char* tools_temp_dir() { return settings().temp_dir.get(); }
const char* tools_help_file() { return settings().help_file.get(); }
HWND tools_owner_window() { return settings().owner; }
