// What the dial-up hang-up form decides apart from windows and the remote
// access calls: the policy per state of the host's main window, the
// snapshot of the connections that were there before, and its texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class HostState { foreground = 0, background = 1, minimized = 2 };
constexpr int kHostStates = 3;

struct HangupPolicy {
  int32_t time_out;  // -1 never hang up, 0 at once, n > 0 a countdown of n seconds
  bool sound;
  bool hang_up;  // what the countdown does when nobody answers
  bool on_top;
  bool operator==(const HangupPolicy&) const = default;
};

constexpr HangupPolicy kDefaultPolicies[kHostStates] = {
    {10, true, true, true}, {10, true, true, true}, {0, true, true, true}};

// The registry key of a state, and its name in the options' list.
const char* host_state_key(HostState state);
const char* host_state_label(HostState state);
HostState host_state_of(bool minimised, bool in_foreground);

// A number from a REG_SZ value of at most 16 bytes, terminated or not.
int registry_number(const char* bytes, size_t size);
// A time-out as the passes take it: any negative number is "never".
int32_t normalized_time_out(long value);

// The handles of the connections that existed when the host loaded its
// network stack. Only a snapshot taken from a full enumeration is valid.
class ConnectionSnapshot {
 public:
  void take(const std::vector<uintptr_t>& handles);
  void invalidate();
  bool valid() const { return valid_; }
  bool holds(uintptr_t handle) const;

 private:
  bool valid_ = false;
  std::vector<uintptr_t> handles_;
};

// The connections a release pass examines: those the snapshot does not
// hold, in order, at most `most` of them; none without a valid snapshot.
std::vector<size_t> connections_to_offer(const std::vector<uintptr_t>& enumerated, const ConnectionSnapshot& snapshot,
                                         size_t most);

std::string hangup_prompt(const char* entry, const char* device_type, const char* device_name);
// The refusal for a host older than 2.50, or "" when it is new enough.
std::string host_version_refusal(unsigned host_version);
