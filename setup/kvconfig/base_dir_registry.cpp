#include "setup/kvconfig/base_dir_registry.h"

#include "base/win_handles.h"
#include "setup/regtext/registry_text.h"

namespace {

constexpr const char* base_dir_subkey = "BaseDir";
constexpr const char* base_dir_key = "Software\\Velmora Mail\\BaseDir";

std::optional<std::string> default_value_of(HKEY root, const char* path) {
  return read_registry_text_at(root, path, nullptr);
}

}  // namespace

std::optional<std::string> gwconfig_base_dir(HKEY first, HKEY second) {
  RegistryKey product(open_registry_key(first, product_key));
  if (!product) product.reset(open_registry_key(second, product_key));
  if (!product) return std::nullopt;
  return default_value_of(product.get(), base_dir_subkey);
}

std::optional<std::string> installer_base_dir(HKEY first, HKEY second) {
  if (auto value = default_value_of(first, base_dir_key)) return value;
  return default_value_of(second, base_dir_key);
}
