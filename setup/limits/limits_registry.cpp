/*
 * Merges the limits of the hives into one set when reading, and writes the whole set to each hive
 * when saving.
 */
#include "setup/limits/limits_registry.h"

#include "base/win_handles.h"

void read_limits(const limit_hives& hives, limit_values& values) {
  for (HKEY root : hives.roots) {
    RegistryKey key(open_registry_key(root, hives.key));
    if (!key) continue;
    for (int i = 0; i < limit_count; ++i) {
      std::optional<std::string> text = read_registry_text(key.get(), limit_defs[i].value_name);
      if (!text) continue;
      // Text that does not parse leaves the value from an earlier hive standing.
      if (std::optional<int64_t> value = parse_stored_limit(*text)) values[i] = *value;
    }
  }
}

int write_limits(const limit_hives& hives, const limit_values& values) {
  int written = 0;
  for (HKEY root : hives.roots) {
    RegistryKey key(open_or_create_registry_key(root, hives.key));
    if (!key) continue;
    // Each write stands left of `&& ok`, so one failure does not skip the remaining values.
    bool ok = true;
    for (int i = 0; i < limit_count; ++i)
      ok = write_registry_text(key.get(), limit_defs[i].value_name, format_limit(values[i])) && ok;
    if (ok) ++written;
  }
  return written;
}
