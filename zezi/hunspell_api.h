// The spelling checker's five entry points as the dictionary class calls
// them (C calling convention). The default table is a thin adapter over
// Hunspell's own C interface, linked into the plug-in; tests put another
// table in its place.
#pragma once

struct HunspellApi {
  void* (*initialize)(const char* affix_path, const char* dictionary_path);
  int (*spell)(void* checker, const char* word);
  int (*suggest)(void* checker, const char* word, char*** list);
  void (*free_list)(void* checker, char*** list, int count);
  void (*uninitialize)(void* checker);
};

const HunspellApi& hunspell_default_api();
// The table in use; set_hunspell_api(nullptr) restores the default.
const HunspellApi& hunspell_api();
void set_hunspell_api(const HunspellApi* api);
