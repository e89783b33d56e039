// The remote-access stand-in: the three calls over a scripted list of
// connections, with the errors the system gives for a small buffer and a
// wrong record size.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "boundary/guard.h"
#include "platform/rasapi32/ras_api.h"

namespace {

// Owns its texts, so the strings given to ras_script_add need not outlive that call.
struct Connection {
  DWORD handle;
  std::string entry, device_type, device_name;
  DWORD state;
};

// The one state behind all calls: the script functions set it up and read it back, the three
// remote-access calls work on it. The default values are the state after a reset.
struct Script {
  std::vector<Connection> connections;
  std::vector<DWORD> hangups;
  DWORD enumeration_error = 0;
  DWORD status_calls = 0;
} script;

// Cuts the text to fit and always ends it with a zero: a 17-byte field takes at most 16
// characters. size must be at least 1, or size - 1 wraps around.
void copy(char* out, size_t size, const std::string& text) {
  const size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), length);
  out[length] = 0;
}

// Returns the first match when a handle was added twice. The pointer goes into the vector, so
// adding or removing a connection makes it invalid.
Connection* find(HANDLE handle) {
  for (Connection& connection : script.connections)
    if (connection.handle == static_cast<DWORD>(reinterpret_cast<UINT_PTR>(handle))) return &connection;
  return nullptr;
}

}  // namespace

extern "C" DWORD WINAPI RasEnumConnectionsA(ras::RASCONNA* connections, DWORD* size, DWORD* count) {
  return boundary::Guard("RasEnumConnectionsA", DWORD(ERROR_INVALID_PARAMETER), [&]() -> DWORD {
    if (!size || !count) return ERROR_INVALID_PARAMETER;
    // The record size is read only when the buffer is large enough to hold that field.
    if (connections && *size >= sizeof(DWORD) && connections->dwSize != ras::kConnectionSize)
      return ras::ERROR_INVALID_SIZE;
    // A scripted failure returns before size and count are written, so both keep the caller's
    // values.
    if (script.enumeration_error) return script.enumeration_error;
    // Two connections need 2 * 412 = 824 bytes. With a smaller buffer or none, the caller gets the
    // count, that size and the error, and calls again. An empty list needs 0 bytes and succeeds
    // even without a buffer.
    const DWORD needed = static_cast<DWORD>(script.connections.size()) * ras::kConnectionSize;
    *count = static_cast<DWORD>(script.connections.size());
    if (!connections || *size < needed) {
      *size = needed;
      return needed ? ras::ERROR_BUFFER_TOO_SMALL : 0;
    }
    *size = needed;
    for (const Connection& c : script.connections) {
      ras::RASCONNA record{};
      record.dwSize = ras::kConnectionSize;
      record.hrasconn = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(c.handle));
      copy(record.szEntryName, sizeof record.szEntryName, c.entry);
      copy(record.szDeviceType, sizeof record.szDeviceType, c.device_type);
      copy(record.szDeviceName, sizeof record.szDeviceName, c.device_name);
      *connections++ = record;
    }
    return 0;
  });
}

extern "C" DWORD WINAPI RasGetConnectStatusA(HANDLE connection, ras::RASCONNSTATUSA* status) {
  return boundary::Guard("RasGetConnectStatusA", DWORD(ERROR_INVALID_PARAMETER), [&]() -> DWORD {
    // Counted before the checks, so calls that fail are included.
    ++script.status_calls;
    if (!status) return ERROR_INVALID_PARAMETER;
    // The caller has to fill in dwSize beforehand; the record is written only after the size and
    // the handle have passed.
    if (status->dwSize != ras::kStatusSize) return ras::ERROR_INVALID_SIZE;
    const Connection* found = find(connection);
    if (!found) return ERROR_INVALID_HANDLE;
    status->rasconnstate = found->state;
    status->dwError = 0;
    copy(status->szDeviceType, sizeof status->szDeviceType, found->device_type);
    copy(status->szDeviceName, sizeof status->szDeviceName, found->device_name);
    return 0;
  });
}

extern "C" DWORD WINAPI RasHangUpA(HANDLE connection) {
  return boundary::Guard("RasHangUpA", DWORD(ERROR_INVALID_PARAMETER), [&]() -> DWORD {
    const Connection* found = find(connection);
    if (!found) return ERROR_INVALID_HANDLE;
    // Logged before the erase, because found points into the vector that the erase changes. A
    // handle that is not found leaves no trace in the log.
    script.hangups.push_back(found->handle);
    script.connections.erase(script.connections.begin() + (found - script.connections.data()));
    return 0;
  });
}

// Also ends a scripted enumeration failure.
extern "C" void WINAPI ras_script_reset() { script = Script{}; }

extern "C" void WINAPI ras_script_add(DWORD handle, const char* entry, const char* device_type, const char* device_name,
                                      DWORD state) {
  boundary::GuardVoid("ras_script_add", [&] {
    script.connections.push_back(
        {handle, entry ? entry : "", device_type ? device_type : "", device_name ? device_name : "", state});
  });
}

// Stays in force for every enumeration until it is set to 0 or the script is reset.
extern "C" void WINAPI ras_script_fail_enumeration(DWORD error) { script.enumeration_error = error; }

// With three hang-ups and room for two, it writes two and returns 3. A null array just asks for
// the number.
extern "C" DWORD WINAPI ras_script_hangups(DWORD* handles, DWORD most) {
  for (DWORD i = 0; handles && i < most && i < script.hangups.size(); ++i) handles[i] = script.hangups[i];
  return static_cast<DWORD>(script.hangups.size());
}

extern "C" DWORD WINAPI ras_script_status_calls() { return script.status_calls; }
