#include "ombrel/services/winsock_tools.h"

namespace WinSockTools {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ReverseDottedAddress(const std::string& text) {
  if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t end = text.size();;) {
    // The text starts with a digit, so no dot sits at 0, end stays at least 1 and end - 1 cannot
    // wrap.
    size_t dot = text.rfind('.', end - 1);
    size_t start = dot == std::string::npos ? 0 : dot + 1;
    if (start == end) return {};  // an empty part
    for (size_t i = start; i < end; ++i)
      if (!IsDigit(text[i])) return {};
    if (!out.empty()) out += '.';
    out.append(text, start, end - start);
    if (dot == std::string::npos) return out;
    end = dot;
  }
}

}  // namespace WinSockTools
