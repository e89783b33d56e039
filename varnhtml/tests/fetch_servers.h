// The loopback servers that with-fetch-servers starts for this test.
#pragma once

#include <string>
#include <vector>

int ServerPort(const char* name);  // "http", "http2", "proxy", "silent"
// "http://127.0.0.1:<port>" + path (127.0.0.2 for "http2").
std::string ServerUrl(const char* name, const std::string& path);
// Lines "server path authorization proxy-authorization", oldest first.
std::vector<std::string> RequestLog();
