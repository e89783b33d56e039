/*
 * Loads LibTidy.dll and fills one table with its entries, looked up by name. TidyBinding makes
 * that table on its first call without an override and returns the same one afterwards. A table
 * given to SetTidyBinding takes its place until nullptr is set.
 */
#include "ombrel/services/tidy_binding.h"

#include <windows.h>

#include <atomic>

#include "ombrel/services/module_entry.h"

namespace TidyTools {
namespace {

std::atomic<const TTidyBinding*> g_override{nullptr};

// T comes from the table's field, so each entry is converted to exactly the pointer type declared
// there.
template <class T>
void Entry(HMODULE module, const char* name, T& entry) {
  entry = StrTools::ModuleEntry<T>(module, name);
}

TTidyBinding Bind() {
  // A reference of our own, kept: the entries are bound once, and a module
  // that loaded the library first (the editor control) may be freed.
  HMODULE m = LoadLibraryA("LibTidy.dll");
  TTidyBinding b;
  Entry(m, "tidyCreate", b.Create);
  Entry(m, "tidyRelease", b.Release);
  Entry(m, "tidyOptResetAllToDefault", b.OptResetAllToDefault);
  Entry(m, "tidyOptGetIdForName", b.OptGetIdForName);
  Entry(m, "tidyOptSetBool", b.OptSetBool);
  Entry(m, "tidyOptSetInt", b.OptSetInt);
  Entry(m, "tidyOptParseValue", b.OptParseValue);
  Entry(m, "tidySetCharEncoding", b.SetCharEncoding);
  Entry(m, "tidySetReportFilter", b.SetReportFilter);
  Entry(m, "tidyParseString", b.ParseString);
  Entry(m, "tidyCleanAndRepair", b.CleanAndRepair);
  Entry(m, "tidySaveString", b.SaveString);
  Entry(m, "tidyGetRoot", b.GetRoot);
  Entry(m, "tidyGetHead", b.GetHead);
  Entry(m, "tidyGetChild", b.GetChild);
  Entry(m, "tidyGetNext", b.GetNext);
  Entry(m, "tidyNodeGetType", b.NodeGetType);
  Entry(m, "tidyNodeGetId", b.NodeGetId);
  Entry(m, "tidyAttrGetById", b.AttrGetById);
  Entry(m, "tidyAttrValue", b.AttrValue);
  return b;
}

}  // namespace

const TTidyBinding& TidyBinding() {
  const TTidyBinding* b = g_override.load();
  if (b) return *b;
  // A static local is initialised once, even with several threads calling, and not at all while an
  // override is in place.
  static const TTidyBinding bound = Bind();
  return bound;
}

// Only the pointer is kept, so the table must live until it is replaced and no pass uses it any
// more.
void SetTidyBinding(const TTidyBinding* binding) { g_override.store(binding); }

}  // namespace TidyTools
