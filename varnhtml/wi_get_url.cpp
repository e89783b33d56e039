#include "varnhtml/wi_get_url.h"

#include <algorithm>
#include <memory>

#include "platform/components/guard.h"
#include "varnhtml/wininet_binding.h"

namespace {

struct CloseInternet {
  void operator()(void* handle) const { InternetCloseHandle(static_cast<HINTERNET>(handle)); }
};
using InternetHandle = std::unique_ptr<void, CloseInternet>;

struct CloseFile {
  void operator()(void* handle) const { CloseHandle(static_cast<HANDLE>(handle)); }
};
using FileHandle = std::unique_ptr<void, CloseFile>;

// Headers can be long but are WinInet's own text, not a size the server
// claims; a bound keeps a broken answer from asking for gigabytes.
constexpr DWORD kMaxHeaderBytes = 1 << 20;

std::string query_text(HINTERNET request, DWORD level) {
  std::string text(1024, '\0');
  DWORD length = static_cast<DWORD>(text.size());
  if (!HttpQueryInfoA(request, level, text.data(), &length, nullptr)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || length == 0 || length > kMaxHeaderBytes) return {};
    text.assign(length, '\0');
    if (!HttpQueryInfoA(request, level, text.data(), &length, nullptr)) return {};
  }
  text.resize(std::min<size_t>(length, text.size()));
  return text;
}

}  // namespace

void TWIGetURL::SetURL(const std::string& url) {
  url_ = url;
  parts_ = SplitGetUrl(url);
}

bool TWIGetURL::Fail(const char* text) {
  error_code_ = GetLastError();
  error_text_ = text;
  error_flag_ = 1;
  return false;
}

void CALLBACK TWIGetURL::StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information, DWORD length) {
  comp::GuardVoid("TWIGetURL status", [&] {
    auto* self = reinterpret_cast<TWIGetURL*>(context);
    if (self && self->OnStatus) self->OnStatus(self, status, information, length);
  });
}

bool TWIGetURL::Download(const std::string* file_name) {
  data_.clear();
  data_.shrink_to_fit();
  raw_headers_.clear();
  error_text_.clear();
  error_code_ = 0;
  error_flag_ = 0;
  bytes_read_ = 0;
  total_bytes_ = 0;
  const DWORD_PTR context = reinterpret_cast<DWORD_PTR>(this);

  InternetHandle session(InternetOpenA(ApplicationName.c_str(), AccessTypeOf(OpenOptions), nullptr, nullptr, 0));
  if (!session) return Fail("Unable to Open Internet Session");
  InternetSetStatusCallbackA(session.get(), &TWIGetURL::StatusCallback);

  DWORD timeout = static_cast<DWORD>(std::max(TimeOut, 0)) * 1000;
  // Set on every handle: some WinInets take the send and receive time-outs
  // only from the connection or the request.
  auto set_timeouts = [&timeout](HINTERNET handle) {
    InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionA(handle, INTERNET_OPTION_CONTROL_SEND_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionA(handle, INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
  };
  set_timeouts(session.get());

  const INTERNET_PORT port = parts_.port ? parts_.port : Port;
  InternetHandle connection(
      InternetConnectA(session.get(), parts_.host.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, context));
  if (!connection) return Fail("Unable to Open Internet Connection");
  set_timeouts(connection.get());

  InternetHandle request(HttpOpenRequestA(connection.get(), "GET", parts_.path.empty() ? nullptr : parts_.path.c_str(),
                                          "HTTP/1.1", nullptr, nullptr, OpenURLOptions.Flags(), context));
  if (!request) return Fail("Unable to Open HTTP Request");
  set_timeouts(request.get());

  // A certificate WinInet refuses is a failure: the request is never sent
  // again with the checks relaxed.
  if (!HttpSendRequestA(request.get(), ExtraHeaders.empty() ? nullptr : ExtraHeaders.c_str(),
                        static_cast<DWORD>(ExtraHeaders.size()),
                        OptionalData.empty() ? nullptr : const_cast<char*>(OptionalData.data()),
                        static_cast<DWORD>(OptionalData.size())))
    return Fail("Unable to Send HTTP Request");

  raw_headers_ = query_text(request.get(), HTTP_QUERY_RAW_HEADERS_CRLF);
  DWORD status = 0, length = sizeof status;
  if (!HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr))
    status = 0;

  bool retrieve = true;
  if (OnHeaderReceived) OnHeaderReceived(this, request.get(), static_cast<int>(status), retrieve);
  if (status < 200 || status > 299) {
    error_code_ = status;
    error_text_ = query_text(request.get(), HTTP_QUERY_STATUS_TEXT);
    error_flag_ = 1;
    return false;
  }
  if (!retrieve) {
    error_flag_ = 0;
    error_text_ = "Retrieval Denied";
    return false;
  }

  FileHandle file;
  if (file_name) {
    HANDLE f =
        CreateFileA(file_name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return Fail("Unable to Create File");
    file.reset(f);
  }
  std::vector<uint8_t> buffer(std::max(BufferSize, 1u));
  bool read_ok = true;
  for (;;) {
    bytes_read_ = 0;
    read_ok = InternetReadFile(request.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &bytes_read_) != 0;
    total_bytes_ += bytes_read_;
    if (read_ok && bytes_read_ > 0) {
      if (file) {
        DWORD written = 0;
        if (!WriteFile(file.get(), buffer.data(), bytes_read_, &written, nullptr) || written != bytes_read_)
          return Fail("Retrieval Interrupted");
      } else {
        data_.insert(data_.end(), buffer.begin(), buffer.begin() + bytes_read_);
        Sleep(0);
      }
    }
    if (OnIdle) OnIdle(this);
    if (!read_ok || bytes_read_ == 0) break;
  }
  if (!read_ok) return Fail("Retrieval Interrupted");
  // The connection ended early: what came is not the whole document.
  if (BodyCutShort(&HttpQueryInfoA, request.get(), total_bytes_)) {
    SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
    return Fail("Retrieval Interrupted");
  }
  error_flag_ = 0;
  error_text_.clear();
  return true;
}
