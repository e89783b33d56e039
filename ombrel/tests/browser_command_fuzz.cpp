// Any URL handed to a browser arrives as exactly one argument after the
// entry's own, and splitting any command line never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/browser_command.h"
#include "ombrel/tests/argv_split.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::u16string text;
  for (size_t i = 1; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  bool file = data[0] & 1;
  if (SplitArgv(Ombrel::LaunchParameters(u"-a ", text, file)).size() != 2) std::abort();
  Ombrel::TBrowserCommand command = Ombrel::SplitBrowserCommand(text);
  if (command.Program.size() + command.Arguments.size() > text.size() + 1) std::abort();
  std::u16string icon;
  int32_t index;
  Ombrel::SplitIconSpec(text, icon, index);
  return 0;
}
