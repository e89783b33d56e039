/*
 * Redirects two user32 calls of a loaded module by overwriting their addresses in its import
 * table. hook_module_seams pairs names with replacements, patch_user32 walks the table to find the
 * slots, and write_slot changes them. From then on the calls land in the recorders, which note
 * them in the current FormHost and return TRUE without calling user32. Addresses the module gets
 * from GetProcAddress are not affected.
 */
#include "host/form_hooks.h"

#include <cstring>

#include "host/form_host.h"

namespace {

BOOL WINAPI recorded_beep(UINT) {
  // The beep goes to the newest host, not necessarily the one that loaded the module; with no host
  // it is dropped.
  if (FormHost* host = FormHost::current()) ++host->beeps;
  return TRUE;
}

BOOL WINAPI recorded_help(HWND, LPCSTR file, UINT command, ULONG_PTR data) {
  if (FormHost* host = FormHost::current()) host->help_calls.push_back({file ? file : "", command, data});
  return TRUE;
}

template <typename T>
T* at_rva(HMODULE module, DWORD rva) {
  // Works only on a module mapped by the loader, whose handle is its base address.
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + rva);
}

void write_slot(ULONG_PTR* slot, void* replacement) {
  DWORD old = 0;
  // The import table may lie in read-only memory, so the page is opened for the write and its
  // former protection put back.
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
  *slot = reinterpret_cast<ULONG_PTR>(replacement);
  VirtualProtect(slot, sizeof *slot, old, &old);
}

// Replaces every import slot of the named user32 functions; a slot is
// matched by its name where the module keeps the names, else by address.
int patch_user32(HMODULE module, const char* const names[], void* const replacements[], int count) {
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(module);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return 0;
  auto* nt = at_rva<IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!directory.VirtualAddress) return 0;
  HMODULE user32 = GetModuleHandleA("user32.dll");
  int patched = 0;
  for (auto* import = at_rva<IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress); import->Name; ++import) {
    if (lstrcmpiA(at_rva<char>(module, import->Name), "user32.dll") != 0) continue;
    auto* slots = at_rva<IMAGE_THUNK_DATA>(module, import->FirstThunk);
    // The two tables run in parallel: at the same index one holds the import's name or ordinal,
    // the other the address the loader filled in.
    auto* names_table =
        import->OriginalFirstThunk ? at_rva<IMAGE_THUNK_DATA>(module, import->OriginalFirstThunk) : nullptr;
    for (size_t i = 0; slots[i].u1.Function; ++i) {
      for (int which = 0; which < count; ++which) {
        bool match = false;
        if (names_table && !IMAGE_SNAP_BY_ORDINAL(names_table[i].u1.Ordinal)) {
          auto* by_name = at_rva<IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names_table[i].u1.AddressOfData));
          match = std::strcmp(reinterpret_cast<const char*>(by_name->Name), names[which]) == 0;
        } else if (user32) {
          // An import by ordinal has no name to compare, but its slot already holds the function's
          // address in user32.
          match = slots[i].u1.Function == reinterpret_cast<ULONG_PTR>(GetProcAddress(user32, names[which]));
        }
        if (match) {
          write_slot(reinterpret_cast<ULONG_PTR*>(&slots[i].u1.Function), replacements[which]);
          ++patched;
        }
      }
    }
  }
  return patched;
}

}  // namespace

bool hook_module_seams(HMODULE module) {
  if (!module) return false;
  const char* const names[] = {"MessageBeep", "WinHelpA"};
  // Both arrays are matched by index, so an entry added to one needs its partner in the other and
  // a higher count below.
  void* const replacements[] = {reinterpret_cast<void*>(recorded_beep), reinterpret_cast<void*>(recorded_help)};
  return patch_user32(module, names, replacements, 2) > 0;
}
