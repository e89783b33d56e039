// Dialog placeholders: a control with id 65534 whose text "CC:id spec"
// names the library control that replaces it when the dialog is prepared.
// This is the text's grammar; base/dialog_tools.h does the replacing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int PLACEHOLDER_CONTROL_ID = 65534;  // -2 as a signed 16-bit id
constexpr int PLACEHOLDER_TEXT_MAX = 255;      // characters of the text read
constexpr int PLACEHOLDER_ITEM_MAX = 127;      // characters of one ';' item

struct Placeholder {
  char code[3];           // two upper-case letters or digits
  int32_t id;             // of the control that replaces the placeholder
  std::string_view spec;  // after the first blank, leading white space skipped
};

// False for a text that is not a placeholder: no two upper-case letters
// or digits and ':' at index 2, no decimal id (0..65535) right after it, something
// other than white space after the id, more than 255 characters, or an
// item of the specification longer than 127.
bool parse_placeholder(std::string_view text, Placeholder* out);

// The ';'-separated items of a specification, empty ones left out.
std::vector<std::string_view> placeholder_items(std::string_view spec);

struct HeaderColumnSpec {
  std::string name;
  int32_t width;
  int32_t flags;
};
// "name,width,flags;..." as column header columns; an item without three
// fields is skipped. With dash_empty a name "-" stands for no title.
std::vector<HeaderColumnSpec> parse_header_columns(std::string_view spec, bool dash_empty);
