// The hang-up form's decisions: host states, registry numbers, the
// snapshot and what a pass offers, and the texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/clipline32/hangup_policy.h"

namespace {

TEST(HangupPolicy, StateOfTheHostWindow) {
  EXPECT_EQ(host_state_of(true, true), HostState::minimized);
  EXPECT_EQ(host_state_of(true, false), HostState::minimized);
  EXPECT_EQ(host_state_of(false, false), HostState::background);
  EXPECT_EQ(host_state_of(false, true), HostState::foreground);
  EXPECT_STREQ(host_state_key(HostState::minimized), "Minimized");
  EXPECT_STREQ(host_state_label(HostState::background), "BACKGROUND");
  const HangupPolicy minimized = kDefaultPolicies[static_cast<int>(HostState::minimized)];
  EXPECT_EQ(minimized, (HangupPolicy{0, true, true, true}));
}

TEST(HangupPolicy, RegistryNumbersTable) {
  struct Case {
    const char* bytes;
    size_t size;
    int number;
  };
  // clang-format off
  const Case cases[] = {
      {"10", 3, 10},   {"-1", 3, -1},  {"0", 2, 0},  {"  7", 4, 7}, {"x", 2, 0}, {"", 0, 0},
      {"1234567890123456", 16, 1000000},          // sixteen digits, no terminator
      {"0000000000000012", 16, 12},               // unterminated, read to the sixteenth byte only
      {"00000000000000129", 16, 12},              // a seventeenth byte is never read
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(registry_number(c.bytes, c.size), c.number) << c.bytes;
  EXPECT_EQ(registry_number(nullptr, 5), 0);
  EXPECT_EQ(normalized_time_out(-5), -1);
  EXPECT_EQ(normalized_time_out(-1), -1);
  EXPECT_EQ(normalized_time_out(0), 0);
  EXPECT_EQ(normalized_time_out(30), 30);
}

TEST(HangupPolicy, OnlyNewConnectionsOfAValidSnapshotAreOffered) {
  ConnectionSnapshot snapshot;
  const std::vector<uintptr_t> now = {7, 3, 11, 5};
  EXPECT_TRUE(connections_to_offer(now, snapshot, 8).empty());  // never taken: nothing is offered
  snapshot.take({5, 7});
  EXPECT_EQ(connections_to_offer(now, snapshot, 8), (std::vector<size_t>{1, 2}));
  EXPECT_EQ(connections_to_offer(now, snapshot, 1), (std::vector<size_t>{1}));  // at most one examined
  snapshot.take({});
  EXPECT_EQ(connections_to_offer(now, snapshot, 8).size(), 4u);  // an empty snapshot is a snapshot
  snapshot.invalidate();
  EXPECT_TRUE(connections_to_offer(now, snapshot, 8).empty());
}

TEST(HangupPolicy, Texts) {
  EXPECT_EQ(hangup_prompt("Office", "modem", "COM1"), "Terminate Office (modem connection on COM1)?");
  EXPECT_EQ(host_version_refusal(0x24F),
            "Version 2.4f of WinKorvo detected. You need at least version 2.50 of WinKorvo to be able to use "
            "CLIPLINE32!");
  EXPECT_EQ(host_version_refusal(0x0105).substr(0, 12), "Version 1.05");
  EXPECT_EQ(host_version_refusal(0x250), "");
  EXPECT_EQ(host_version_refusal(0x10200),
            "Version 2.00 of WinKorvo detected. You need at least version 2.50 of "
            "WinKorvo to be able to use CLIPLINE32!");  // the low word only
}

}  // namespace
