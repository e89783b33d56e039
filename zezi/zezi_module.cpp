#include "zezi/zezi_module.h"

#include <algorithm>
#include <cstring>

#include "base/str_tools.h"
#include "zezi/zezi_record.h"
#include "base/ascii_case.h"

ZeziModule& zezi_module() {
  static ZeziModule module;
  return module;
}

namespace {
template <typename Fn>
Fn host_entry(int index) {
  return reinterpret_cast<Fn>(zezi_module().host[index]);
}
}  // namespace

int32_t host_add_ref(const oii_handle& h) { return host_entry<oii_add_ref_fn>(OII_HOST_ADD_REF)(h.low, h.high); }
int32_t host_register_class(const oii_class_desc& desc) {
  return host_entry<oii_register_class_fn>(OII_HOST_REGISTER_CLASS)(&desc);
}
int32_t host_create_object(int32_t class_id, void* instance, oii_handle* out) {
  return host_entry<oii_create_object_fn>(OII_HOST_CREATE_OBJECT)(class_id, instance, out);
}
int32_t host_convert_charset(char* dest, int32_t size, const char* target, const char* source, int32_t length,
                             const char* source_charset) {
  return host_entry<oii_convert_charset_fn>(OII_HOST_CONVERT_CHARSET)(dest, size, target, source, length,
                                                                      source_charset, 0);
}
int32_t host_release_object(const oii_handle& h) {
  return host_entry<oii_release_object_fn>(OII_HOST_RELEASE_OBJECT)(h.low, h.high);
}

void build_class_desc(oii_class_desc& desc, const char* name, const char* type) {
  std::memset(&desc, 0, sizeof desc);
  desc.version = OII_CLASS_VERSION;
  desc.size = sizeof desc;
  // NUL-padded fields; a name of the full width has no terminator.
  std::memcpy(desc.name, name, std::min(std::strlen(name), sizeof desc.name));
  std::memcpy(desc.type, type, std::min(std::strlen(type), sizeof desc.type));
}

int find_name(const char* const* table, const char* name) {
  int i = 0;
  for (; table[i]; ++i)
    if (name && ascii_equal_nocase(table[i], name)) break;
  return i;
}

void fill_prop_info(oii_prop_info* info, const char* name) {
  std::memset(info, 0, sizeof *info);
  str_copy_n(info->name, name, sizeof info->name);
  info->type = OII_PROP_TEXT;
}

int32_t hand_out_record(zezi_record* record, oii_handle* out) {
  if (record->handle.low == 0 && record->handle.high == 0) {
    if (host_create_object(zezi_module().dictionary_class, record, &record->handle) != 1) {
      record->handle = {};
      return OII_E_NOMEM;
    }
    record_hold(record);  // the dictionary object's hold
  } else {
    host_add_ref(record->handle);
  }
  if (out) *out = record->handle;
  return OII_OK;
}

int32_t zezi_initialize(oii_host_table host) {
  ZeziModule& module = zezi_module();
  module.host = host;
  module.provider_class = module.dictionary_class = 0;
  if (!host) return -1;
  oii_class_desc desc;
  provider_class_desc(desc);
  module.provider_class = host_register_class(desc);
  if (module.provider_class < 1) return -1;
  dictionary_class_desc(desc);
  module.dictionary_class = host_register_class(desc);
  return module.dictionary_class >= 1 ? 1 : -1;
}
