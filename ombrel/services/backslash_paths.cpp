/*
 * Both directions rest on one helper that cuts a path and strips its trailing backslashes, so the
 * including form can append exactly one. The forms that return a new string pass index 0, which
 * means no cut.
 */
#include "ombrel/services/backslash_paths.h"

namespace FileTools {
namespace {

void CutAndStrip(std::u16string& path, int index) {
  if (index >= 1 && static_cast<size_t>(index) < path.size()) path.resize(static_cast<size_t>(index));
  while (!path.empty() && path.back() == u'\\') path.pop_back();
}

size_t DrivePartLength(const std::u16string& name) {
  if (name.size() >= 2 && name[1] == u':' &&
      ((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z')))
    return 2;
  // For \\srv\share\dir the length covers \\srv\share and leaves the next backslash to the rest,
  // as X: does; a name without a share counts whole.
  if (name.size() >= 2 && name[0] == u'\\' && name[1] == u'\\') {
    size_t server_end = name.find(u'\\', 2);
    if (server_end == std::u16string::npos) return name.size();
    size_t share_end = name.find(u'\\', server_end + 1);
    return share_end == std::u16string::npos ? name.size() : share_end;
  }
  return 0;
}

}  // namespace

void IncludeBackslashAt(std::u16string& path, int index) {
  // A path of backslashes alone is not empty here and ends as a single one.
  if (path.empty()) return;
  CutAndStrip(path, index);
  path += u'\\';
}

std::u16string IncludeBackslash(const std::u16string& path) {
  std::u16string out(path);
  IncludeBackslashAt(out, 0);
  return out;
}

void ExcludeBackslashAt(std::u16string& path, int index) { CutAndStrip(path, index); }

std::u16string ExcludeBackslash(const std::u16string& path) {
  std::u16string out(path);
  ExcludeBackslashAt(out, 0);
  return out;
}

std::u16string ChangeFileDrive(const std::u16string& file_name, const std::u16string& prefix) {
  return prefix + file_name.substr(DrivePartLength(file_name));
}

}  // namespace FileTools
