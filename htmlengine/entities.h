// Named character references: the HTML 4.01 set plus "apos".
#pragma once

#include <cstdint>
#include <string_view>

#include "htmlengine/string_lists.h"

namespace htmlengine {

struct TEntity {
  const char* name;
  uint16_t code;
};

// The engine-wide sorted list, built on first use.
const TCaseSensitiveStringList<uint16_t>& EntityList();
// The character of a reference name; false when there is none.
bool FindEntity(std::string_view name, uint16_t& code);

}  // namespace htmlengine
