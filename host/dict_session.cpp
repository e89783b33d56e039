/*
 * Runs a dictionary plug-in through one whole session and prints each result. The plug-in's entry
 * point receives the object table of an ObjectHost, through which the provider is then created,
 * its dictionaries are walked and every word is looked up. Results of load, lookup and suggest are
 * only printed; the exit status is 2 without a module or entry point, 1 without a provider or with
 * objects left over, else 0.
 */
#include "host/dict_session.h"

#include <windows.h>

#include <string>

#include "base/win_handles.h"
#include "host/command_line.h"
#include "host/object_host.h"

int run_dict_session(const std::wstring& module_path, const std::string& directory,
                     const std::vector<std::string>& words, FILE* out) {
  LoadedModule module(LoadLibraryW(module_path.c_str()));
  if (!module) {
    std::fprintf(out, "cannot load %s\n", utf8_of(module_path).c_str());
    return 2;
  }
  // The entry point is exported by number, so the ordinal takes the place of a name.
  auto initialize = reinterpret_cast<oii_initialize_fn>(GetProcAddress(module.get(), MAKEINTRESOURCEA(1)));
  if (!initialize) {
    std::fprintf(out, "no entry point at ordinal 1\n");
    return 2;
  }
  int status = 0;
  {
    ObjectHost host;
    const int32_t init = initialize(0, 0, host.table(), 0);
    std::fprintf(out, "initialize %d:", init);
    // Prints at most 30 characters of a class name, even if no terminator comes before that.
    for (const oii_class_desc& c : host.classes) std::fprintf(out, " %.30s", c.name);
    std::fprintf(out, "\n");
    oii_handle provider{};
    // The provider is asked for only after initialize returned 1.
    if (init != 1 || host.create("zt.zezi.pv", &provider) != 1) {
      std::fprintf(out, "no provider\n");
      return 1;
    }
    std::fprintf(out, "init %d\n", host.invoke(provider, "init", directory.c_str()));
    oii_handle dictionary{};
    int32_t cursor = 0;
    for (int32_t r = host.first_child(provider, &dictionary, &cursor); r == OII_OK;
         r = host.next_child(provider, &dictionary, &cursor)) {
      std::string id, name;
      host.get_property(dictionary, "ID", 0, id);
      host.get_property(dictionary, "name", 0, name);
      std::fprintf(out, "dictionary %s \"%s\" load %d\n", id.c_str(), name.c_str(),
                   host.invoke(dictionary, "load", ""));
      for (const std::string& word : words) {
        std::fprintf(out, "  lookup %s = %d\n", word.c_str(), host.invoke(dictionary, "lookup", word.c_str()));
        // suggest returns how many suggestions there are, and each is then read back as "sgn" with
        // its index. A count of 0 or less prints none.
        const int32_t count = host.invoke(dictionary, "suggest", word.c_str());
        std::fprintf(out, "  suggest %s = %d:", word.c_str(), count);
        for (int32_t k = 0; k < count; ++k) {
          std::string suggestion;
          host.get_property(dictionary, "sgn", k, suggestion);
          std::fprintf(out, " %s", suggestion.c_str());
        }
        std::fprintf(out, "\n");
      }
      host.invoke(dictionary, "unload", "");
      host.release(dictionary);
    }
    host.release(provider);
    // Counted only after the dictionaries and the provider are released, so whatever is still
    // alive was left by the session.
    if (host.live_objects() != 0) {
      std::fprintf(out, "objects left behind: %u\n", static_cast<unsigned>(host.live_objects()));
      status = 1;
    }
  }
  return status;  // the host's objects are gone before the module is let go
}
