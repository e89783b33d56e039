// Seeds the product key in the run's prefix under both hives.
#include "setup/kvconfig/base_dir_registry.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* key = "Software\\Velmora Mail";

// The results are ignored: a hive that lacks the key is already in the wanted state.
void clear_hives() {
  RegDeleteTreeA(HKEY_CURRENT_USER, key);
  RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
}

// value nullptr: the product key without BaseDir.
void seed(HKEY root, const char* value) {
  HKEY k = nullptr;
  // Creating the BaseDir subkey creates the product key above it too, so one call covers both
  // forms.
  std::string path = value ? std::string(key) + "\\BaseDir" : std::string(key);
  // A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
  // The path is stored as the unnamed value of the BaseDir subkey, with its terminating zero
  // counted in the size.
  if (value)
    RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
  RegCloseKey(k);
}

struct Case {
  const char* label;
  const char* hkcu;  // "-": no product key; "": the key without BaseDir
  const char* hkcr;
  const char* gwconfig;  // nullptr: nothing found
  const char* installer;
};

void seed_case(HKEY root, const char* what) {
  if (std::string(what) == "-") return;
  // An empty string turns into nullptr, which makes seed create the bare product key.
  seed(root, *what ? what : nullptr);
}

// The table fixes two search orders. gwconfig settles on HKCU as soon as the product key exists
// there, so in the third row it finds nothing although HKCR holds C:\CR. The installer prefers
// HKCR and falls back to HKCU, which shows in the "both" and "HKCU only" rows.
TEST(BaseDirRegistry, EachProgramLooksInItsOwnOrder) {
  const Case cases[] = {
      {"HKCU only", "C:\\CU", "-", "C:\\CU", "C:\\CU"},
      {"HKCR only", "-", "C:\\CR", "C:\\CR", "C:\\CR"},
      {"HKCU key without BaseDir", "", "C:\\CR", nullptr, "C:\\CR"},
      {"both", "C:\\CU", "C:\\CR", "C:\\CU", "C:\\CR"},
      {"neither", "-", "-", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Keys left by the previous row would otherwise change what this one finds.
    clear_hives();
    seed_case(HKEY_CURRENT_USER, c.hkcu);
    seed_case(HKEY_CLASSES_ROOT, c.hkcr);
    std::optional<std::string> gw = gwconfig_base_dir();
    std::optional<std::string> inst = installer_base_dir();
    EXPECT_EQ(gw.has_value(), c.gwconfig != nullptr);
    // EXPECT does not stop the test, so both sides are checked again before they are dereferenced.
    if (gw && c.gwconfig) {
      EXPECT_EQ(*gw, c.gwconfig);
    }
    EXPECT_EQ(inst.has_value(), c.installer != nullptr);
    if (inst && c.installer) {
      EXPECT_EQ(*inst, c.installer);
    }
  }
  clear_hives();
}

TEST(BaseDirRegistry, AFullLengthUnterminatedValueIsCutAndTerminated) {
  clear_hives();
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Velmora Mail\\BaseDir", 0, nullptr, 0, KEY_WRITE, nullptr, &k,
                            nullptr),
            ERROR_SUCCESS);
  // 256 bytes, no terminating zero; the byte after them is not zero either,
  // or the registry would count the terminator in.
  const std::string full(256, 'D');
  const std::string stored = full + "EEEE";
  // The size passed is 256, so the E characters stay out of the stored value.
  RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(stored.data()), 256);
  RegCloseKey(k);
  std::optional<std::string> value = gwconfig_base_dir();
  ASSERT_TRUE(value.has_value());
  // All 256 characters must come back, none given up for the terminator.
  EXPECT_EQ(*value, full);
  clear_hives();
}

}  // namespace
