/*
 * Loads and stores the form's settings as short decimal strings in the registry. Reading starts
 * from the built-in defaults and replaces a field only when its value can be read, passing the
 * text through registry_number and time-outs also through normalized_time_out. Keys are opened by
 * a call that also creates them, so a first read leaves empty state subkeys behind. A key that
 * cannot be opened is carried on as an empty handle, on which reads fail and writes do nothing.
 */
#include "forms/clipline32/clipline_registry.h"

#include <windows.h>

#include <cstdio>

#include "base/win_handles.h"

const char kClipRegistryKey[] = "Software\\The Ostrel Group\\Clipline32";

namespace {

constexpr DWORD kValueBytes = 16;

RegistryKey open_key(HKEY parent, const char* name) {
  HKEY key = nullptr;
  // A null parent is turned away here, so a main key that failed to open makes its subkeys fail
  // too.
  if (!parent ||
      RegCreateKeyExA(parent, name, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return RegistryKey();
  return RegistryKey(key);
}

RegistryKey main_key() { return open_key(HKEY_CURRENT_USER, kClipRegistryKey); }

// A REG_SZ number of at most 16 bytes; the bytes need not be terminated.
// Room for one more byte: Wine asks for a terminator the value lacks.
bool read_number(HKEY key, const char* name, int* number) {
  char bytes[kValueBytes + 2] = {};
  // Seventeen bytes are allowed: sixteen of text and a terminator. A 17-digit string stored with
  // its terminator takes 18, so the query fails and the default stays.
  DWORD type = 0, size = kValueBytes + 1;
  if (!key || RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return false;
  // Drops a stored terminator so that size counts text alone; 17 bytes without one are then
  // refused below.
  if (size > 0 && bytes[size - 1] == 0) --size;
  if (size > kValueBytes) return false;
  *number = registry_number(bytes, size);
  return true;
}

void write_number(HKEY key, const char* name, int number) {
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", number);
  // The length grows by one to store the terminator as well.
  if (key) RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(length + 1));
}

}  // namespace

ClipSettings read_clip_settings() {
  ClipSettings settings;
  RegistryKey key = main_key();
  if (!key) return settings;
  RegDeleteValueA(key.get(), "TimeOut");
  int number = 0;
  if (read_number(key.get(), "Disable", &number)) settings.disabled = number != 0;
  for (int state = 0; state < kHostStates; ++state) {
    RegistryKey sub = open_key(key.get(), host_state_key(static_cast<HostState>(state)));
    HangupPolicy& policy = settings.policies[state];
    if (read_number(sub.get(), "TimeOut", &number)) policy.time_out = normalized_time_out(number);
    if (read_number(sub.get(), "Sound", &number)) policy.sound = number != 0;
    if (read_number(sub.get(), "HangUp", &number)) policy.hang_up = number != 0;
    if (read_number(sub.get(), "OnTop", &number)) policy.on_top = number != 0;
  }
  return settings;
}

void write_clip_disabled(bool disabled) {
  RegistryKey key = main_key();
  write_number(key.get(), "Disable", disabled ? 1 : 0);
}

void write_clip_policies(const HangupPolicy (&policies)[kHostStates]) {
  RegistryKey key = main_key();
  for (int state = 0; state < kHostStates; ++state) {
    RegistryKey sub = open_key(key.get(), host_state_key(static_cast<HostState>(state)));
    const HangupPolicy& policy = policies[state];
    write_number(sub.get(), "TimeOut", policy.time_out);
    write_number(sub.get(), "Sound", policy.sound);
    write_number(sub.get(), "HangUp", policy.hang_up);
    write_number(sub.get(), "OnTop", policy.on_top);
  }
}
