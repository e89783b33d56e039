// WinInet's functions bound at run time for the picture reader. The table
// is module-wide; tests fill it with their own functions to play what the
// system's library cannot show (offline work, answers from its cache).
#pragma once

#include <windows.h>
#include <wininet.h>

struct WinInetBinding {
  BOOL(WINAPI* InternetGetConnectedState)(LPDWORD flags, DWORD reserved) = nullptr;
  BOOL(WINAPI* InternetQueryOption)(HINTERNET handle, DWORD option, LPVOID buffer, LPDWORD length) = nullptr;
  BOOL(WINAPI* InternetSetOption)(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length) = nullptr;
  HINTERNET(WINAPI* InternetOpen)(LPCSTR agent, DWORD access, LPCSTR proxy, LPCSTR bypass, DWORD flags) = nullptr;
  HINTERNET(WINAPI* InternetOpenUrl)
  (HINTERNET session, LPCSTR url, LPCSTR headers, DWORD headers_length, DWORD flags, DWORD_PTR context) = nullptr;
  BOOL(WINAPI* InternetQueryDataAvailable)(HINTERNET file, LPDWORD available, DWORD flags, DWORD_PTR context) = nullptr;
  BOOL(WINAPI* InternetReadFile)(HINTERNET file, LPVOID buffer, DWORD size, LPDWORD read) = nullptr;
  BOOL(WINAPI* InternetCloseHandle)(HINTERNET handle) = nullptr;
  BOOL(WINAPI* HttpQueryInfo)(HINTERNET request, DWORD level, LPVOID buffer, LPDWORD length, LPDWORD index) = nullptr;
  BOOL(WINAPI* HttpSendRequest)
  (HINTERNET request, LPCSTR headers, DWORD headers_length, LPVOID optional, DWORD optional_length) = nullptr;
  // Not needed to fetch: bounds the waits where the session's time-outs do
  // not reach the connections that opening a URL makes.
  INTERNET_STATUS_CALLBACK(WINAPI* InternetSetStatusCallback)
  (HINTERNET handle, INTERNET_STATUS_CALLBACK callback) = nullptr;

  bool fixed = false;         // a table filled by hand (tests) is kept as it is
  HMODULE library = nullptr;  // the binding's own reference, or null
  int references = 0;         // LoadLibrary calls not yet released

  void Unbind();
};

WinInetBinding& wininet();

// Binds the table from the library (by name), releasing the binding's
// earlier references first when the settings ask WinInet to be unloaded.
// A library that cannot be loaded leaves every entry unbound.
void LoadWinInet(const char* library_name = "WinInet.dll");

// Whether an answer's body, total bytes long, ended before the length the
// answer states. A body that WinInet decoded (a content coding) is not
// measured by that length; an answer that states none is whole.
bool BodyCutShort(BOOL(WINAPI* query)(HINTERNET, DWORD, LPVOID, LPDWORD, LPDWORD), HINTERNET request,
                  unsigned long long total);
