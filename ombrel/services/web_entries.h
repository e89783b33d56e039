// The optional system entries of the download unit, bound once per
// process before first use: UrlMon's MIME sniffing and feature switches
// (Normaliz's IDN conversions are among the system entries). Binding also
// switches off navigation sounds for the process. A missing entry leaves
// its routine's empty result.
#pragma once

#include <windows.h>
#include <urlmon.h>

namespace ReadWebData {

using TFindMimeFromData = HRESULT(WINAPI*)(IBindCtx* bc, const wchar_t* url, void* buffer, DWORD size,
                                           const wchar_t* proposed, DWORD flags, wchar_t** mime, DWORD reserved);
using TCoInternetIsFeatureEnabled = HRESULT(WINAPI*)(INTERNETFEATURELIST feature, DWORD flags);
using TCoInternetSetFeatureEnabled = HRESULT(WINAPI*)(INTERNETFEATURELIST feature, DWORD flags, BOOL enable);

struct TWebEntries {
  TFindMimeFromData FindMimeFromData = nullptr;
  TCoInternetIsFeatureEnabled CoInternetIsFeatureEnabled = nullptr;
  TCoInternetSetFeatureEnabled CoInternetSetFeatureEnabled = nullptr;
};

const TWebEntries& WebEntries();

}  // namespace ReadWebData
