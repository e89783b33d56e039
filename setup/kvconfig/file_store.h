// Whole-file reads and replacing writes for the configuration files.
// A write goes to a temporary file beside the target, which replaces the
// target only when it is complete; errors come back as text to show.
#pragma once

#include <string>

#include "setup/kvconfig/config_codec.h"

std::string join_path(const std::string& dir, const char* name);

struct file_image {
  bool exists = false;    // false: there is no such file
  bool readable = false;  // false with exists: it is there but could not be read
  byte_buffer data;
  std::string error;
};
file_image read_file_image(const std::string& path);

// The temporary file a replacing write of path goes through.
std::string temp_path_for(const std::string& path);
// Creates or truncates; "" on success, else what went wrong.
std::string write_whole_file(const std::string& path, const byte_buffer& data);
// Through the temporary file; the target is untouched on failure.
std::string write_file_replacing(const std::string& path, const byte_buffer& data);

// Platform parts: rename over an existing file, and delete (absent is fine).
std::string move_file_replacing(const std::string& from, const std::string& to);
std::string delete_file(const std::string& path);
