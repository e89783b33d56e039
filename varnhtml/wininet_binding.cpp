#include "varnhtml/wininet_binding.h"

#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"

namespace {

template <class F>
void bind(HMODULE library, F& entry, const char* name, const char* fallback = nullptr) {
  FARPROC proc = GetProcAddress(library, name);
  if (!proc && fallback) proc = GetProcAddress(library, fallback);
  entry = reinterpret_cast<F>(proc);
}

}  // namespace

void WinInetBinding::Unbind() {
  const HMODULE keep = library;
  const int count = references;
  const bool kept_fixed = fixed;
  *this = WinInetBinding{};
  library = keep;
  references = count;
  fixed = kept_fixed;
}

WinInetBinding& wininet() {
  static WinInetBinding binding;
  return binding;
}

void LoadWinInet(const char* library_name) {
  WinInetBinding& b = wininet();
  if (b.fixed) return;
  if (varn_settings().unloadwininet) {
    // Only what this binding loaded is ours to release: a WinInet that the
    // module imports itself stays loaded whatever is done here.
    while (b.references > 0) {
      --b.references;
      if (!FreeLibrary(b.library)) break;
    }
    b.references = 0;
    b.library = nullptr;
  }
  if (!b.library) {
    b.library = LoadLibraryA(library_name);
    if (b.library) ++b.references;
  }
  b.Unbind();
  if (!b.library) {
    varn_log().LogMessage("2RWD Loading WinInet failed ");
    return;
  }
  bind(b.library, b.InternetGetConnectedState, "InternetGetConnectedState");
  bind(b.library, b.InternetQueryOption, "InternetQueryOptionA", "InternetQueryOption");
  bind(b.library, b.InternetSetOption, "InternetSetOptionA", "InternetSetOption");
  bind(b.library, b.InternetOpen, "InternetOpenA");
  bind(b.library, b.InternetOpenUrl, "InternetOpenUrlA");
  bind(b.library, b.InternetQueryDataAvailable, "InternetQueryDataAvailable");
  bind(b.library, b.InternetReadFile, "InternetReadFile");
  bind(b.library, b.InternetCloseHandle, "InternetCloseHandle");
  bind(b.library, b.HttpQueryInfo, "HttpQueryInfoA");
  bind(b.library, b.HttpSendRequest, "HttpSendRequestA");
  bind(b.library, b.InternetSetStatusCallback, "InternetSetStatusCallbackA");
}

bool BodyCutShort(BOOL(WINAPI* query)(HINTERNET, DWORD, LPVOID, LPDWORD, LPDWORD), HINTERNET request,
                  unsigned long long total) {
  DWORD stated = 0, size = sizeof stated;
  if (!query(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &stated, &size, nullptr)) return false;
  char coding[64];
  size = sizeof coding;
  if (query(request, HTTP_QUERY_CONTENT_ENCODING, coding, &size, nullptr) ||
      GetLastError() != ERROR_HTTP_HEADER_NOT_FOUND)
    return false;
  return total < stated;
}
