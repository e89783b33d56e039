// The form's settings under the current user's key kClipRegistryKey:
// "Disable", and per host state a subkey with "TimeOut", "Sound", "HangUp"
// and "OnTop", all REG_SZ decimal numbers.
#pragma once

#include "forms/clipline32/hangup_policy.h"

struct ClipSettings {
  bool disabled = false;
  HangupPolicy policies[kHostStates] = {kDefaultPolicies[0], kDefaultPolicies[1], kDefaultPolicies[2]};
};

// Creates the keys when absent; a missing value, or one of another type,
// keeps its default. Deletes a "TimeOut" left directly under the main key.
ClipSettings read_clip_settings();
void write_clip_disabled(bool disabled);
void write_clip_policies(const HangupPolicy (&policies)[kHostStates]);

extern const char kClipRegistryKey[];
