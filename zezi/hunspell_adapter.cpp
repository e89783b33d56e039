// The default table: a thin adapter over Hunspell's own C interface.
#include <hunspell/hunspell.h>

#include "zezi/hunspell_api.h"

namespace {

void* hunspell_initialize(const char* affix_path, const char* dictionary_path) {
  return Hunspell_create(affix_path, dictionary_path);
}
int hunspell_spell(void* checker, const char* word) { return Hunspell_spell(static_cast<Hunhandle*>(checker), word); }
// The word and list arguments come in the other order than Hunspell's.
int hunspell_suggest(void* checker, const char* word, char*** list) {
  return Hunspell_suggest(static_cast<Hunhandle*>(checker), list, word);
}
void hunspell_free_list(void* checker, char*** list, int count) {
  Hunspell_free_list(static_cast<Hunhandle*>(checker), list, count);
}
void hunspell_uninitialize(void* checker) { Hunspell_destroy(static_cast<Hunhandle*>(checker)); }

const HunspellApi default_api{hunspell_initialize, hunspell_spell, hunspell_suggest, hunspell_free_list,
                              hunspell_uninitialize};

}  // namespace

const HunspellApi& hunspell_default_api() { return default_api; }
