// The provider class "zt.zezi.pv": scans a directory for descriptors and
// hands out one dictionary object per dictionary found.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "zezi/descriptor.h"
#include "base/path_tools.h"
#include "base/str_tools.h"
#include "zezi/oii_guard.h"
#include "zezi/zezi_files.h"
#include "zezi/zezi_module.h"
#include "zezi/zezi_record.h"

namespace {

constexpr size_t kPathMax = 260;  // the host's paths are Windows paths

const char* const kProperties[] = {"path", nullptr};
const char* const kMethods[] = {"init", nullptr};
constexpr size_t kLineLimit = 1024;

// Item table of record pointers: slot type 1, so records never move.
item_table* new_record_table() { return item_table_create(ITEM_TABLE_UNLOCKED_GET, 4, 0, 0, 0, 0, nullptr); }

zezi_record* record_at(item_table* table, int32_t i) {
  return reinterpret_cast<zezi_record*>(item_table_get(table, i));
}

// A descriptor path value: used unchanged when it holds a drive or a
// separator, else joined to the provider's path; kept only for a file.
char* resolve_path(const zezi_provider* provider, const std::string& value) {
  if (value.empty()) return nullptr;
  char joined[kPathMax];
  if (value.find_first_of(":\\/") != std::string::npos) str_copy_n(joined, value.c_str(), sizeof joined);
  else path_join_n(joined, sizeof joined, provider->path, value.c_str());
  if (!path_is_file(joined)) return nullptr;
  const size_t size = std::strlen(joined) + 1;
  auto* copy = static_cast<char*>(std::malloc(size));  // freed with the record, by free()
  if (copy) std::memcpy(copy, joined, size);
  return copy;
}

void read_descriptor(zezi_provider* provider, const char* file) {
  struct Closer {
    void operator()(FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<FILE, Closer> f(std::fopen(file, "rt"));  // closed also when a line throws
  if (!f) return;
  DescriptorValues values;
  char line[kLineLimit];
  while (std::fgets(line, sizeof line, f.get())) read_descriptor_line(line, values);
  f.reset();

  // What can throw comes before the record's own allocations.
  const std::string id = descriptor_id(values.zezi_file);
  char* dictionary = resolve_path(provider, values.zezi_file);
  char* affix = resolve_path(provider, values.aff_file);
  zezi_record* record = dictionary && affix ? record_new() : nullptr;
  if (!record) {
    std::free(dictionary);
    std::free(affix);
    return;
  }
  str_copy_n(record->name, values.name.c_str(), sizeof record->name);
  record->flags = values.flags;
  record->dictionary_path = dictionary;
  record->affix_path = affix;
  str_copy_n(record->id, id.c_str(), sizeof record->id);
  str_copy_n(record->charset, values.charset.c_str(), sizeof record->charset);
  if (item_table_append(provider->records, reinterpret_cast<item_word>(record)) < 0) record_drop(record);
}

int32_t scan(zezi_provider* provider) {
  if (!provider) return OII_E_NOINSTANCE;
  if (!provider->path[0]) return OII_E_NOPATH;
  if (!provider->records && !(provider->records = new_record_table())) return OII_E_NOMEM;
  for (const std::string& name : descriptor_files(provider->path)) {
    char file[kPathMax];
    path_join_n(file, sizeof file, provider->path, name.c_str());
    read_descriptor(provider, file);
  }
  return OII_OK;
}

int32_t OII_CALL create(uint32_t, uint32_t, oii_handle* out, uint32_t) {
  auto* provider = static_cast<zezi_provider*>(zalloc(sizeof(zezi_provider)));
  if (!provider) return OII_E_NOMEM;
  const int32_t result = host_create_object(zezi_module().provider_class, provider, out);
  if (result != 1) std::free(provider);
  return result;
}

int32_t OII_CALL destroy(uint32_t, uint32_t, void* instance) {
  auto* provider = static_cast<zezi_provider*>(instance);
  if (!provider) return OII_E_NOINSTANCE;
  if (provider->records) {
    const int32_t count = item_table_count(provider->records);
    for (int32_t i = 0; i < count; ++i) {
      zezi_record* record = record_at(provider->records, i);
      if (record->handle.low || record->handle.high) host_release_object(record->handle);
      record_drop(record);  // the provider's hold
    }
    item_table_destroy(provider->records);
  }
  std::free(provider);
  return OII_OK;
}

int32_t OII_CALL get_property(uint32_t, uint32_t, void* instance, const char* name, int32_t index, char* buffer,
                              uint32_t size, uint32_t) {
  auto* provider = static_cast<zezi_provider*>(instance);
  if (!provider) return OII_E_NOINSTANCE;
  if (find_name(kProperties, name) != 0) return OII_E_NOPROPERTY;
  if (index != 0) return OII_E_INDEX;
  if (buffer && size) str_copy_n(buffer, provider->path, size);
  return OII_OK;
}

int32_t OII_CALL property_info(uint32_t, uint32_t, void*, const char* name, uint32_t, oii_prop_info* info) {
  if (find_name(kProperties, name) != 0) return OII_E_NOPROPERTY;
  if (info) fill_prop_info(info, kProperties[0]);
  return OII_OK;
}

int32_t OII_CALL set_property(uint32_t, uint32_t, void* instance, const char* name, int32_t index, const char* value,
                              uint32_t, uint32_t) {
  auto* provider = static_cast<zezi_provider*>(instance);
  if (!provider) return OII_E_NOINSTANCE;
  if (find_name(kProperties, name) != 0) return OII_E_NOPROPERTY;
  if (index != 0) return OII_E_INDEX;
  str_copy_n(provider->path, value ? value : "", sizeof provider->path);
  return OII_OK;
}

int32_t OII_CALL invoke(uint32_t, uint32_t, void* instance, const char* method, const char* argument, uint32_t size,
                        uint32_t, uint32_t, uint32_t, uint32_t) {
  auto* provider = static_cast<zezi_provider*>(instance);
  if (find_name(kMethods, method) != 0) return OII_E_NOMETHOD;
  if (provider && size != 0) str_copy_n(provider->path, argument ? argument : "", sizeof provider->path);
  return scan(provider);
}

int32_t hand_out(zezi_provider* provider, int32_t position, oii_handle* out) {
  zezi_record* record = record_at(provider->records, position);
  return record ? hand_out_record(record, out) : OII_E_RANGE;
}

int32_t OII_CALL first_child(uint32_t, uint32_t, void* instance, oii_handle* out, int32_t* cursor) {
  auto* provider = static_cast<zezi_provider*>(instance);
  if (!provider) return OII_E_NOINSTANCE;
  if (!provider->records) return OII_E_NOPATH;
  if (item_table_count(provider->records) == 0) return OII_E_RANGE;
  const int32_t result = hand_out(provider, 0, out);
  if (result == OII_OK && cursor) *cursor = 0;
  return result;
}

int32_t OII_CALL next_child(uint32_t, uint32_t, void* instance, oii_handle* out, int32_t* cursor) {
  auto* provider = static_cast<zezi_provider*>(instance);
  if (!provider) return OII_E_NOINSTANCE;
  if (!provider->records) return OII_E_NOPATH;
  if (!cursor) return OII_E_RANGE;
  ++*cursor;
  if (*cursor < 0 || *cursor >= item_table_count(provider->records)) return OII_E_RANGE;
  return hand_out(provider, *cursor, out);
}

int32_t OII_CALL ok_two(uint32_t, uint32_t, uint32_t, uint32_t) { return OII_OK; }
int32_t OII_CALL ok_three(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return OII_OK; }
int32_t OII_CALL ok_five(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return OII_OK; }
int32_t OII_CALL readonly_three(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return OII_E_READONLY; }
int32_t OII_CALL readonly_five(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  return OII_E_READONLY;
}

}  // namespace

void provider_class_desc(oii_class_desc& desc) {
  build_class_desc(desc, "zt.zezi.pv", "ZEZI.PV");
  desc.slots[OII_SLOT_CREATE] = oii_slot<create>();
  desc.slots[OII_SLOT_DESTROY] = oii_slot<destroy>();
  desc.slots[OII_SLOT_GET_PROPERTY] = oii_slot<get_property>();
  desc.slots[OII_SLOT_PROPERTY_INFO] = oii_slot<property_info>();
  desc.slots[OII_SLOT_SET_PROPERTY] = oii_slot<set_property>();
  desc.slots[OII_SLOT_INVOKE] = oii_slot<invoke>();
  desc.slots[OII_SLOT_FIRST_CHILD] = oii_slot<first_child>();
  desc.slots[OII_SLOT_NEXT_CHILD] = oii_slot<next_child>();
  desc.slots[OII_SLOT_PROVIDER_16] = oii_slot<ok_two>();
  desc.slots[OII_SLOT_PROVIDER_17] = oii_slot<ok_five>();
  desc.slots[OII_SLOT_PROVIDER_18] = oii_slot<ok_three>();
  desc.slots[OII_SLOT_PROVIDER_19] = oii_slot<ok_two>();
  desc.slots[OII_SLOT_PROVIDER_25] = oii_slot<readonly_three>();
  desc.slots[OII_SLOT_PROVIDER_26] = oii_slot<readonly_five>();
  desc.slots[OII_SLOT_PROVIDER_27] = oii_slot<ok_five>();
}
