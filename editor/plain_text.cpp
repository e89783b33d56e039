// Plain text files: read in parts of at most 309 characters in the OEM code
// page, written line by line back in it.
#include <windows.h>

#include <algorithm>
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
  // Binary, so a Ctrl-Z in a file that is not text ends nothing early; line
  // ends lose their CR with the other marks.
  File file(fopen(path, "rb"));
  if (!file) return 0;
  HWND control = state->editor;
  // The parts go in as one insertion: each becomes a line of its own, and
  // a large file costs one layout instead of one per part.
  std::string bytes;
  char block[65536];
  for (size_t n; (n = fread(block, 1, sizeof block, file.get())) > 0;) bytes.append(block, n);
  std::string text, part;
  text.reserve(bytes.size() + bytes.size() / 16);
  for (size_t at = 0; at < bytes.size();) {
    size_t lf = bytes.find('\n', at);
    size_t end = std::min(lf == std::string::npos ? bytes.size() : lf, at + kPart);
    part.assign(bytes, at, end - at);
    // A part that ends right before its line end takes that end along, so
    // it leaves no extra empty line.
    at = end < bytes.size() && bytes[end] == '\n' ? end + 1 : end;
    strip_marks(&part);
    // A NUL would end the insertion early: the rest of the file would be lost.
    for (char& c : part)
      if (c == 0) c = ' ';
    if (!part.empty()) OemToCharBuffA(part.data(), part.data(), DWORD(part.size()));
    text += part;
    text += "\r\n";
  }
  TerSetRepaint(control, FALSE);
  if (!text.empty()) {
    TerInsertText(control, text.c_str(), -1, state->paragraph_id, FALSE);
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
