/*
 * Cuts text into line views, reads whole files and asks the file system for a path's type and
 * size. Both queries go through status_of, which hides the different stat calls of Windows and
 * other systems.
 */
#include "varnhtml/text_lines.h"

#include <sys/stat.h>

#include <fstream>

namespace {
#ifdef _WIN32
using file_status = struct _stat64;
int status_of(const std::string& path, file_status& st) { return _stat64(path.c_str(), &st); }
#else
using file_status = struct stat;
int status_of(const std::string& path, file_status& st) { return stat(path.c_str(), &st); }
#endif
}  // namespace

// The views point into text, so its storage must outlive them. "a\r\n\nb" gives "a", "" and "b";
// empty text gives no lines.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool read_file_bytes(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // In blocks: a character at a time through the stream buffer costs a
  // 100 KB message a millisecond.
  out.clear();
  // The last block usually falls short and fails the read, so gcount decides whether bytes are
  // still to be added.
  char block[16384];
  while (in.read(block, sizeof block) || in.gcount() > 0) out.append(block, static_cast<size_t>(in.gcount()));
  return !in.bad();
}

bool file_exists(const std::string& path) {
  file_status st{};
  return status_of(path, st) == 0 && (st.st_mode & S_IFMT) == S_IFREG;
}

long long file_size(const std::string& path) {
  file_status st{};
  return status_of(path, st) == 0 ? static_cast<long long>(st.st_size) : -1;
}
