// Fetcher 1: the reader over WinInet bound at run time.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/components/guard.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/fetch_control.h"
#include "varnhtml/fetch_rules.h"
#include "varnhtml/picture_fetch.h"
#include "varnhtml/url_parse.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/wininet_binding.h"

namespace {

void log(const std::string& text) { varn_log().LogMessage(text); }

constexpr DWORD kConnectedState = 50, kHttpDecoding = 65, kHttpVersion = 59;
constexpr DWORD kUserName = 28, kPassword = 29, kProxyUserName = 43, kProxyPassword = 44;
constexpr DWORD kQueryStatusCode = 19, kQueryContentType = 1;
constexpr DWORD kQueryWwwAuthenticate = 40, kQueryProxyAuthenticate = 41;
constexpr DWORD kDisconnectedByUser = 0x10;
constexpr DWORD kReadChunk = 16384;
// Header texts are WinInet's, but a bound keeps a broken answer small.
constexpr DWORD kMaxHeaderText = 64 * 1024;

struct ConnectedInfo {
  DWORD state;
  DWORD flags;
};

class Handle {
 public:
  explicit Handle(HINTERNET h = nullptr) : h_(h) {}
  ~Handle() { reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  void reset(HINTERNET h = nullptr) {
    if (h_ && wininet().InternetCloseHandle) wininet().InternetCloseHandle(h_);
    h_ = h;
  }
  HINTERNET get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }

 private:
  HINTERNET h_;
};

struct CloseFile {
  void operator()(void* f) const { CloseHandle(static_cast<HANDLE>(f)); }
};

// The text of a header query: sized by a first call that fails for want of
// room, then read with the size it gives.
std::string query_sized(HINTERNET request, DWORD level) {
  const WinInetBinding& b = wininet();
  DWORD length = 0;
  if (b.HttpQueryInfo(request, level, nullptr, &length, nullptr) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
      length == 0 || length > kMaxHeaderText)
    return {};
  std::string text(length, '\0');
  if (!b.HttpQueryInfo(request, level, text.data(), &length, nullptr)) return {};
  text.resize(std::min<size_t>(length, text.size()));
  return text;
}

// Reads the answer into the target file. R: 0, the HTTP status, or -1.
int read_answer(HINTERNET request, const std::string& target, std::string& text) {
  const WinInetBinding& b = wininet();
  int r = 0;
  {
    // Created or emptied: bytes of an older file must not stay behind.
    HANDLE f = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
      text = "FILE_CREATE_ERROR";
      return -1;
    }
    std::unique_ptr<void, CloseFile> file(f);
    std::vector<char> buffer(kReadChunk);
    uint64_t total = 0;
    bool write_failed = false;
    for (;;) {
      DWORD available = 0;
      if (!b.InternetQueryDataAvailable(request, &available, 0, 0) || available == 0) break;
      // What WinInet says is available only bounds this read.
      DWORD got = 0;
      if (!b.InternetReadFile(request, buffer.data(), std::min<DWORD>(available, kReadChunk), &got) || got == 0) break;
      DWORD written = 0;
      if (!WriteFile(file.get(), buffer.data(), got, &written, nullptr) || written != got) {
        write_failed = true;
        break;
      }
      total += got;
    }
    LARGE_INTEGER zero{}, position{};
    SetFilePointerEx(file.get(), zero, &position, FILE_CURRENT);
    // A body that ends before its stated length was cut off: no picture.
    if (write_failed || total == 0 || static_cast<uint64_t>(position.QuadPart) != total ||
        BodyCutShort(b.HttpQueryInfo, request, total)) {
      text = "RWD: WEB_READ_ERROR";
      r = -1;
    }
  }
  if (r == 0) {
    char status[8] = {};
    DWORD length = sizeof status;
    int code = 0;
    if (b.HttpQueryInfo(request, kQueryStatusCode, status, &length, nullptr)) code = std::atoi(status);
    if (code != 200) {
      text = "RWD: HTTP_ERROR";
      r = code ? code : -1;
    } else {
      text = query_sized(request, kQueryContentType);
    }
  }
  if (r != 0) DeleteFileA(target.c_str());
  return r;
}

bool set_text_option(HINTERNET handle, DWORD option, const std::string& value) {
  return wininet().InternetSetOption(handle, option, const_cast<char*>(value.c_str()),
                                     static_cast<DWORD>(value.size()));
}

// Credentials for a 401 or 407 answer: the pair stored for that asker, else
// the dialog's. Sets them on the request; false when there are none.
bool give_credentials(HINTERNET request, int status, const std::string& url, CredentialKey& key) {
  const bool proxy = status == 407;
  if (proxy) {
    const ProxySetting setting = SplitProxySetting(varn_settings().proxyserver);
    key = {CredentialKind::proxy, setting.host, UrlPort("http", setting.port), {}};
  } else {
    UrlParts parts;
    ParseUrl(url, parts);
    key = {CredentialKind::server, parts.Host, UrlPort(parts.Proto, parts.Port), {}};
  }
  key.realm = ChallengeRealm(query_sized(request, proxy ? kQueryProxyAuthenticate : kQueryWwwAuthenticate));
  Credentials pair;
  if (const Credentials* stored = credential_store().Find(key)) {
    pair = *stored;
  } else {
    CredentialsPrompt prompt;
    prompt.title = proxy ? "Proxy Login authentication" : "Server Login authentication";
    prompt.user_label = "Enter Id";
    prompt.password_label = "Password info";
    prompt.asker = key.host + (key.realm.empty() ? "" : " (" + key.realm + ")");
    if (!dialog_service().credentials(prompt, pair)) return false;
    credential_store().Store(key, pair);
  }
  set_text_option(request, proxy ? kProxyUserName : kUserName, pair.user);
  set_text_option(request, proxy ? kProxyPassword : kPassword, pair.password);
  return true;
}

