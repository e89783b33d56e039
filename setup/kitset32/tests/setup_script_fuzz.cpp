// The section and SET readers over any text.
#include <string_view>

#include "setup/kitset32/file_list.h"
#include "setup/kitset32/setup_commands.h"
#include "setup/kitset32/setup_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  setup_script script(text);
  setup_settings settings = settings_of(script);
  (void)settings;
  for (const char* name : {"Setup", "Manifest", "PreSetup", "PostSetup", "Group", "Base Standalone", "Base NetWare NDS",
                           "Base NetWare Bindery"}) {
    if (auto lines = script.section(name))
      for (const script_line& line : *lines) {
        if (line.text.empty() || line.text.size() > script_line_max) __builtin_trap();
        parse_setup_command(line.text, "C:\\KIT", "C:\\P");
        // File-list lines: whatever they name stays inside the kit and the installation.
        file_list_line entry = parse_file_list_line(line);
        if (entry.kind != list_line_kind::top_dir && entry.kind != list_line_kind::invalid) {
          if (!is_confined_path(entry.name)) __builtin_trap();
          if (entry.kind == list_line_kind::copy && !entry.wildcard && !is_confined_path(entry.target))
            __builtin_trap();
        }
      }
  }
  std::string_view key, value;
  split_set_line(text, key, value);
  apply_setting(text, settings);
  manifest_paths(script, "C:\\KIT");
  return 0;
}
