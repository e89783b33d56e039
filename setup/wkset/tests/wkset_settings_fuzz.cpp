// WKSET.DAT over any text: the settings and what is built from them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "setup/wkset/wkset_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  wkset_settings settings = read_wkset_settings(setup_script(text), "C:\\WK");
  if (!is_language_code(settings.language)) __builtin_trap();
  std::string_view user = text.substr(0, text.find('\n'));
  if (is_valid_user_name(user))
    for (const std::string& item : wkset_group_items(settings, user))
      // The path's own pair of quotes and no other: nothing ends it early.
      if (std::count(item.begin(), item.end(), '"') != 2) __builtin_trap();
  return 0;
}
