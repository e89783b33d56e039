// The dictionary class "zt.zezi.hs": one spelling checker for one
// descriptor record. Words pass the interface in UTF-8 and are converted
// by the host when the dictionary's files use another character set.
#include <cstring>

#include "zezi/hunspell_api.h"
#include "base/str_tools.h"
#include "zezi/oii_guard.h"
#include "zezi/zezi_files.h"
#include "zezi/zezi_module.h"
#include "zezi/zezi_record.h"
#include "zezi/word_list_check.h"

namespace {

enum Property { LANG, ID, CHARSET, NAME, SGN };
const char* const kProperties[] = {"lang", "ID", "charset", "name", "sgn", nullptr};
enum Method { LOOKUP, SUGGEST, LOAD, UNLOAD };
const char* const kMethods[] = {"lookup", "suggest", "load", "unload", nullptr};

constexpr int32_t kWordBuffer = 256;

// The word in the dictionary's character set; false when the host cannot
// convert it (or it does not fit).
bool to_dictionary_charset(const zezi_record* record, const char* word, char (&out)[kWordBuffer], const char*& used) {
  if (!record->charset[0]) {
    used = word;
    return true;
  }
  used = out;
  return host_convert_charset(out, kWordBuffer, record->charset, word, static_cast<int32_t>(std::strlen(word)),
                              "UTF-8") == 1;
}

int32_t OII_CALL create(uint32_t, uint32_t, oii_handle*, uint32_t) { return OII_E_NOCREATE; }

// The host destroys the object: its hold on the record ends.
int32_t OII_CALL destroy(uint32_t, uint32_t, void* instance) {
  auto* record = static_cast<zezi_record*>(instance);
  if (!record) return OII_E_NOINSTANCE;
  record->handle = {};
  record_drop(record);
  return OII_OK;
}

int32_t OII_CALL slot3(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  return OII_OK;
}

int32_t OII_CALL get_property(uint32_t, uint32_t, void* instance, const char* name, int32_t index, char* buffer,
                              uint32_t size, uint32_t) {
  auto* record = static_cast<zezi_record*>(instance);
  if (!record) return OII_E_NOINSTANCE;
  switch (find_name(kProperties, name)) {
    case LANG:
    case CHARSET: return OII_OK;
    case ID:
      if (buffer && size) str_copy_n(buffer, record->id, size);
      return OII_OK;
    case NAME:
      if (index != 0) return OII_E_INDEX;
      if (buffer && size) str_copy_n(buffer, record->name, size);
      return OII_OK;
    case SGN: {
      if (!record->suggestions || record->count == 0) return OII_E_NOINSTANCE;
      if (index < 0 || index >= record->count) return OII_E_RANGE;
      const char* suggestion = record->suggestions[index];
      if (!record->charset[0]) {
        if (buffer && size) str_copy_n(buffer, suggestion, size);
        return OII_OK;
      }
      // Anything but success is a failed conversion to the host.
      const int32_t converted = host_convert_charset(buffer, static_cast<int32_t>(size), "UTF-8", suggestion,
                                                     static_cast<int32_t>(std::strlen(suggestion)), record->charset);
      return converted == 1 ? OII_OK : OII_E_CHARSET;
    }
    default: return OII_E_NOPROPERTY;
  }
}

int32_t OII_CALL property_info(uint32_t, uint32_t, void*, const char* name, uint32_t, oii_prop_info* info) {
  const int found = find_name(kProperties, name);
  if (found > NAME) return OII_E_NOPROPERTY;
  if (info) fill_prop_info(info, kProperties[found]);
  return OII_OK;
}

int32_t OII_CALL set_property(uint32_t, uint32_t, void*, const char* name, int32_t, const char*, uint32_t, uint32_t) {
  return find_name(kProperties, name) <= SGN ? OII_E_READONLY : OII_E_NOPROPERTY;
}

int32_t load(zezi_record* record) {
  if (record->checker) return OII_OK;
  // The checker is made even for missing or broken files: check them first.
  if (!record->affix_path || !record->dictionary_path || !file_readable(record->affix_path) ||
      !word_list_usable(record->dictionary_path))
    return OII_E_FAILED;
  record->checker = hunspell_api().initialize(record->affix_path, record->dictionary_path);
  return record->checker ? OII_OK : OII_E_FAILED;
}

int32_t OII_CALL invoke(uint32_t, uint32_t, void* instance, const char* method, const char* argument, uint32_t,
                        uint32_t, uint32_t, uint32_t, uint32_t) {
  auto* record = static_cast<zezi_record*>(instance);
  const int found = find_name(kMethods, method);
  if (found > UNLOAD) return OII_E_NOMETHOD;
  if (!record) return OII_E_NOINSTANCE;
  const char* word = argument ? argument : "";
  char converted[kWordBuffer];
  const char* used = word;
  switch (found) {
    case LOOKUP:
      if (!record->checker) return OII_E_NOTLOADED;
      if (!to_dictionary_charset(record, word, converted, used)) return OII_E_CHARSET;
      return hunspell_api().spell(record->checker, used) == 1 ? 1 : 0;
    case SUGGEST:
      if (!record->checker) return OII_E_NOTLOADED;
      record_free_suggestions(record);
      if (!to_dictionary_charset(record, word, converted, used)) return OII_E_CHARSET;
      record->count = hunspell_api().suggest(record->checker, used, &record->suggestions);
      if (record->count <= 0) {
        record_free_suggestions(record);
        return 0;
      }
      return record->count;
    case LOAD: return load(record);
    default:  // UNLOAD
      if (!record->checker) return OII_E_NOTLOADED;
      record_free_suggestions(record);
      hunspell_api().uninitialize(record->checker);
      record->checker = nullptr;
      return OII_OK;
  }
}

}  // namespace

void dictionary_class_desc(oii_class_desc& desc) {
  build_class_desc(desc, "zt.zezi.hs", "ZEZI");
  desc.slots[OII_SLOT_CREATE] = oii_slot<create>();
  desc.slots[OII_SLOT_DESTROY] = oii_slot<destroy>();
  desc.slots[OII_SLOT_DICTIONARY_3] = oii_slot<slot3>();
  desc.slots[OII_SLOT_GET_PROPERTY] = oii_slot<get_property>();
  desc.slots[OII_SLOT_PROPERTY_INFO] = oii_slot<property_info>();
  desc.slots[OII_SLOT_SET_PROPERTY] = oii_slot<set_property>();
  desc.slots[OII_SLOT_INVOKE] = oii_slot<invoke>();
}
