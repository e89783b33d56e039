// The interface texts of the link warnings and dialogs, read from a
// "varnlang.<code>" file: key=value lines of 8-bit text.
#pragma once

#include <array>
#include <string>
#include <string_view>

class LanguageTexts {
 public:
  // Applies a file's text: the key is the text before the first "=", the
  // value the rest as it stands; unknown keys (case counts) and lines
  // without "=" are skipped, a later line wins, an empty line ends it.
  void Apply(std::string_view text);
  // The value of a known key; empty when unset or unknown.
  const std::string& Get(std::string_view key) const;
  void Clear();

  static constexpr size_t kKeys = 33;
  static const std::array<std::string_view, kKeys>& Keys();

 private:
  std::array<std::string, kKeys> values_;
};

// The language file's candidates in search order: home and base with the
// code, then home and base with "en".
std::array<std::string, 4> LanguageFileCandidates(const std::string& home, const std::string& base,
                                                  const std::string& code);
