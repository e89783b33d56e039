// HTML Tidy's entries as Ombrel binds them by name at run time
// ("LibTidy.dll", first among the loaded modules): the pointer types once,
// from the library's own header, and the table the passes call through.
#pragma once

#include <tidy.h>

namespace TidyTools {

struct TTidyBinding {
  TidyDoc(TIDY_CALL* Create)() = nullptr;
  void(TIDY_CALL* Release)(TidyDoc) = nullptr;
  Bool(TIDY_CALL* OptResetAllToDefault)(TidyDoc) = nullptr;
  TidyOptionId(TIDY_CALL* OptGetIdForName)(ctmbstr) = nullptr;
  Bool(TIDY_CALL* OptSetBool)(TidyDoc, TidyOptionId, Bool) = nullptr;
  Bool(TIDY_CALL* OptSetInt)(TidyDoc, TidyOptionId, ulong) = nullptr;
  Bool(TIDY_CALL* OptParseValue)(TidyDoc, ctmbstr, ctmbstr) = nullptr;
  int(TIDY_CALL* SetCharEncoding)(TidyDoc, ctmbstr) = nullptr;
  Bool(TIDY_CALL* SetReportFilter)(TidyDoc, TidyReportFilter) = nullptr;
  int(TIDY_CALL* ParseString)(TidyDoc, ctmbstr) = nullptr;
  int(TIDY_CALL* CleanAndRepair)(TidyDoc) = nullptr;
  int(TIDY_CALL* SaveString)(TidyDoc, tmbstr, uint*) = nullptr;
  TidyNode(TIDY_CALL* GetRoot)(TidyDoc) = nullptr;
  TidyNode(TIDY_CALL* GetHead)(TidyDoc) = nullptr;
  TidyNode(TIDY_CALL* GetChild)(TidyNode) = nullptr;
  TidyNode(TIDY_CALL* GetNext)(TidyNode) = nullptr;
  TidyNodeType(TIDY_CALL* NodeGetType)(TidyNode) = nullptr;
  TidyTagId(TIDY_CALL* NodeGetId)(TidyNode) = nullptr;
  TidyAttr(TIDY_CALL* AttrGetById)(TidyNode, TidyAttrId) = nullptr;
  ctmbstr(TIDY_CALL* AttrValue)(TidyAttr) = nullptr;
};

// The process's binding, made on first use; entries of a missing library
// stay empty and every pass then fails.
const TTidyBinding& TidyBinding();
// Test seam: the table the passes use (nullptr: the process's).
void SetTidyBinding(const TTidyBinding* binding);

}  // namespace TidyTools
