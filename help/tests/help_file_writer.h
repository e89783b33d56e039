// Writes .KHC help files for tests through the record library's own write
// side, from a text description, one directive per line:
//   file <B> <N>                   block size and blocks per page (512 8)
//   header <flags>|<title>|<start topic>|<placement>|<large placement>
//   record <type> <id> <text>      \n \t \r \\ \" and \xHH escapes
//   fill <type> <id> <count> <hex> a record of count copies of one byte
// Lines starting with "#" and empty lines are ignored.
#pragma once

#include <string>

// The 300-byte header record.
std::string help_header_bytes(uint32_t flags, const std::string& title, const std::string& start_topic,
                              const std::string& placement, const std::string& large_placement);

// False when the description is malformed or the library refuses a step.
bool write_help_file(const std::string& path, const std::string& description);
