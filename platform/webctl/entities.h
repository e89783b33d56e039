// Named character references for the stand-in's parser.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace webctl::standin {

constexpr std::size_t kMaxEntityName = 8;

struct EntityMatch {
  char32_t code;
  std::size_t length;  // of the name, without "&" and ";"
};

// The longest known name at the start of text (which follows the "&").
std::optional<EntityMatch> MatchEntity(std::u16string_view text);

}  // namespace webctl::standin
