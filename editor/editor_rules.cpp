/*
 * Works out text widths and margins in twips, decides whether a link target leads to this machine,
 * and maps file extensions to picture types. The functions keep no state and need no particular
 * order of calls. The link test folds its text to capitals once and then narrows it step by step,
 * from scheme to authority to bare host, which goes to the loopback helpers; these therefore
 * expect capitals.
 */
#include "editor/editor_rules.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string upper_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return text;
}

bool all_digits(const std::string& text) {
  // Ten digits hold the largest 32-bit address, 4294967295, and the limit keeps the number well
  // inside what strtoull can return.
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 127.x.y.z, also in the short and numeric forms the resolver accepts
// ("127.1", "2130706433").
bool loopback_v4(const std::string& host) {
  // A purely numeric host is the whole address, so its top byte is the first octet: 2130706433 >>
  // 24 is 127.
  if (all_digits(host)) return (std::strtoull(host.c_str(), nullptr, 10) >> 24) == 127;
  size_t dot = host.find('.');
  if (dot == std::string::npos) return false;
  std::string first = host.substr(0, dot);
  // A leading zero marks octal and 0X hexadecimal, so "0177.0.0.1" and "0X7F.1" both give 127.
  // Only a capital X is recognised, hence the need for folded input.
  if (first.size() > 1 && first[0] == '0') {
    unsigned long value = std::strtoul(first.c_str(), nullptr, first[1] == 'X' ? 16 : 8);
    return value == 127;
  }
  return first == "127";
}

bool loopback_v6(std::string host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  size_t zone = host.find('%');
  if (zone != std::string::npos) host.resize(zone);
  if (host.find(':') == std::string::npos) return false;
  // Every group zero but a last 1 (::1, 0:0:...:1), or a mapped 127 address.
  size_t mapped = host.rfind("FFFF:");
  if (mapped != std::string::npos && loopback_v4(host.substr(mapped + 5))) return true;
  std::string digits;
  for (char c : host)
    if (c != ':') digits += c;
  return !digits.empty() && digits.find_first_not_of('0') == digits.size() - 1 && digits.back() == '1';
}

}  // namespace

int plain_twips_per_character(int average, int dpi) {
  if (dpi <= 0) return 0;
  // At 1440 twips an inch, 8 pixels at 96 dpi are 10 * 8 * 144 / 96 = 120 twips, of which nine
  // tenths are kept: 108. Multiplying before dividing limits the rounding loss.
  return (10 * average * 144 / dpi) * 9 / 10;
}

// An inch is 254 tenths of a millimetre, so 210 mm give 3024000 / 254 = 11905, rounded down. The
// product is formed in long long so that it cannot overflow int.
int millimetres_to_twips(int millimetres) { return int((long long)millimetres * 14400 / 254); }

int centred_margin(int page_width, int page_left, int text_twips, int window_twips) {
  int t = std::min(text_twips, window_twips);
  return (page_width - t) / 2 + page_left;
}

bool link_target_is_local(const std::string& target) {
  std::string text = upper_ascii(target);
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return false;
  text.erase(0, start);
  if (text.find("LOCALHOST") != std::string::npos || text.find("FILE:") != std::string::npos) return true;
  if (text.rfind("\\\\", 0) == 0 || text.rfind("//", 0) == 0) return true;
  size_t colon = text.find(':');
  std::string rest = text;
  if (colon != std::string::npos && colon > 0 &&
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") == colon) {
    std::string scheme = text.substr(0, colon);
    if (scheme == "FILE") return true;
    rest = text.substr(colon + 1);
    if (colon == 1) return true;  // a drive letter: a local path
    if (rest.rfind("\\\\", 0) == 0 && scheme != "MAILTO") return true;
    if (rest.rfind("//", 0) != 0) return false;
    rest.erase(0, 2);
  } else if (text.rfind("WWW.", 0) != 0) {
    return false;
  }
  // The authority: up to the path, without the user part and the port.
  size_t end = rest.find_first_of("/\\?#");
  std::string host = rest.substr(0, end);
  size_t at = host.rfind('@');
  if (at != std::string::npos) host.erase(0, at + 1);
  if (!host.empty() && host[0] == '[') {
    size_t close = host.find(']');
    host = host.substr(0, close == std::string::npos ? host.size() : close + 1);
  } else {
    size_t port = host.find(':');
    if (port != std::string::npos) host.resize(port);
  }
  while (!host.empty() && host.back() == '.') host.pop_back();
  if (host == "LOCALHOST" || (host.size() > 10 && host.compare(host.size() - 10, 10, ".LOCALHOST") == 0)) return true;
  // The zero addresses are not in 127.x.y.z and fail both loopback tests, so they are compared by
  // spelling.
  return loopback_v4(host) || loopback_v6(host) || host == "0.0.0.0" || host == "0";
}

int picture_type_for(const std::string& path) {
  size_t slash = path.find_last_of("\\/:");
  size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a directory name: "C:\a.b\c" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return 0;
  std::string ext = upper_ascii(path.substr(dot));
  if (ext == ".JPG" || ext == ".JPEG") return 5;
  if (ext == ".GIF") return 2;
  if (ext == ".BMP") return 1;
  if (ext == ".PNG") return 6;
  if (ext == ".TIF") return 4;
  return 0;
}

std::string strip_file_scheme(const std::string& link, bool* was_file) {
  *was_file = link.size() >= 5 && upper_ascii(link.substr(0, 5)) == "FILE:";
  if (!*was_file) return link;
  size_t at = 5;
  while (at < link.size() && (link[at] == '/' || link[at] == '\\')) ++at;
  return link.substr(at);
}
