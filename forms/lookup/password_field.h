// The password field of a preference file. Written protected by the
// operating system's per-user data protection, as printable text behind a
// marker; a field without the marker is a clear-text password from an
// older file. The encoding holds no '|' and no blanks, since the fields of
// a line are split at '|' and trimmed.
#pragma once

#include <string>
#include <string_view>

// The protection itself, a seam: the Windows build passes the data
// protection API, tests their own pair. Both answer false on failure.
struct PasswordSeal {
  bool (*protect)(const std::string& clear, std::string& sealed);
  bool (*unprotect)(const std::string& sealed, std::string& clear);
};

constexpr char kPasswordMarker[] = "{DPAPI}";

enum class PasswordRead {
  empty,
  clear_text,  // a legacy field: to be written protected next time
  protected_,
  unreadable,  // marked, but it cannot be opened here (another user, damage)
};

// The field for a password: empty for none, "" also when protection fails
// (never the clear text).
std::string password_field_write(const std::string& password, const PasswordSeal& seal);
PasswordRead password_field_read(std::string_view field, const PasswordSeal& seal, std::string& password);

std::string base64_encode(std::string_view bytes);
bool base64_decode(std::string_view text, std::string& bytes);

// Overwrites the text's bytes before it is freed or reused.
void wipe_secret(std::string& text);
void wipe_secret(char* text);
