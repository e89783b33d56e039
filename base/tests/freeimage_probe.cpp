// A few entry points of the picture library under their decorated names;
// each records its call so the loader's tests can see the arguments.
#include <windows.h>

#include <cstdio>

#include "base/freeimage_types.h"

namespace {
char last_call[256];
FIBITMAP probe_bitmap{};
}  // namespace

extern "C" {

const char* WINAPI FreeImage_GetVersion() { return "probe 1.0"; }

FIBITMAP* WINAPI FreeImage_Load(FREE_IMAGE_FORMAT fif, const char* filename, int flags) {
  std::snprintf(last_call, sizeof last_call, "Load %d %s %d", static_cast<int>(fif), filename, flags);
  return &probe_bitmap;
}

unsigned WINAPI FreeImage_GetWidth(FIBITMAP* dib) {
  std::snprintf(last_call, sizeof last_call, "GetWidth %s", dib == &probe_bitmap ? "probe" : "other");
  return 640;
}

BOOL WINAPI FreeImage_AdjustGamma(FIBITMAP* dib, double gamma) {
  std::snprintf(last_call, sizeof last_call, "AdjustGamma %.2f", gamma);
  return dib == &probe_bitmap;
}

void WINAPI FreeImage_Unload(FIBITMAP* dib) { std::snprintf(last_call, sizeof last_call, "Unload"); }

const char* probe_last_call() { return last_call; }
}