// Some WinInets give the time-outs of the session to the connections that
// opening a URL makes, others (Wine's) do not and would wait for a silent
// server for ever: each connection gets them as soon as it is made.
void CALLBACK bound_waits(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID, DWORD) {
  comp::GuardVoid("picture reader status", [&] {
    if (status != INTERNET_STATUS_CONNECTED_TO_SERVER || !context) return;
    DWORD timeout = *reinterpret_cast<const DWORD*>(context);
    for (DWORD option : {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
      wininet().InternetSetOption(handle, option, &timeout, sizeof timeout);
  });
}

bool is_error_text(const std::string& text) {
  return text.rfind("RWD:", 0) == 0 || text == "FILE_CREATE_ERROR" || text == "FILE_OPEN_ERROR";
}

}  // namespace

int ReadWebData(PictureFetch& request) {
  LoadWinInet();
  const WinInetBinding& b = wininet();
  const VarnSettings& settings = varn_settings();
  log("4GR: " + request.url);
  const bool follow = !request.content_type.empty() && request.content_type[0] == 'T';
  std::string& text = request.content_type;
  text.clear();
  int r = 0;
  bool restore_offline = false;
  DWORD error = 0;
  auto fail = [&](const char* failure) {
    error = GetLastError();
    text = failure;
  };
  try {
    DWORD connection_flags = 0;
    if (!b.InternetGetConnectedState || !b.InternetQueryOption || !b.InternetSetOption || !b.InternetOpen ||
        !b.InternetOpenUrl || !b.InternetQueryDataAvailable || !b.InternetReadFile || !b.InternetCloseHandle ||
        !b.HttpQueryInfo || !b.HttpSendRequest || !b.InternetGetConnectedState(&connection_flags, 0)) {
      fail("RWD: WEB_CONN_ERROR");
    } else {
      ConnectedInfo info{};
      DWORD length = sizeof info;
      if (b.InternetQueryOption(nullptr, kConnectedState, &info, &length) && (info.state & kDisconnectedByUser)) {
        FetchState& state = fetch_state();
        if (!state.go_online_answered) {
          const int answer = dialog_service().message_box(request.owner, state.online_question, state.online_title,
                                                          MB_YESNO | MB_ICONQUESTION);
          if (answer != IDYES) {
            text = "RWD: OFFLINE_STATE";
            state.stop = true;
            log("4GR: " + text);
            return 0;
          }
          state.go_online_answered = true;
        }
        ConnectedInfo online{1, 0};
        b.InternetSetOption(nullptr, kConnectedState, &online, sizeof online);
        restore_offline = true;
      }

      // A server that never answers must not hold the viewer for ever. Kept
      // until the handles that refer to it are closed.
      DWORD timeout = static_cast<DWORD>(settings.maxfetchtime > 0 ? settings.maxfetchtime : 1) * 1000;
      Handle session;
      if (settings.proxyserver.empty()) {
        session.reset(b.InternetOpen(nullptr, INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY, nullptr, nullptr, 0));
        if (!session) session.reset(b.InternetOpen(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
      } else {
        const std::string proxy = "http=" + settings.proxyserver;
        session.reset(b.InternetOpen(nullptr, INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), nullptr, 0));
      }
      if (!session) {
        fail("RWD: WEB_CONN_ERROR");
      } else {
        BOOL decoding = TRUE;
        b.InternetSetOption(session.get(), kHttpDecoding, &decoding, sizeof decoding);
        HTTP_VERSION_INFO version{1, 0};
        b.InternetSetOption(session.get(), kHttpVersion, &version, sizeof version);
        for (DWORD option :
             {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
          b.InternetSetOption(session.get(), option, &timeout, sizeof timeout);
        if (b.InternetSetStatusCallback) b.InternetSetStatusCallback(session.get(), bound_waits);

        // The time-out is the requests' context, for the status callback.
        const DWORD_PTR context = reinterpret_cast<DWORD_PTR>(&timeout);
        Handle answer(b.InternetOpenUrl(session.get(), request.url.c_str(), nullptr, 0,
                                        ReaderOpenFlags(follow, settings.wantiecache, true), context));
        if (!answer)
          answer.reset(b.InternetOpenUrl(session.get(), request.url.c_str(), nullptr, 0,
                                         ReaderOpenFlags(follow, settings.wantiecache, false), context));
        if (!answer) {
          fail("RWD: WEB_LOAD_ERROR");
        } else {
          r = read_answer(answer.get(), request.target, text);
          if (r == 401 || r == 407) {
            CredentialKey key;
            if (give_credentials(answer.get(), r, request.url, key) &&
                b.HttpSendRequest(answer.get(), nullptr, 0, nullptr, 0)) {
              r = read_answer(answer.get(), request.target, text);
              // A pair the asker refuses is asked for again next time.
              if (r == 401 || r == 407) credential_store().Forget(key);
            }
          }
        }
      }
    }
  } catch (...) {
    log("2RWD: ReadWebData aborted");
    if (r == 0) r = -1;
  }
  if (restore_offline) {
    ConnectedInfo offline{kDisconnectedByUser, 1};
    b.InternetSetOption(nullptr, kConnectedState, &offline, sizeof offline);
  }
  if (r == 0 && is_error_text(text)) {
    // A failure must not read as success when the system kept no error.
    r = error ? static_cast<int>(error) : -1;
  }
  log("4GR: " + text);
  return r;
}
