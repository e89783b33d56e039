// A synchronous HTTP/1.1 GET over Winsock for the picture fetcher, with an
// optional proxy (Basic authentication) and relocations.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/components/streams.h"

namespace httpcli {

class EHttpException : public std::runtime_error {
 public:
  EHttpException(int status, const std::string& reason)
      : std::runtime_error(std::to_string(status) + " " + reason), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

class THttpCli {
 public:
  std::string URL;
  std::string Accept;
  bool FollowRelocation = true;
  std::string Proxy;
  std::string ProxyPort;
  std::string ProxyUsername;
  std::string ProxyPassword;
  int Timeout = 30;  // seconds for connecting and for each wait for data
  comp::TStream* RcvdStream = nullptr;

  // Fetches URL into RcvdStream. Raises EHttpException on a status of 400
  // or more and on a failed exchange (StatusCode 0 then).
  void Get();

  int StatusCode() const { return status_; }
  const std::string& ReasonPhrase() const { return reason_; }
  const std::string& ContentType() const { return content_type_; }
  int64_t RcvdCount() const { return received_; }

 private:
  void GetOnce(const std::string& url, std::string& location);

  int status_ = 0;
  std::string reason_;
  std::string content_type_;
  int64_t received_ = 0;
};

}  // namespace httpcli
