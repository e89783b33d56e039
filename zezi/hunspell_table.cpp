// The table in use: the default adapter unless a test has put another one
// in its place.
#include "zezi/hunspell_api.h"

namespace {
const HunspellApi* current_api = nullptr;
}  // namespace

const HunspellApi& hunspell_api() { return current_api ? *current_api : hunspell_default_api(); }
void set_hunspell_api(const HunspellApi* api) { current_api = api; }
