// Fetcher 2: the download component for http, wget for https.
#include <fstream>

#include "base/ascii_case.h"
#include "varnhtml/fetch_rules.h"
#include "varnhtml/picture_fetch.h"
#include "varnhtml/url_parse.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/wi_get_url.h"

namespace {

void log(const std::string& text) { varn_log().LogMessage(text); }

bool write_file(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

void ConfigureWIGetURL1(TWIGetURL& getter) {
  getter.SetName(L"WIGetURL1");
  getter.ApplicationName = "http generic";
  getter.Port = 0;
  getter.OpenURLOptions = {TOpenURLOptionStyle::ouNoCookies};
}

TWIGetURL& wi_get_url1() {
  static TWIGetURL* getter = [] {
    auto* g = new TWIGetURL(nullptr);
    ConfigureWIGetURL1(*g);
    return g;
  }();
  return *getter;
}

int VarnGetUrl(PictureFetch& request, TWIGetURL& getter) {
  int r = 404;
  try {
    UrlParts parts;
    ParseUrl(request.url, parts);
    if (lower_copy(parts.Proto) == "https") {
      log("7WG  calling wgetfile for https");
      log("7Using wgetfile");
      if (!request.url.empty() && request.url.back() == ':') request.url.pop_back();
      r = WgetFile(request, "5WG Wget command: ");
      request.content_type = "image/jpg";
      return r;
    }
    log("7Using Geturl to fetch " + request.url);
    getter.SetURL(request.url);
    if (!getter.Execute()) {
      log("3GetUrl: Fetch failed: " + request.url);
      return 404;
    }
    log("7GetUrl: Fetch OK: " + request.url);
    r = 200;
    log("7Geturl: Filesize: " + std::to_string(getter.TotalBytes()));
    request.content_type = GetUrlContentType(getter.RawHeaders());
    log(request.content_type.empty() ? "5Geturl: Content type not found" : "7Geturl: Content type located");
    log("7Geturl: filetype: " + request.content_type);
    log("7Geturl: File written to: " + request.target);
    if (!write_file(request.target, getter.GetData(), getter.TotalBytes())) {
      log("2GU: unable to write to: " + request.target);
      // No file: nothing to accept.
      return -1;
    }
    log("7WG Saved graphic to " + request.target);
  } catch (...) {
    // Errors end here, as a failed fetch.
    if (r == 200) r = -1;
  }
  return r;
}
