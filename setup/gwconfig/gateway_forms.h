// What gwconfig's dialogs build and show, without the dialogs: the field
// sizes of a gateway, the header-format choice, the Halvard gateway and the
// tilde substitutions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "setup/kvconfig/gateway_def.h"

// Characters an edit takes for each field: the field less its zero in the
// gateway dialog; the Halvard dialog takes one less for name and queue.
constexpr int gw_name_chars = 15;
constexpr int gw_file_name_format_chars = 15;
constexpr int gw_filter_chars = 13;
constexpr int gw_path_chars = 49;
constexpr int halvard_name_chars = 14;
constexpr int halvard_queue_chars = 48;
constexpr std::size_t halvard_reply_max = 48;

// Combo index: 0 none, 1 "Simple headers", 2 "Halvard-style 'Glue' headers".
int header_format_index(uint32_t flags);
uint32_t header_format_flag(int index);

// A text into a zero-terminated field, cut to `chars` characters.
template <std::size_t N>
void set_field(char (&field)[N], std::string_view text, int chars) {
  std::size_t n = text.size();
  if (n > static_cast<std::size_t>(chars)) n = chars;
  if (n > N - 1) n = N - 1;
  for (std::size_t i = 0; i < N; ++i) field[i] = i < n ? text[i] : '\0';
}

// "\"~O\" <~L~L~N@domain>"; nullopt when it is longer than the field takes.
std::optional<std::string> halvard_reply_format(std::string_view domain);
// Flags 0xAA, "~d~d.101", the name, queue and reply format; nullopt when
// the domain is too long for the reply format.
std::optional<gateway_def> halvard_gateway(std::string_view name, std::string_view queue, std::string_view domain);

// The text a substitution button inserts; 109 and 110 take the name or
// domain asked for. Empty for other buttons.
std::string substitution_text(int button, std::string_view asked = {});
