// Command lines built from outside text: each argument is quoted by the
// rules programs split their command line with, so that no text can end
// its argument early and add others.
#pragma once

#include <string>
#include <vector>

namespace Processes {

// arg between double quotes, its quotes and the backslashes before them
// (and before the closing quote) escaped.
std::u16string QuoteArgument(const std::u16string& arg);
// The program in double quotes (a file name holds none), then each
// argument quoted, separated by blanks.
std::u16string BuildCommandLine(const std::u16string& program, const std::vector<std::u16string>& args);

}  // namespace Processes
