// The remote picture cache: pictures fetched for messages, kept in
// "RmtFiles" under the home directory with the MD5 of their absolute URL
// as the key, so the next display needs no download. Entries expire by age
// when the cache is prepared; a used entry gets its date refreshed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class RemoteCache {
 public:
  static constexpr uint32_t kFirstCounter = 1000;

  // Once per process, after the settings are read.
  void Prepare(const std::string& home, bool wantcache, double cache_days);

  // Data file name (no directory) for the URL (cut at its first tab), or empty.
  std::string CacheLookup(std::string_view url);
  // Records a data file just written for the URL; false when caching is off
  // or the URL is known already.
  bool CacheAdd(std::string_view url, const std::string& data_file);
  // Erases every file of the cache directory and empties the index.
  void ClearRemoteCache();

  // The fetchers' next data file: the counter goes up by one, past any name
  // that exists already. Returns the full path.
  std::string NewDataFilePath();

  const std::string& directory() const { return directory_; }  // ends with "\"
  uint32_t counter() const { return counter_; }
  size_t size() const { return index_.size(); }
  int entries_loaded() const { return entries_loaded_; }
  void set_wantcache(bool on) { wantcache_ = on; }
  void Reset();

 private:
  bool wantcache_ = true;
  std::string directory_;
  uint32_t counter_ = kFirstCounter;
  int entries_loaded_ = 0;
  // Key (upper-case hexadecimal) to data file name.
  std::unordered_map<std::string, std::string> index_;
};

// The one cache of the module.
RemoteCache& remote_cache();
