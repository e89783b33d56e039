// Removing an element with its content from a message's text: every
// "<name" ... "</name" pair, in order, through the ">" three places after
// the name in the end tag. Case-sensitive, as the text is written.
#pragma once

#include <string>
#include <string_view>

std::string StripTag(std::string_view name, std::string_view text);
