/*
 * Splits a language file's text into key=value lines and keeps the values in a fixed array, where
 * a key's place in the key list is also its value's place. Apply writes and Get reads through that
 * index, so a change to the list has to keep kKeys in step. Applying a second text replaces only
 * the keys it names; Clear empties them all.
 */
#include "varnhtml/language_file.h"

#include <algorithm>

const std::array<std::string_view, LanguageTexts::kKeys>& LanguageTexts::Keys() {
  static const std::array<std::string_view, kKeys> keys = {
      "msgok",   "msgcancel", "msgsafe",  "uaamsg1",  "uaamsg2",  "uaamsg3",     "rdamsg1", "rdamsg2", "rdamsg3",
      "rdamsg4", "rdamsg5",   "mlamsg1",  "mlamsg2",  "mlamsg3",  "mlamsg4",     "mlamsg5", "mlamsg6", "mlamsg7",
      "mlamsg8", "mlamsg9",   "mlamsg10", "ifamsg1",  "ifamsg2",  "ifamsg3",     "iaamsg1", "iaamsg2", "iaamsg3",
      "iaamsg4", "ictmsg1",   "ictmsg2",  "iftpmsg1", "iftpmsg2", "protorefuse"};
  return keys;
}

namespace {

// An unknown key gives kKeys, one past the last valid index, which both callers test before they
// touch values_.
size_t KeyIndex(std::string_view key) {
  const auto& keys = LanguageTexts::Keys();
  return static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

}  // namespace

void LanguageTexts::Apply(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Without this the blank line of a CR LF file would hold a CR and not end the text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return;
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      const size_t index = KeyIndex(line.substr(0, equals));
      if (index < kKeys) values_[index] = std::string(line.substr(equals + 1));
    }
    start = end + 1;
  }
}

const std::string& LanguageTexts::Get(std::string_view key) const {
  static const std::string empty;
  const size_t index = KeyIndex(key);
  return index < kKeys ? values_[index] : empty;
}

void LanguageTexts::Clear() {
  for (std::string& value : values_) value.clear();
}

std::array<std::string, 4> LanguageFileCandidates(const std::string& home, const std::string& base,
                                                  const std::string& code) {
  // The parts are joined without a separator, so home and base have to end with one.
  return {home + "varnlang." + code, base + "varnlang." + code, home + "varnlang.en", base + "varnlang.en"};
}
