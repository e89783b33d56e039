// The text-file editor dialog: the file's lines in a multi-line edit,
// written back (after a ".BAK" copy) on OK.
#include <cstdio>
#include <string>

#include "base/dialog_internal.h"
#include "base/dialog_tools.h"
#include "base/file_tools.h"
#include "base/path_tools.h"
#include "base/tools_settings.h"

namespace {

constexpr int EDITOR_TEXT = 101;
constexpr int EDITOR_CUT = 102;
constexpr int EDITOR_COPY = 103;
constexpr int EDITOR_PASTE = 104;

struct FileEditor {
  std::string path;
  DWORD help_context;
  bool writable = false;  // read, or not there yet: nothing to lose
  bool saved = false;
};
FileEditor* editor = nullptr;

// Whole lines of any length, each ended by CR LF for the edit. Read as
// bytes: a Ctrl-Z in the file ends nothing.
bool load_lines(const std::string& path, std::string& text) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string line;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line;
    text += "\r\n";
    line.clear();
  }
  if (!line.empty()) text += line + "\r\n";
  const bool read = !std::ferror(file);
  std::fclose(file);
  return read;
}

bool missing(const std::string& path) {
  return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
}

void open_file(HWND dialog, FileEditor& e) {
  SetWindowTextA(dialog, (window_text(dialog) + " - " + file_name_part(e.path.c_str())).c_str());
  std::string text;
  e.writable = load_lines(e.path, text) || missing(e.path);
  HWND edit = GetDlgItem(dialog, EDITOR_TEXT);
  SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);  // the edit's default limit would cut long files short
  SetWindowTextA(edit, text.c_str());
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, 0);
}

void save_file(HWND dialog, FileEditor& e) {
  if (!e.writable) return;
  // Soft line breaks would come back as hard ones.
  const std::string text = edit_text_lines(GetDlgItem(dialog, EDITOR_TEXT), SoftBreaks::remove);
  if (const char* extension = file_extension(e.path.c_str())) {
    const std::string backup = e.path.substr(0, static_cast<size_t>(extension - e.path.c_str())) + ".BAK";
    copy_file(backup.c_str(), e.path.c_str());
  }
  FILE* file = std::fopen(e.path.c_str(), "wt");
  if (!file) return;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  e.saved = std::fclose(file) == 0 && written;
}

int CALLBACK editor_events(HWND dialog, int event, int control) {
  if (!editor) return 0;
  HWND edit = GetDlgItem(dialog, EDITOR_TEXT);
  switch (event) {
    case DIALOG_INIT: open_file(dialog, *editor); return 1;
    case DIALOG_OK: save_file(dialog, *editor); return 0;
    case DIALOG_HELP:
      if (const char* help = tools_help_file())
        WinHelpA(tools_owner_window(), help, HELP_CONTEXT, editor->help_context);
      return 0;
    case DIALOG_BUTTON: {
      const UINT action = control == EDITOR_CUT     ? WM_CUT
                          : control == EDITOR_COPY  ? WM_COPY
                          : control == EDITOR_PASTE ? WM_PASTE
                                                    : 0;
      if (action && edit) {
        SendMessageA(edit, action, 0, 0);
        SetFocus(edit);
      }
      return 0;
    }
  }
  return 0;
}

}  // namespace

int edit_file(const char* path) { return edit_file_dialog(path, "FEDIT"); }

int edit_file_dialog(const char* path, const char* template_name) {
  return edit_file_dialog_ex(path, template_name, 0);
}

int edit_file_dialog_ex(const char* path, const char* template_name, DWORD help_context) {
  if (!path || !*path) {
    MessageBeep(MB_OK);
    return 0;
  }
  FileEditor e{path, help_context};
  FileEditor* outer = editor;
  editor = &e;
  run_dialog(template_name, editor_events);
  editor = outer;
  return e.saved ? 1 : 0;
}
