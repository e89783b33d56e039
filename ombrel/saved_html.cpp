#include "ombrel/saved_html.h"

#include <string_view>

#include "base/ascii_case.h"

namespace OmbrelHost {

namespace {

// Every occurrence of what (any case) and the one character after it.
std::string StripWarnPages(const std::string& html, const std::string& what) {
  if (what.empty()) return html;
  const std::string lower = lower_copy(html);
  const std::string needle = lower_copy(what);
  std::string out;
  out.reserve(html.size());
  size_t at = 0;
  for (size_t hit; (hit = lower.find(needle, at)) != std::string::npos;) {
    out.append(html, at, hit - at);
    at = hit + needle.size() + 1;
    if (at > html.size()) at = html.size();
  }
  out.append(html, at, std::string::npos);
  return out;
}

constexpr size_t kNone = std::string::npos;

// What replaces a placeholder inside the tag starting at tag: nullopt keeps
// it (not an IMG or BODY tag), an empty text drops it.
struct TagAnswer {
  bool keep = true;
  std::string value;
};

TagAnswer AnswerOfTag(std::string_view html, std::string_view lower, size_t tag) {
  TagAnswer answer;
  std::string_view rest = lower.substr(tag);
  if (rest.substr(0, 5) != "<img " && rest.substr(0, 6) != "<body ") return answer;
  answer.keep = false;
  size_t end = lower.find_first_of("<>", tag + 1);
  if (end == kNone) end = lower.size();
  std::string_view inside = lower.substr(tag, end - tag);
  size_t attribute = inside.find("img-url=");
  if (attribute == kNone) return answer;
  size_t value = tag + attribute + 8 + 1;  // past "=" and its opening quote
  if (value > html.size()) return answer;
  size_t quote = html.find('"', value);
  if (quote == kNone) quote = html.size();
  if (quote - value > 2) answer.value = std::string(html.substr(value, quote - value));
  return answer;
}

std::string RestoreImageUrls(const std::string& html, const std::string& placeholder) {
  if (placeholder.empty()) return html;
  const std::string lower = lower_copy(html);
  const std::string needle = lower_copy(placeholder);
  std::string out;
  out.reserve(html.size());
  size_t at = 0;
  size_t scanned = 0;  // the last "<" or ">" is known up to here
  size_t last_angle = kNone;
  size_t answered_tag = kNone;  // the tag whose answer is cached
  TagAnswer answer;
  for (size_t hit; (hit = lower.find(needle, at)) != kNone;) {
    for (; scanned < hit; ++scanned)
      if (lower[scanned] == '<' || lower[scanned] == '>') last_angle = scanned;
    out.append(html, at, hit - at);
    at = hit + needle.size();
    if (last_angle == kNone || lower[last_angle] != '<') {
      out += html.substr(hit, needle.size());
      continue;
    }
    if (answered_tag != last_angle) {
      answer = AnswerOfTag(html, lower, last_angle);
      answered_tag = last_angle;
    }
    out += answer.keep ? html.substr(hit, needle.size()) : answer.value;
  }
  out.append(html, at, kNone);
  return out;
}

}  // namespace

std::string RestoreOriginalUrls(const std::string& html, const std::string& warn_page_url,
                                const std::string& blank_image_url) {
  return RestoreImageUrls(StripWarnPages(html, warn_page_url), blank_image_url);
}

}  // namespace OmbrelHost
