// A stand-in for VarnHtml.dll with its undecorated stdcall exports: it
// records each call, calls the host callback it was given once from
// CreateViewer, and lets the test read what it saw.
#include <windows.h>

#include <cstdint>

#include "ombrel/tests/fake_varnhtml.h"

namespace {
FakeVarnCalls calls;
}

#ifndef FAKE_WITHOUT_CREATE_VIEWER
extern "C" uint32_t WINAPI CreateViewer(const RECT* bounds, HWND hParent, uint32_t id, uint32_t bgcolour,
                                        FakeMsgFunc cfunc, uint32_t flags, void* korvo_data) {
  ++calls.creates;
  calls.bounds = bounds ? *bounds : RECT{};
  calls.parent = hParent;
  calls.id = id;
  calls.bgcolour = bgcolour;
  calls.cfunc = reinterpret_cast<void*>(cfunc);
  calls.flags = flags;
  calls.korvo_data = korvo_data;
  calls.callback_result = cfunc ? cfunc(korvo_data, 3794, 7, 9) : -1;
  return 5;
}
#endif

#ifndef FAKE_WITHOUT_VIEWER_COMMAND
extern "C" int32_t WINAPI ViewerCommand(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam) {
  ++calls.commands;
  calls.viewer = viewer;
  calls.code = code;
  calls.wparam = wParam;
  calls.lparam = lParam;
  return static_cast<int32_t>(lParam) - 1;
}

extern "C" BOOL WINAPI IsVarnWindow(HWND) { return FALSE; }
#endif

extern "C" const FakeVarnCalls* WINAPI FakeVarnRecord() { return &calls; }
