#include "ombrel/services/web_entries.h"

namespace ReadWebData {
namespace {

template <class T>
T Entry(HMODULE module, const char* name) {
  return module ? reinterpret_cast<T>(GetProcAddress(module, name)) : nullptr;
}

TWebEntries Bind() {
  TWebEntries e;
  HMODULE urlmon = LoadLibraryW(L"UrlMon.dll");
  e.FindMimeFromData = Entry<TFindMimeFromData>(urlmon, "FindMimeFromData");
  e.CoInternetIsFeatureEnabled = Entry<TCoInternetIsFeatureEnabled>(urlmon, "CoInternetIsFeatureEnabled");
  e.CoInternetSetFeatureEnabled = Entry<TCoInternetSetFeatureEnabled>(urlmon, "CoInternetSetFeatureEnabled");
  HMODULE normaliz = LoadLibraryW(L"Normaliz.dll");
  e.IdnToAscii = Entry<TIdnConvert>(normaliz, "IdnToAscii");
  e.IdnToUnicode = Entry<TIdnConvert>(normaliz, "IdnToUnicode");
  if (e.CoInternetSetFeatureEnabled)
    e.CoInternetSetFeatureEnabled(FEATURE_DISABLE_NAVIGATION_SOUNDS, SET_FEATURE_ON_PROCESS, TRUE);
  return e;
}

}  // namespace

const TWebEntries& WebEntries() {
  static const TWebEntries entries = Bind();
  return entries;
}

}  // namespace ReadWebData
