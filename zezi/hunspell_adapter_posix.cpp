// The native build has no Hunspell: its default table opens no checker, so
// a dictionary there loads only through a table a test puts in place.
#include "zezi/hunspell_api.h"

namespace {

void* no_initialize(const char*, const char*) { return nullptr; }
int no_spell(void*, const char*) { return 0; }
int no_suggest(void*, const char*, char*** list) {
  *list = nullptr;
  return 0;
}
void no_free_list(void*, char*** list, int) { *list = nullptr; }
void no_uninitialize(void*) {}

const HunspellApi default_api{no_initialize, no_spell, no_suggest, no_free_list, no_uninitialize};

}  // namespace

const HunspellApi& hunspell_default_api() { return default_api; }
