// What the fake VarnHtml.dll records, read through its FakeVarnRecord export.
#pragma once

#include <windows.h>

#include <cstdint>

using FakeMsgFunc = int32_t(WINAPI*)(void* ref, uint32_t wMsg, uint32_t wParam, uint32_t lParam);

struct FakeVarnCalls {
  int creates = 0, commands = 0;
  RECT bounds{};
  HWND parent = nullptr;
  uint32_t id = 0, bgcolour = 0, flags = 0;
  void* cfunc = nullptr;
  void* korvo_data = nullptr;
  int32_t callback_result = 0;  // what the host callback answered CreateViewer's call
  uint32_t viewer = 0, code = 0, wparam = 0, lparam = 0;
};
