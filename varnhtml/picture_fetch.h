// The three picture fetchers: the reader over run-time bound WinInet, the
// download component, and the HTTP client; https pictures go to wget from
// the last two. Each request carries its own target and content type, so a
// request run while another waits cannot take over the other's file.
#pragma once

#include <windows.h>

#include <string>

class TWIGetURL;

struct PictureFetch {
  std::string url;           // U, resolved
  std::string target;        // the file to write
  std::string content_type;  // in: "T" follows redirections, "F" not; out: the type got, or an error text
  HWND owner = nullptr;      // the viewer's parent window, owner of the go-online question
};

// Fetchers' results: an HTTP status, 0 for success, or an error number.
// A request while another fetch is in progress is refused with this.
constexpr int kFetchBusy = -2;

// The fetcher that the remotefetch setting chooses.
int FetchPicture(PictureFetch& request);

int ReadWebData(PictureFetch& request);                    // 1
int VarnGetUrl(PictureFetch& request, TWIGetURL& getter);  // 2
int IcsGet(PictureFetch& request);                         // 3
// wget for one picture; R is its exit code (-1 when it did not finish).
int WgetFile(PictureFetch& request, const char* log_prefix);

// The module's download component, set up as the hidden main form holds it.
TWIGetURL& wi_get_url1();
void ConfigureWIGetURL1(TWIGetURL& getter);
