/*
 * Builds the font bar's face list and interprets what is typed into its entries. Patterns are read
 * from a file, then filter_font_faces tests each face against them, drops repeats and sorts the
 * rest without regard to case. A missing or empty pattern file yields no patterns, which lets
 * every otherwise suitable face through.
 */
#include "editor/font_faces.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/wildcard.h"

std::vector<std::string> read_font_patterns(const std::string& path) {
  std::vector<std::string> patterns;
  std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path.c_str(), "r"), fclose);
  if (!file) return patterns;
  char line[256];
  while (fgets(line, sizeof line, file.get())) {
    std::string pattern(line);
    // A piece without a newline is either an overlong line or the file's last line; in the latter
    // case the skipping below meets the end of file at once.
    bool whole = !pattern.empty() && pattern.back() == '\n';
    while (!pattern.empty() && (pattern.back() == '\n' || pattern.back() == '\r')) pattern.pop_back();
    if (!whole) {
      // The rest of an overlong line is not a pattern of its own.
      int c;
      while ((c = fgetc(file.get())) != EOF && c != '\n') {
      }
    }
    if (!pattern.empty()) patterns.push_back(pattern.substr(0, 254));
  }
  return patterns;
}

std::vector<std::string> filter_font_faces(const std::vector<std::string>& patterns, const std::vector<FontFace>& faces,
                                           ByteUpper upper) {
  auto folded = [&](const std::string& s) {
    std::string out;
    for (char c : s) out += char(upper(static_cast<unsigned char>(c)));
    return out;
  };
  auto matches = [&](const std::string& face) {
    if (patterns.empty()) return true;
    for (const std::string& p : patterns) {
      // Only patterns with an asterisk go to the wildcard matcher, with their case unchanged; the
      // others must equal the whole name, case folded.
      if (p.find('*') != std::string::npos ? match_wildcard(p.c_str(), face.c_str()) != 0 : folded(p) == folded(face))
        return true;
    }
    return false;
  };
  std::vector<std::string> out;
  for (const FontFace& face : faces) {
    if (face.weight >= 500 || face.italic || face.name.empty() || face.name[0] == '@' || !matches(face.name)) continue;
    // A name that occurs several times among the faces is listed once; names differing in case
    // count as different here.
    if (std::find(out.begin(), out.end(), face.name) == out.end()) out.push_back(face.name);
  }
  std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) { return folded(a) < folded(b); });
  return out;
}

int font_bar_size(const std::string& text) {
  if (!font_bar_face_usable(text)) return 0;
  // Text that is no number reads as 0 and is raised to 6, while "300" is lowered to 256.
  long value = std::strtol(text.substr(0, 20).c_str(), nullptr, 10);
  return int(std::clamp(value, 6L, 256L));
}

bool font_bar_face_usable(const std::string& text) { return !text.empty() && text[0] != ' ' && text[0] != '-'; }
