// Fetcher 3: the HTTP client for http, wget for https.
#include "platform/httpcli/http_client.h"
#include "base/ascii_case.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/fetch_control.h"
#include "varnhtml/fetch_rules.h"
#include "varnhtml/picture_fetch.h"
#include "varnhtml/url_parse.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"

namespace {

void log(const std::string& text) { varn_log().LogMessage(text); }

// The receive stream over a file named by an 8-bit path.
class TargetStream : public comp::TStream {
 public:
  explicit TargetStream(const std::string& path)
      : file_(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~TargetStream() override { Close(); }
  TargetStream(const TargetStream&) = delete;
  TargetStream& operator=(const TargetStream&) = delete;
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  void Close() {
    if (IsOpen()) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }
  size_t Read(void*, size_t) override { return 0; }
  size_t Write(const void* buffer, size_t count) override {
    DWORD written = 0;
    if (!WriteFile(file_, buffer, static_cast<DWORD>(count), &written, nullptr)) return 0;
    size_ += written;
    return written;
  }
  int64_t Seek(int64_t, comp::TSeekOrigin) override { return size_; }
  int64_t Size() override { return size_; }

 private:
  HANDLE file_;
  int64_t size_ = 0;
};

}  // namespace

int IcsGet(PictureFetch& request) {
  const VarnSettings& settings = varn_settings();
  UrlParts parts;
  ParseUrl(request.url, parts);
  if (lower_copy(parts.Proto) == "https") {
    const int r = WgetFile(request, "5GHF Wget command: ");
    request.content_type = ContentTypeFromPath(request.url);
    return r;
  }

  int r = -1;
  try {
    httpcli::THttpCli client;
    client.FollowRelocation = settings.redirection;
    client.Accept = "image/gif,image/jpg,image/png,image/*";
    // The wait for a server is bounded by the time a fetch may take.
    client.Timeout = settings.maxfetchtime > 0 ? settings.maxfetchtime : 1;
    log("5ICSGET httpclient created");
    client.URL = request.url;
    log("5ICSGET Url assigned: " + request.url);

    if (!settings.proxyserver.empty()) {
      const ProxySetting proxy = SplitProxySetting(settings.proxyserver);
      const CredentialKey key{CredentialKind::proxy, proxy.host, UrlPort("http", proxy.port), {}};
      Credentials pair;
      if (const Credentials* stored = credential_store().Find(key)) {
        pair = *stored;
      } else {
        CredentialsPrompt prompt;
        prompt.title = "ProxyServer login required";
        prompt.user_label = "Enter Proxy userid";
        prompt.password_label = "Enter proxy password";
        prompt.asker = proxy.host;
        if (!dialog_service().credentials(prompt, pair)) return 0;
        credential_store().Store(key, pair);
      }
      client.Proxy = proxy.host;
      client.ProxyPort = proxy.port;
      client.ProxyUsername = pair.user;
      client.ProxyPassword = pair.password;
    }

    log("5ICSGET Creating file: " + request.target);
    TargetStream stream(request.target);
    if (!stream.IsOpen()) {
      request.content_type = "FILE_CREATE_ERROR";
      return -1;
    }
    client.RcvdStream = &stream;
    log("5ICSGET Getting: " + request.url);
    try {
      client.Get();
      log("5ICSGET Got content: " + request.url);
      log("5ICSGET Received " + std::to_string(client.RcvdCount()) + " bytes");
    } catch (const httpcli::EHttpException&) {
      log("3ICSGET Failed: " + std::to_string(client.StatusCode()) + " " + client.ReasonPhrase());
    }
    if (client.ReasonPhrase().find("Connection timed out") != std::string::npos) {
      fetch_state().stop = true;
      log("3ICSGET Downloads stopped");
    }
    stream.Close();
    request.content_type = client.ContentType();
    log("5ICSGET Content type returned: " + request.content_type);
    log("5ICSGET StatusCode= " + std::to_string(client.StatusCode()));
    // No answer at all is a failure, not a status of 0.
    r = client.StatusCode() ? client.StatusCode() : -1;
  } catch (...) {
    log("2ICSGET aborted");
    r = -1;
  }
  if (r < 200 || r > 299) DeleteFileA(request.target.c_str());
  return r;
}
