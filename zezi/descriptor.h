// Dictionary descriptors (*.V5ZEZI): "key: value" lines naming a word
// list, an affix file, a display name, a character set and flags. The last
// occurrence of a key counts.
#pragma once

#include <cstdint>
#include <string>

struct DescriptorValues {
  std::string zezi_file;
  std::string aff_file;
  std::string name;
  std::string charset;  // "UTF-8" in any case is stored as empty
  int32_t flags = 0;
};

// Applies one line; lines without ":" and other keys change nothing.
void read_descriptor_line(const char* line, DescriptorValues& values);

// The id of a dictionary file value: its file-name part, cut to 41
// characters and then at its last ".".
std::string descriptor_id(const std::string& zezi_file);
