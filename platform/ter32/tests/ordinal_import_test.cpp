// Links the control through the ordinal-only import libraries, as the
// editor library does: the calls must land on the right functions with the
// right argument sizes, and the import table must name no function.
#include "platform/ter32/include/ter32_api.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts this program's imports from one DLL, by ordinal and by name.
void count_imports(const char* dll, int& by_ordinal, int& by_name) {
  by_ordinal = by_name = 0;
  auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
    for (auto* t = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk); t->u1.AddressOfData; ++t)
      (IMAGE_SNAP_BY_ORDINAL(t->u1.Ordinal) ? by_ordinal : by_name)++;
  }
}

}  // namespace

TEST(OrdinalImportTest, ImportTableHoldsOrdinalsOnly) {
  int ordinals = 0, names = 0;
  count_imports("TER32.DLL", ordinals, names);
  EXPECT_GE(ordinals, 4);
  EXPECT_EQ(names, 0);
  count_imports("HTS32.DLL", ordinals, names);
  EXPECT_GE(ordinals, 1);
  EXPECT_EQ(names, 0);
}

TEST(OrdinalImportTest, CallsReachTheControl) {
  HWND parent =
      CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  TerCreateRecord record{};
  record.rect = RECT{0, 0, 150, 80};
  record.parent = parent;
  record.id = 101;
  HWND w = TerCreate(&record);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetDlgCtrlID(w), 101);
  ASSERT_TRUE(TerInsertText2(w, "by ordinal", -1, 0, -1, -1, 0));
  char line[32];
  EXPECT_EQ(TerReadLine(w, 0, line, sizeof line), 10);
  EXPECT_STREQ(line, "by ordinal");
  int font = TerMakeFont(w, -1, 1, "Arial", 12, 0, 0, 0xFFFFFF, 0, 4660);
  EXPECT_EQ(TerGetFontTag(w, font), 4660);
  EXPECT_TRUE(HtsSetExportName("12-image"));
  DestroyWindow(parent);
}
