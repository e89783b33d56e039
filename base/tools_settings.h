// Library-wide settings of the base library, one copy per module that links
// it: the modules it works with, the start-up process and thread, the
// dialog fonts, the directories, the help file and the default owner.
#pragma once

#include <windows.h>

constexpr int TOOLS_INIT_ICONV = 0x01;  // load the character-set converter
constexpr int TOOLS_INIT_FONTS = 0x10;  // take the dialog font and make its bold copy

int tools_init(int flags, HINSTANCE class_module, HINSTANCE resource_module);

// The setters keep private copies; NULL clears. Each returns 1.
int set_program_dir(const char* directory);
int set_data_dir(const char* directory);
int set_temp_dir(const char* directory);
int set_help_file(const char* path);
int set_owner_window(HWND window);

HINSTANCE tools_class_module();
HINSTANCE tools_resource_module();
DWORD tools_process_id();
DWORD tools_thread_id();
HFONT tools_dialog_font();  // NULL unless tools_init had TOOLS_INIT_FONTS
HFONT tools_bold_dialog_font();
const char* tools_program_dir();  // NULL when not set
const char* tools_data_dir();
const char* tools_temp_dir();
const char* tools_help_file();
HWND tools_owner_window();
