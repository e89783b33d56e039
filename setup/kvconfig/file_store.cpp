/*
 * Reads whole files into memory and replaces files by way of a temporary one beside them. A save
 * writes and closes the temporary file first and only then moves it over the target, so a failure
 * while writing never touches the old contents. Each step hands back error text, and "" lets the
 * next step run.
 */
#include "setup/kvconfig/file_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

#ifdef _WIN32
constexpr char path_separator = '\\';
#else
constexpr char path_separator = '/';
#endif

std::string describe_errno(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string join_path(const std::string& dir, const char* name) {
  std::string path = dir;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += path_separator;
  return path + name;
}

file_image read_file_image(const std::string& path) {
  file_image image;
  // Cleared so that a stale ENOENT cannot make a failed open look like an absent file.
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    image.exists = errno != ENOENT;
    if (image.exists) image.error = describe_errno("cannot open", path);
    return image;
  }
  image.exists = true;
  uint8_t chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) image.data.insert(image.data.end(), chunk, chunk + got);
  // fread returns 0 both at the end and on an error; ferror tells them apart.
  image.readable = !std::ferror(f);
  if (!image.readable) image.error = describe_errno("cannot read", path);
  std::fclose(f);
  return image;
}

std::string temp_path_for(const std::string& path) { return path + ".tmp"; }

std::string write_whole_file(const std::string& path, const byte_buffer& data) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return describe_errno("cannot create", path);
  bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
  std::string error = written ? "" : describe_errno("cannot write", path);
  // Closed even after a failed write, but the first error is the one kept.
  if (std::fclose(f) != 0 && written) error = describe_errno("cannot write", path);
  return error;
}

std::string write_file_replacing(const std::string& path, const byte_buffer& data) {
  const std::string temp = temp_path_for(path);
  std::string error = write_whole_file(temp, data);
  if (error.empty()) error = move_file_replacing(temp, path);
  if (!error.empty()) delete_file(temp);
  return error;
}
