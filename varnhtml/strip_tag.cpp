#include "varnhtml/strip_tag.h"

#include <algorithm>

#include "varnhtml/varn_log.h"

namespace {

void log(const std::string& text) { varn_log().LogMessage(text); }

// 1-based position of sub in text, 0 when absent.
size_t pos_of(std::string_view sub, std::string_view text) {
  const size_t at = text.find(sub);
  return at == std::string_view::npos ? 0 : at + 1;
}

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Each round removes the first open tag up to the first end tag after it and
// searches the joined text again. Searching again from the start would cost
// the text's length per pair, so the text is copied once and every match is
// seen as it ends: the first match to end is also the first to start, and
// after a removal only the characters still to come can complete one. A
// match can only end with the last character of a tag, so the text between
// two of those is copied in one piece.
std::string StripTag(std::string_view name, std::string_view text) {
  const std::string open = "<" + std::string(name);
  const std::string close = "</" + std::string(name);
  log("7Striptag pair " + std::to_string(pos_of(open, text)) + " " + std::to_string(pos_of(close, text)));

  const char ends[] = {open.back(), close.back(), 0};
  std::string out;
  out.reserve(text.size());
  size_t open_at = std::string::npos;  // start of the pending open tag in out
  size_t i = 0;
  while (i < text.size()) {
    const size_t last = text.find_first_of(std::string_view(ends, 2), i);
    if (last == std::string_view::npos) break;
    out.append(text.substr(i, last + 1 - i));
    i = last + 1;
    if (ends_with(out, close)) {
      const size_t close_at = out.size() - close.size();
      // An end tag that does not come after an open tag: done.
      if (open_at == std::string::npos || open_at >= close_at) break;
      log("7Striptag found: " + std::to_string(open_at + 1) + " " + open);
      log("7Striptag found: " + std::to_string(close_at + 1) + " " + close);
      log("7Striptag deleted tag: " + open);
      // One more character, normally the end tag's ">".
      if (i < text.size()) ++i;
      out.resize(open_at);
      open_at = std::string::npos;
    } else if (open_at == std::string::npos && ends_with(out, open)) {
      open_at = out.size() - open.size();
    }
  }
  out.append(text.substr(i));
  return out;
}
