/*
 * Finds its own module by the address of one of its functions and pins it on the first call.
 */
#include <windows.h>

#include <mutex>

#include "help/module_pin.h"

void kvhelp_pin_module() {
  static std::once_flag once;
  std::call_once(once, [] {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&kvhelp_pin_module), &module);
  });
}
