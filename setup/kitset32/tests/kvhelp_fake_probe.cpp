// A help library of the tests with the help library's ordinals 1, 4 and 8:
// it opens any file and notes every call.
#include <windows.h>

#include <string>

namespace {
std::string calls;
int context_value = 42;
}  // namespace

extern "C" {

void* WINAPI kvhelp_open_help(const char* path) {
  calls += std::string("open ") + path + "\n";
  return &context_value;
}

int WINAPI kvhelp(void* context, const char* topic) {
  calls += std::string("kvhelp ") + (context == &context_value ? "ctx " : "? ") + (topic ? topic : "") + "\n";
  return 1;
}

int WINAPI kvhelp_close_help(void* context) {
  calls += std::string("close ") + (context == &context_value ? "ctx" : "?") + "\n";
  return 1;
}

const char* WINAPI fake_help_calls() { return calls.c_str(); }
}
