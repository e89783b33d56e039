#include "zezi/zezi_record.h"

#include <cstdlib>

#include "zezi/hunspell_api.h"

namespace {
// The hold count sits beside the record, outside its fixed layout.
struct RecordBox {
  zezi_record record;
  int32_t holders;
};
RecordBox* box_of(zezi_record* record) { return reinterpret_cast<RecordBox*>(record); }
}  // namespace

zezi_record* record_new() {
  auto* box = static_cast<RecordBox*>(std::calloc(1, sizeof(RecordBox)));
  if (!box) return nullptr;
  box->holders = 1;
  return &box->record;
}

void record_hold(zezi_record* record) { ++box_of(record)->holders; }

void record_free_suggestions(zezi_record* record) {
  if (record->suggestions) hunspell_api().free_list(record->checker, &record->suggestions, record->count);
  record->suggestions = nullptr;
  record->count = 0;
}

void record_drop(zezi_record* record) {
  if (!record || --box_of(record)->holders > 0) return;
  record_free_suggestions(record);
  if (record->checker) hunspell_api().uninitialize(record->checker);
  std::free(record->dictionary_path);
  std::free(record->affix_path);
  std::free(box_of(record));
}
