/*
 * Turns a name found in a document into a full local path, an unchanged remote name, or an empty
 * string for refusal, and reads refresh tags. ExpandDocumentName returns names of other schemes
 * early, refuses file hosts, converts the rest to a local path and completes it from the base or
 * the current file. IsRefusedPath judges the finished path, because a relative name has no drive
 * to check before that.
 */
#include "htmlengine/viewer_names.h"

#include <cstdlib>

#include "base/ascii_case.h"
#include "htmlengine/html_text.h"

namespace htmlengine {
namespace {

std::string Trim(const std::string& s) {
  // The casts below keep bytes from 0x80 up, which a signed char would place below the space.
  std::size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

// The folder part of a path, with its final separator.
std::string FolderOf(const std::string& path) {
  // The colon counts as a separator, so "C:a.htm" has the folder "C:".
  std::size_t at = path.find_last_of("\\:");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

bool IsDeviceName(std::string stem) {
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
  // Trailing spaces and dots are gone by now because Windows ignores them: "nul ." still means
  // NUL.
  stem = upper_copy(stem);
  for (const char* d : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"})
    if (stem == d) return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '0' &&
         stem[3] <= '9';
}

// file:// followed by a host (a drive letter is no host).
bool NamesRemoteFileHost(const std::string& name) {
  std::string lower = lower_copy(HTMLUn2::UrlToDosPath(Trim(name)));
  // UrlToDosPath leaves names without "/" as they are; look at the raw form too.
  std::string raw = lower_copy(Trim(name));
  for (const std::string& s : {raw, lower}) {
    std::size_t at = s.find("file:");
    if (at == std::string::npos) continue;
    std::string rest = s.substr(at + 5);
    for (char& c : rest)
      if (c == '\\') c = '/';
    if (rest.compare(0, 2, "//") != 0) continue;
    rest.erase(0, 2);
    if (rest.empty() || rest[0] == '/') {
      // file:/// is local; file://// names a share.
      if (rest.compare(0, 2, "//") == 0) return true;
      continue;
    }
    bool drive = rest.size() >= 2 && ascii_lower(rest[0]) >= 'a' && ascii_lower(rest[0]) <= 'z' &&
                 (rest[1] == ':' || rest[1] == '|');
    if (!drive) return true;
  }
  return false;
}

}  // namespace

bool IsRefusedPath(const std::string& path) {
  // The shortest path accepted is a drive's root such as "C:\"; UNC names and drive-relative ones
  // like "C:a.htm" fail here.
  if (path.size() < 3 || path[1] != ':' || (path[2] != '\\' && path[2] != '/')) return true;
  char drive = ascii_lower(path[0]);
  if (drive < 'a' || drive > 'z') return true;
  // Every part of the path is checked: a device name anywhere opens the device.
  std::size_t start = 3;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    // Only the text before the first dot is compared, so "nul.txt" is refused too. A further colon
    // would name a stream of a file.
    if (IsDeviceName(part.substr(0, part.find('.'))) || part.find(':') != std::string::npos) return true;
    start = end + 1;
  }
  return false;
}

std::string ExpandDocumentName(const std::string& name, const TNameContext& context) {
  std::string lower = lower_copy(name);
  std::size_t scheme = name.find("://");
  if (scheme != std::string::npos && scheme > 0 && lower.find("file://") == std::string::npos) return name;
  if (NamesRemoteFileHost(name)) return std::string();

  std::string r = HTMLUn2::UrlToLocalPath(Trim(name), context.ServerRoot);
  if (r.empty() || r.compare(0, 2, "\\\\") == 0 || r.compare(0, 2, "//") == 0) return std::string();
  // Without a FullPath function the path stays as it is, and one without a drive is then refused
  // at the end.
  auto full = [&](const std::string& p) { return context.FullPath ? context.FullPath(p) : p; };
  if (r[0] == '\\') {
    r = full(r);
  } else if (!(r.size() > 1 && r[1] == ':') && !ascii_equal_nocase(context.Base, "DosPath")) {
    std::string folder;
    if (!context.Base.empty()) {
      // Relative names of a remote base are no local files.
      if (context.Base.find("://") != std::string::npos && lower_copy(context.Base).find("file:") == std::string::npos)
        return std::string();
      folder = FolderOf(HTMLUn2::UrlToDosPath(context.Base));
    } else {
      // With the current file "C:\docs\a.htm", the name "b.htm" becomes "C:\docs\b.htm".
      folder = FolderOf(context.CurrentFile);
    }
    r = full(folder + r);
  }
  return IsRefusedPath(r) ? std::string() : r;
}

bool ParseMetaRefresh(const std::string& content, int32_t& delay, std::string& url) {
  std::size_t semi = content.find(';');
  std::string number = Trim(content.substr(0, semi));
  // Nine digits at most keep the number within int32_t for atoi. Both outputs are left unchanged
  // on failure.
  if (number.empty() || number.size() > 9) return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  int32_t d = std::atoi(number.c_str());
  std::size_t at = lower_copy(content).find("url=");
  // The search ignores case but the URL is cut from the original text: "5; URL=Next.htm" gives
  // "Next.htm".
  url = at == std::string::npos ? std::string() : Trim(content.substr(at + 4));
  delay = d == 0 ? 1 : d;
  return true;
}

}  // namespace htmlengine
