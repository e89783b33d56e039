#include "varnhtml/remote_cache.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "base/ascii_case.h"
#include "base/win_handles.h"
#include "varnhtml/cache_index.h"
#include "varnhtml/md5_key.h"
#include "varnhtml/text_lines.h"
#include "varnhtml/varn_log.h"

namespace {

void log(const std::string& text) { varn_log().LogMessage(text); }

uint64_t as_u64(FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

FILETIME now_filetime() {
  FILETIME t;
  GetSystemTimeAsFileTime(&t);
  return t;
}

// Local calendar day of a file time.
uint64_t local_day(FILETIME t) {
  FILETIME local;
  FileTimeToLocalFileTime(&t, &local);
  return as_u64(local) / (10000000ull * 86400ull);
}

// Sets a file's last-write time to now when it is from an earlier day.
bool refresh_date(const std::string& path) {
  KernelHandle f(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES | GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return false;
  FILETIME written;
  const FILETIME now = now_filetime();
  if (GetFileTime(f.get(), nullptr, nullptr, &written) && local_day(written) < local_day(now))
    return SetFileTime(f.get(), nullptr, nullptr, &now) != 0;
  return false;
}

bool write_file(const std::string& path, const std::string& bytes) {
  KernelHandle f(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  f.reset();  // closed before a failed file is deleted
  if (!ok) DeleteFileA(path.c_str());
  return ok;
}

// Names of the plain files in a directory (given with its separator).
std::vector<std::string> files_in(const std::string& directory) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  FileSearch search(FindFirstFileA((directory + "*").c_str(), &found));
  if (!search.valid()) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileA(search.get(), &found));
  return names;
}

std::string key_of(std::string_view url) {
  const size_t tab = url.find('\t');
  return Md5Hex(url.substr(0, tab));
}

}  // namespace

RemoteCache& remote_cache() {
  static RemoteCache cache;
  return cache;
}

void RemoteCache::Reset() {
  index_.clear();
  directory_.clear();
  counter_ = kFirstCounter;
  entries_loaded_ = 0;
  wantcache_ = true;
}

void RemoteCache::Prepare(const std::string& home, bool wantcache, double cache_days) {
  wantcache_ = wantcache;
  directory_ = home + "RmtFiles\\";
  const std::string folder = home + "RmtFiles";
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CreateDirectoryA(folder.c_str(), nullptr);
    log("5RemoteFiles directory: " + directory_);
    return;
  }
  log("7Preparing cache in: " + directory_);
  // In floating point: a negative or a very large cache-days value has no
  // 64-bit tick count.
  const double oldest = static_cast<double>(as_u64(now_filetime())) - cache_days * 86400.0 * 10000000.0;

  const std::vector<std::string> names = files_in(directory_);
  for (const std::string& name : names) {
    const std::string path = directory_ + name;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) continue;
    if (static_cast<double>(as_u64(data.ftLastWriteTime)) < oldest) {
      log("7Erasing: " + path);
      DeleteFileA(path.c_str());
    } else if (name.find(".cac") != std::string::npos) {
      std::string text;
      read_file_bytes(path, text);
      const CacheIndexLine line = ParseCacheIndex(text);
      ++entries_loaded_;
      if (!line.key.empty()) index_[upper_copy(line.key)] = line.data_file;
    }
    uint32_t number = 0;
    if (CacheFileNumber(name, number) && number > counter_) counter_ = number;
  }
  if (wantcache_)
    log("4Remote cache ready, " + std::to_string(entries_loaded_) +
        " entries, Cache-days: " + std::to_string(cache_days));
  else log("4Remote cache empty");
}

std::string RemoteCache::CacheLookup(std::string_view url) {
  if (!wantcache_ || index_.empty() || url.empty()) return {};
  const std::string key = key_of(url);
  log("7CC: Url lookup: " + key);
  const auto entry = index_.find(key);
  if (entry == index_.end()) {
    log("5CC: Not known");
    return {};
  }
  const std::string name = entry->second;
  if (!file_exists(directory_ + name)) {
    index_.erase(entry);
    return {};
  }
  log("7CC: Local filename: " + name);
  if (refresh_date(directory_ + name)) log("7CC: Filedate updated: " + name);
  const size_t tmp = name.find(".tmp");
  if (tmp != std::string::npos) {
    std::string index_name = name;
    index_name.replace(tmp, 4, ".cac");
    refresh_date(directory_ + index_name);
  }
  return name;
}

bool RemoteCache::CacheAdd(std::string_view url, const std::string& data_file) {
  if (!wantcache_) return false;
  const std::string key = key_of(url);
  if (key.empty()) return false;
  if (index_.count(key)) {
    log("5CA:  Already in cache");
    return false;
  }
  const std::string name(FileNamePart(data_file));
  index_[key] = name;
  // The index file carries the data file's own number, so entries never
  // share an index file.
  uint32_t number = counter_;
  CacheFileNumber(name, number);
  if (write_file(directory_ + CacheIndexFileName(number), FormatCacheIndex(key, name)))
    log("7CA: Url and Fname added ok");
  return true;
}

void RemoteCache::ClearRemoteCache() {
  // Before the cache is prepared there is no directory: an empty one would
  // name the current folder.
  if (directory_.empty()) return;
  const std::vector<std::string> names = files_in(directory_);
  for (const std::string& name : names) {
    log("5CC Erasing: " + directory_ + name);
    DeleteFileA((directory_ + name).c_str());
  }
  index_.clear();
  log("5Cache cleared");
}

std::string RemoteCache::NewDataFilePath() {
  // Never write over an existing file, whatever its number's width.
  do {
    ++counter_;
  } while (file_exists(directory_ + CacheDataFileName(counter_)) ||
           file_exists(directory_ + CacheIndexFileName(counter_)));
  return directory_ + CacheDataFileName(counter_);
}
