// The four message and attachment size limits the host applies, as the
// registry stores them: signed 64-bit decimal text, 0 for no limit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int limit_count = 4;

struct limit_def {
  const char* value_name;
  int edit_id;  // its edit in the LIMITS dialog
};

inline constexpr limit_def limit_defs[limit_count] = {
    {"MsgSizeSoftLimit", 101},
    {"MsgSizeHardLimit", 102},
    {"AttmtSizeSoftLimit", 103},
    {"AttmtSizeHardLimit", 104},
};

using limit_values = std::array<int64_t, limit_count>;

// What a user may type: a non-negative decimal integer that fits 64 bits,
// blanks around it allowed. Anything else is refused, never read as 0 or
// as its leading digits.
std::optional<int64_t> parse_limit_input(std::string_view text);

// A stored value: leading blanks, an optional minus, decimal digits.
std::optional<int64_t> parse_stored_limit(std::string_view text);

std::string format_limit(int64_t value);
