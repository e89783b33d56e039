// Error texts from the system's message tables.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace StrTools {

// The message of code (from module's table too when given), without
// control characters, blanks and dots at its ends; else the thread's COM
// error description. A code without any text gets the text of 0x80000008
// and " (0x%08X)" for a negative code, " (#%d)" for another. 0 and
// 0x80000000 give "".
std::u16string GetSysErrorText(uint32_t code, HMODULE module = nullptr);
// GetSysErrorText (code) + " (0x%08X)" + " @%08X" of the address.
std::u16string GetErrorText(uint32_t code, uint32_t address);

}  // namespace StrTools
