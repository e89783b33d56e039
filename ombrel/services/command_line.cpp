#include "ombrel/services/command_line.h"

namespace Processes {

std::u16string QuoteArgument(const std::u16string& arg) {
  std::u16string out(1, u'"');
  size_t backslashes = 0;
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    if (c == u'"') {
      out.append(backslashes * 2 + 1, u'\\');
    } else {
      out.append(backslashes, u'\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, u'\\');
  out += u'"';
  return out;
}

std::u16string BuildCommandLine(const std::u16string& program, const std::vector<std::u16string>& args) {
  // The program name is split without escapes, up to the next quote: one
  // in the name could only be an attack, so it goes.
  std::u16string name;
  for (char16_t c : program)
    if (c != u'"') name += c;
  std::u16string out = u"\"" + name + u"\"";
  for (const auto& arg : args) out += u" " + QuoteArgument(arg);
  return out;
}

}  // namespace Processes
