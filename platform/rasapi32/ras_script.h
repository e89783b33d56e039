// The stand-in's script, for tests: the connections it reports and what
// was asked of it. Tests find these by name in the loaded rasapi32.dll.
#pragma once

#include <windows.h>

// Forgets every connection, the hang-up log and the counts.
using ras_script_reset_fn = void(WINAPI*)();
// Adds a connection in the given state (RASCS_Connected = 0x2000).
using ras_script_add_fn = void(WINAPI*)(DWORD handle, const char* entry, const char* device_type,
                                        const char* device_name, DWORD state);
// The next enumerations fail with this error (0: they work again).
using ras_script_fail_enumeration_fn = void(WINAPI*)(DWORD error);
// The handles hung up, in order, up to most; returns how many there were.
using ras_script_hangups_fn = DWORD(WINAPI*)(DWORD* handles, DWORD most);
// How often the status of a connection was asked.
using ras_script_status_calls_fn = DWORD(WINAPI*)();
