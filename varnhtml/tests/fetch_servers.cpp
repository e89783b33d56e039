/*
 * Finds the loopback servers and their request log through environment variables, and builds the
 * URLs the fetch tests ask for. A global environment checks once, before the first test, that the
 * http server's port is known.
 */
#include "varnhtml/tests/fetch_servers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

int ServerPort(const char* name) {
  std::string variable = std::string("VARN_") + name + "_PORT";
  // The cast to unsigned char is needed because toupper is undefined for negative values.
  for (char& c : variable) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* value = std::getenv(variable.c_str());
  return value ? std::atoi(value) : 0;
}

std::string ServerUrl(const char* name, const std::string& path) {
  // Different loopback addresses make the two servers different hosts, so a login stored for one
  // can be shown not to reach the other.
  const std::string host = std::string(name) == "http2" ? "127.0.0.2" : "127.0.0.1";
  return "http://" + host + ":" + std::to_string(ServerPort(name)) + path;
}

std::vector<std::string> RequestLog() {
  const char* unix_path = std::getenv("VARN_REQUEST_LOG");
  std::vector<std::string> lines;
  if (!unix_path) return lines;
  // Wine shows the Unix root as drive Z:.
  std::string path = std::string("Z:") + unix_path;
  for (char& c : path)
    if (c == '/') c = '\\';
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

namespace {

// Every case here needs the servers: say so once instead of failing each.
class ServersPresent : public testing::Environment {
 public:
  void SetUp() override { ASSERT_NE(ServerPort("http"), 0) << "start this test through with-fetch-servers"; }
};
// Registered during static initialization, before the tests run; GoogleTest owns the object and
// deletes it.
const testing::Environment* const servers = testing::AddGlobalTestEnvironment(new ServersPresent);

}  // namespace
