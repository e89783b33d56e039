// A command line split into arguments by the rules Windows programs use
// (backslashes before a quote escape it; blanks outside quotes separate).
#pragma once

#include <string>
#include <vector>

inline std::vector<std::u16string> SplitArgv(const std::u16string& line) {
  std::vector<std::u16string> args;
  size_t i = 0, n = line.size();
  for (;;) {
    while (i < n && (line[i] == u' ' || line[i] == u'\t')) ++i;
    if (i == n) return args;
    std::u16string arg;
    bool quoted = false;
    while (i < n && (quoted || (line[i] != u' ' && line[i] != u'\t'))) {
      size_t slashes = 0;
      while (i < n && line[i] == u'\\') ++slashes, ++i;
      if (i < n && line[i] == u'"') {
        arg.append(slashes / 2, u'\\');
        if (slashes % 2) {
          arg += u'"';
        } else if (quoted && i + 1 < n && line[i + 1] == u'"') {
          arg += u'"';
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(slashes, u'\\');
        if (i < n && (quoted || (line[i] != u' ' && line[i] != u'\t'))) arg += line[i++];
      }
    }
    args.push_back(arg);
  }
}
