// Plain text files: read in parts of at most 309 characters in the OEM code
// page, written line by line back in it.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "editor/scrivel_state.h"
#include "platform/ter32/include/ter32_api.h"

namespace {

constexpr int kPart = 309;
constexpr int kMaxLines = 999999;

struct FileCloser {
  void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

int load_plain_text(ScrivelState* state, const char* path) {
  File file(fopen(path, "rt"));
  if (!file) return 0;
  HWND control = state->editor;
  TerSetRepaint(control, FALSE);
  bool inserted = false;
  char buffer[kPart + 1];
  while (fgets(buffer, sizeof buffer, file.get())) {
    std::string part(buffer);
    // A part that filled the buffer right before its line end must not
    // leave that end behind as an extra empty line.
    if (part.size() == kPart && part.back() != '\n') {
      int next = fgetc(file.get());
      if (next != '\n' && next != EOF) ungetc(next, file.get());
    }
    strip_marks(&part);
    if (!part.empty()) OemToCharBuffA(part.data(), part.data(), DWORD(part.size()));
    part += "\r\n";
    TerInsertText(control, part.c_str(), -1, state->paragraph_id, FALSE);
    inserted = true;
  }
  if (inserted) {
    // Insertion leaves the caret before the control's initial empty line,
    // which ends up last: remove it, so the document holds the file's lines.
    int line = 0, column = 0;
    TerGetCaret(control, &line, &column);
    std::string rest;
    if (column == 0 && line > 0 && read_control_line(control, line, &rest) && rest.empty() &&
        !read_control_line(control, line + 1, &rest)) {
      std::string previous;
      read_control_line(control, line - 1, &previous);
      TerSelect(control, line - 1, int(previous.size()), line, 0, FALSE);
      TerDeleteSelection(control, FALSE);
    }
  }
  TerSetRepaint(control, TRUE);
  TerSetCaret(control, 0, 0, TRUE);
  return 1;
}

int save_plain_text(HWND control, const char* path) {
  File file(fopen(path, "wt"));
  if (!file) return 0;
  std::string line;
  for (int i = 0; i < kMaxLines && read_control_line(control, i, &line); ++i) {
    if (!line.empty()) CharToOemBuffA(line.data(), line.data(), DWORD(line.size()));
    strip_marks(&line);
    line += '\n';
    fputs(line.c_str(), file.get());
  }
  return ferror(file.get()) ? 0 : 1;
}
