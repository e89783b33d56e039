#include "ombrel/services/web_entries.h"

#include "ombrel/services/module_entry.h"
#include "ombrel/services/system_entries.h"

namespace ReadWebData {
namespace {

using StrTools::ModuleEntry;

TWebEntries Bind() {
  TWebEntries e;
  HMODULE urlmon = LoadLibraryW(L"UrlMon.dll");
  e.FindMimeFromData = ModuleEntry<TFindMimeFromData>(urlmon, "FindMimeFromData");
  e.CoInternetIsFeatureEnabled = ModuleEntry<TCoInternetIsFeatureEnabled>(urlmon, "CoInternetIsFeatureEnabled");
  e.CoInternetSetFeatureEnabled = ModuleEntry<TCoInternetSetFeatureEnabled>(urlmon, "CoInternetSetFeatureEnabled");
  if (e.CoInternetSetFeatureEnabled)
    e.CoInternetSetFeatureEnabled(FEATURE_DISABLE_NAVIGATION_SOUNDS, SET_FEATURE_ON_PROCESS, TRUE);
  // Normaliz's IDN entries are bound with the other system entries.
  StrTools::SystemEntries();
  return e;
}

}  // namespace

const TWebEntries& WebEntries() {
  static const TWebEntries entries = Bind();
  return entries;
}

}  // namespace ReadWebData
