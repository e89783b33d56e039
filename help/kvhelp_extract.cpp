// Records copied into temporary files: the cache and the object files.
#include <cstdlib>
#include <cstring>

#include "help/kvhelp_model_internal.h"
#include "help/kvhelp_temp.h"
#include "base/path_tools.h"
#include "help/recfile_io.h"
#include "base/str_tools.h"

namespace {

// The cache matches names without case on their first 511 characters,
// as far as compare_nocase_n looks.
constexpr int NAME_COMPARE = 511;

char* copy_text(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

void free_item(kvhelp_cache_item& item) {
  std::free(item.name);
  std::free(item.path);
}

bool item_matches(const kvhelp_cache_item& item, uint32_t type, uint32_t id, const char* name) {
  if (item.type != int32_t(type) || item.id != int32_t(id)) return false;
  return !(item.name && name) || compare_nocase_n(item.name, name, NAME_COMPARE) == 0;
}

}  // namespace

bool kvhelp_extract_record(kvhelp_context* c, uint32_t type, uint32_t id, const char* name, const char* extension,
                           std::string* path) {
  for (size_t i = 0; i < c->cache.size(); ++i) {
    if (!item_matches(c->cache[i], type, id, name)) continue;
    if (rf_current().exists(c->cache[i].path)) {
      *path = c->cache[i].path;
      return true;
    }
    // Its file was removed behind our back: extract the record again.
    free_item(c->cache[i]);
    c->cache.erase(c->cache.begin() + long(i));
    break;
  }
  std::string target;
  if (!kvhelp_unique_temp_path(extension, &target)) return false;
  if (recfile_extract(c->file, type, id, target.c_str()) != RECFILE_OK) return false;
  kvhelp_cache_item item = {int32_t(type), int32_t(id), copy_text(name), copy_text(target.c_str())};
  if (!item.path || (name && !item.name)) {
    free_item(item);
    rf_current().remove(target.c_str());
    return false;
  }
  c->cache.push_back(item);
  *path = target;
  return true;
}

bool kvhelp_page_file(kvhelp_context* c, int32_t page, std::string* path) {
  return kvhelp_extract_record(c, KVHELP_REC_HTML_PAGE, uint32_t(page), nullptr, ".htm", path);
}

bool kvhelp_picture_file(kvhelp_context* c, const char* name, std::string* path) {
  int32_t id;
  if (!c->has_file_table || !name || !*name || !c->files.number_of(name, &id)) return false;
  return kvhelp_extract_record(c, KVHELP_REC_FILE, uint32_t(id), name, file_extension(name), path);
}

// The number comes from a page of the help file: only digits are taken,
// and the object goes to a fresh file of this context's own (cached like
// any extracted record), so that the text cannot lead outside the
// temporary directory and no other context's or earlier run's file of
// the same number is ever served or deleted.
bool kvhelp_object_file(kvhelp_context* c, const char* number, std::string* path) {
  size_t n = number ? std::strlen(number) : 0;
  if (n == 0 || n > 10 || std::strspn(number, "0123456789") != n) return false;
  unsigned long long id = std::strtoull(number, nullptr, 10);
  if (id > 0xFFFFFFFFull) return false;
  return kvhelp_extract_record(c, KVHELP_REC_OBJECT, uint32_t(id), nullptr, "", path);
}

void kvhelp_delete_temp_files(kvhelp_context* c) {
  for (kvhelp_cache_item& item : c->cache) {
    rf_current().remove(item.path);
    free_item(item);
  }
  c->cache.clear();
}
