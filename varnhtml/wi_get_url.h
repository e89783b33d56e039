// The download component: fetches one URL over HTTP with WinInet into
// memory or into a file, with events for the response headers, for WinInet's
// status notifications and after every read.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/components/component.h"
#include "varnhtml/get_url_parts.h"

using THeaderReceivedEvent =
    comp::TEvent<void(comp::TObject* Sender, HINTERNET RequestHandle, int StatusCode, bool& RetrieveDoc)>;
using TInternetStatusEvent =
    comp::TEvent<void(comp::TObject* Sender, DWORD Status, void* StatusInformation, DWORD StatsInformationLength)>;

class TWIGetURL : public comp::TComponent {
 public:
  explicit TWIGetURL(comp::TComponent* owner) : TComponent(owner) {}
  const wchar_t* ClassName() const override { return L"TWIGetURL"; }

  std::string ApplicationName;
  const std::string& URL() const { return url_; }
  void SetURL(const std::string& url);
  int TimeOut = 30;  // seconds for connecting, sending and receiving
  unsigned BufferSize = 16384;
  uint16_t Port = 80;  // 0: the protocol's default; a port in the URL wins
  TOpenOptions OpenOptions = TOpenOptions::ooPreconfig;
  TOpenURLOptions OpenURLOptions{TOpenURLOptionStyle::ouNoCookies};
  comp::TNotifyEvent OnIdle;
  THeaderReceivedEvent OnHeaderReceived;
  TInternetStatusEvent OnStatus;

  std::string ExtraHeaders;
  std::string OptionalData;

  // Downloads URL into memory.
  bool Execute() { return Download(nullptr); }
  // Downloads URL into the file (created, or emptied when it exists).
  bool ExecuteToFile(const std::string& file_name) { return Download(&file_name); }

  const uint8_t* GetData() const { return data_.data(); }
  size_t TotalBytes() const { return total_bytes_; }
  DWORD BytesRead() const { return bytes_read_; }
  const std::string& RawHeaders() const { return raw_headers_; }
  const std::string& Host() const { return parts_.host; }
  const std::string& Path() const { return parts_.path; }
  const std::string& BaseLocation() const { return parts_.base_location; }
  int ErrorFlag() const { return error_flag_; }
  const std::string& ErrorText() const { return error_text_; }
  DWORD ErrorCode() const { return error_code_; }

 private:
  bool Download(const std::string* file_name);
  bool Fail(const char* text);
  static void CALLBACK StatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID information,
                                      DWORD length);

  std::string url_;
  GetUrlParts parts_;
  std::vector<uint8_t> data_;
  std::string raw_headers_;
  int error_flag_ = 0;
  std::string error_text_;
  DWORD error_code_ = 0;
  DWORD bytes_read_ = 0;
  size_t total_bytes_ = 0;
};
