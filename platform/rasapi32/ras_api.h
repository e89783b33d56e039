// The remote-access calls the dial-up hang-up form uses, with the records
// in their old layouts (412 and 160 bytes): the compiler's own headers give
// the newer, larger ones. The system's rasapi32.dll and our stand-in both
// answer these.
#pragma once

#include <windows.h>

#include <cstddef>

namespace ras {

constexpr DWORD kConnectionSize = 412;
constexpr DWORD kStatusSize = 160;
constexpr DWORD RASCS_Connected = 0x2000;
constexpr DWORD ERROR_BUFFER_TOO_SMALL = 603;  // nothing filled; the size needed is written back
constexpr DWORD ERROR_INVALID_SIZE = 632;      // dwSize is not the record's size

#pragma pack(push, 1)
struct RASCONNA {
  DWORD dwSize;
  HANDLE hrasconn;
  CHAR szEntryName[257];
  CHAR szDeviceType[17];
  CHAR szDeviceName[129];
  BYTE pad;
};

struct RASCONNSTATUSA {
  DWORD dwSize;
  DWORD rasconnstate;
  DWORD dwError;
  CHAR szDeviceType[17];
  CHAR szDeviceName[129];
  BYTE pad[2];
};
#pragma pack(pop)

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(RASCONNA) == kConnectionSize);
static_assert(offsetof(RASCONNA, hrasconn) == 4);
static_assert(offsetof(RASCONNA, szEntryName) == 8);
static_assert(offsetof(RASCONNA, szDeviceType) == 265);
static_assert(offsetof(RASCONNA, szDeviceName) == 282);
static_assert(offsetof(RASCONNA, pad) == 411);
#endif
static_assert(sizeof(RASCONNSTATUSA) == kStatusSize);
static_assert(offsetof(RASCONNSTATUSA, rasconnstate) == 4);
static_assert(offsetof(RASCONNSTATUSA, dwError) == 8);
static_assert(offsetof(RASCONNSTATUSA, szDeviceType) == 12);
static_assert(offsetof(RASCONNSTATUSA, szDeviceName) == 29);

}  // namespace ras

extern "C" {
DWORD WINAPI RasEnumConnectionsA(ras::RASCONNA* connections, DWORD* size, DWORD* count);
DWORD WINAPI RasGetConnectStatusA(HANDLE connection, ras::RASCONNSTATUSA* status);
DWORD WINAPI RasHangUpA(HANDLE connection);
}
