#include "setup/kitset32/file_list_copy.h"

#include <cstdint>
#include <optional>

#include "base/win_handles.h"
#include "setup/kitset32/file_list.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/install_text.h"

namespace {

struct found_file {
  std::string name;
  uint64_t size;
};

// The files (never directories) of dir matching the pattern.
std::vector<found_file> matching_files(const std::string& dir, const std::string& pattern) {
  std::vector<found_file> found;
  WIN32_FIND_DATAA data;
  FileSearch search(FindFirstFileA(join_dir(dir, pattern).c_str(), &data));
  if (!search.valid()) return found;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      found.push_back({data.cFileName, (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow});
  } while (FindNextFileA(search.get(), &data));
  return found;
}

std::optional<uint64_t> file_size(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

std::string dir_part(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

class list_copier {
 public:
  list_copier(const std::string& source_dir, const std::string& top_dir, install_log& log, install_ui& ui)
      : source_dir_(source_dir), top_(top_dir), current_(top_dir), log_(log), ui_(ui) {}

  std::optional<uint64_t> total(const std::vector<file_list_line>& lines) {
    uint64_t sum = 0;
    for (const file_list_line& line : lines) {
      if (line.kind != list_line_kind::copy) continue;
      if (line.wildcard) {
        for (const found_file& f : matching_files(source_of(line.name), file_part(line.name))) sum += f.size;
      } else if (std::optional<uint64_t> size = file_size(join_dir(source_dir_, line.name))) {
        sum += *size;
      } else {
        missing_ = join_dir(source_dir_, line.name);
        return std::nullopt;
      }
    }
    return sum;
  }
  const std::string& missing() const { return missing_; }

  bool run(const std::vector<file_list_line>& lines) {
    make_dir(top_);
    for (const file_list_line& line : lines) {
      switch (line.kind) {
        case list_line_kind::top_dir: current_ = top_; break;
        case list_line_kind::sub_dir:
          current_ = join_dir(top_, line.name);
          make_dir(current_);
          break;
        case list_line_kind::delete_files:
          for (const found_file& f : matching_files(current_, line.name))
            DeleteFileA(join_dir(current_, f.name).c_str());
          break;
        case list_line_kind::copy:
          if (!(line.wildcard ? copy_pattern(line) : copy_named(line))) return false;
          break;
        case list_line_kind::invalid: break;
      }
    }
    return true;
  }

 private:
  static std::string file_part(const std::string& name) {
    std::size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
  }
  std::string source_of(const std::string& name) const {
    std::string sub = dir_part(name);
    return sub.empty() ? source_dir_ : join_dir(source_dir_, sub);
  }

  bool make_dir(const std::string& dir) {
    return create_directories(dir, [this](const std::string& made) { log_.add('D', made); });
  }

  bool copy_named(const file_list_line& line) {
    std::string target = join_dir(current_, line.target);
    const bool exists = is_file(target);
    if (line.rule == copy_rule::only_existing && !exists) return true;
    if (line.rule == copy_rule::only_absent && exists) return true;
    if (line.rule == copy_rule::new_copy && exists) {
      const std::string new_dir = join_dir(top_, new_copy_dir);
      if (!make_dir(new_dir)) return true;  // nowhere to keep it: the line is skipped
      target = join_dir(new_dir, file_part(line.target));
    }
    return copy_one(join_dir(source_dir_, line.name), line.target, target, line.rule == copy_rule::quiet);
  }

  bool copy_pattern(const file_list_line& line) {
    const std::string pattern = file_part(line.name);
    const bool any_there = !matching_files(current_, pattern).empty();
    if (line.rule == copy_rule::only_existing && !any_there) return true;
    if (line.rule == copy_rule::only_absent && any_there) return true;
    const std::string dir = source_of(line.name);
    for (const found_file& f : matching_files(dir, pattern))
      if (!copy_one(join_dir(dir, f.name), f.name, join_dir(current_, f.name), line.rule == copy_rule::quiet))
        return false;
    return true;
  }

  // False only when the user cancelled.
  bool copy_one(const std::string& source, const std::string& shown, const std::string& target, bool quiet) {
    if (!is_directory(dir_part(target))) make_dir(dir_part(target));
    ui_.show_copy(shown, target);
    copy_result result = copy_file_replacing(source, target, [this](DWORD bytes) { return ui_.advance(bytes); });
    if (result == copy_result::cancelled) return false;
    if (result == copy_result::copied) log_.add('F', target);
    else if (!quiet) ui_.copy_failed(source, target);
    return true;
  }

  std::string source_dir_, top_, current_, missing_;
  install_log& log_;
  install_ui& ui_;
};

}  // namespace

list_copy_outcome copy_file_list(const std::vector<script_line>& lines, const std::string& source_dir,
                                 const std::string& top_dir, install_log& log, install_ui& ui) {
  std::vector<file_list_line> parsed;
  parsed.reserve(lines.size());
  for (const script_line& line : lines) parsed.push_back(parse_file_list_line(line));
  // A line whose path would leave the kit or the installation stops it
  // before anything is copied, as a missing source does.
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (parsed[i].kind == list_line_kind::invalid) {
      ui.missing_source(lines[i].text);
      return list_copy_outcome::stopped;
    }
  }
  list_copier copier(source_dir, top_dir, log, ui);
  std::optional<uint64_t> total = copier.total(parsed);
  if (!total) {
    ui.missing_source(copier.missing());
    return list_copy_outcome::stopped;
  }
  ui.set_total(*total);
  return copier.run(parsed) ? list_copy_outcome::done : list_copy_outcome::cancelled;
}
