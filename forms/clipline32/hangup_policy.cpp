/*
 * Holds the form's decisions as plain functions and a small class, free of window and remote
 * access calls. The snapshot keeps the connection handles seen at one moment, and
 * connections_to_offer compares a later list with it and gives back indexes into that later list.
 * The remaining functions turn window states, registry text and version numbers into the values
 * and texts the form uses.
 */
#include "forms/clipline32/hangup_policy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Major version in the high byte, minor in the low one, both printed in hexadecimal: 0x24F reads
// as 2.4f.
constexpr unsigned kLeastHostVersion = 0x250;
constexpr size_t kValueBytes = 16;
}  // namespace

const char* host_state_key(HostState state) {
  switch (state) {
    case HostState::foreground: return "Foreground";
    case HostState::background: return "Background";
    case HostState::minimized: return "Minimized";
  }
  return "";
}

const char* host_state_label(HostState state) {
  switch (state) {
    case HostState::foreground: return "FOREGROUND";
    case HostState::background: return "BACKGROUND";
    case HostState::minimized: return "MINIMIZED";
  }
  return "";
}

HostState host_state_of(bool minimised, bool in_foreground) {
  // Minimised is tested first, so it wins even if the window is also in the foreground.
  if (minimised) return HostState::minimized;
  return in_foreground ? HostState::foreground : HostState::background;
}

int registry_number(const char* bytes, size_t size) {
  char text[kValueBytes + 1] = {};
  // The copy stops at 16 bytes and the 17th stays zero, which ends the text for strtol. Text
  // without a leading number gives 0.
  if (bytes) std::memcpy(text, bytes, std::min(size, kValueBytes));
  const long value = std::strtol(text, nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, -1000000, 1000000));
}

int32_t normalized_time_out(long value) { return value < 0 ? -1 : static_cast<int32_t>(value); }

void ConnectionSnapshot::take(const std::vector<uintptr_t>& handles) {
  handles_ = handles;
  // holds searches by bisection and needs the handles in order.
  std::sort(handles_.begin(), handles_.end());
  valid_ = true;
}

void ConnectionSnapshot::invalidate() {
  handles_.clear();
  valid_ = false;
}

bool ConnectionSnapshot::holds(uintptr_t handle) const {
  return std::binary_search(handles_.begin(), handles_.end(), handle);
}

std::vector<size_t> connections_to_offer(const std::vector<uintptr_t>& enumerated, const ConnectionSnapshot& snapshot,
                                         size_t most) {
  std::vector<size_t> offered;
  if (!snapshot.valid()) return offered;
  // The limit counts new connections, not those passed over: with ten known and one new, index 10
  // is still offered.
  for (size_t i = 0; i < enumerated.size() && offered.size() < most; ++i)
    if (!snapshot.holds(enumerated[i])) offered.push_back(i);
  return offered;
}

std::string hangup_prompt(const char* entry, const char* device_type, const char* device_name) {
  return std::string("Terminate ") + entry + " (" + device_type + " connection on " + device_name + ")?";
}

std::string host_version_refusal(unsigned host_version) {
  // Only the low word counts: 0x10250 is taken as 0x250 and accepted.
  host_version &= 0xFFFF;
  if (host_version >= kLeastHostVersion) return "";
  char text[200];
  std::snprintf(text, sizeof text,
                "Version %x.%02x of WinKorvo detected. You need at least version %x.%02x of WinKorvo to be able to "
                "use CLIPLINE32!",
                host_version >> 8, host_version & 0xFF, kLeastHostVersion >> 8, kLeastHostVersion & 0xFF);
  return text;
}
