// The renderer interface between the mail client (the host) and its HTML
// renderers: the exports' signatures, the host callback, the command and
// callback codes and the records they carry. VarnHtml, Ombrel and the test
// host include this one header.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#endif

// Host to renderer: ViewerCommand(viewer, code, wParam, lParam).
enum : uint32_t {
  VC_RESIZE = 3684,          // lParam TViewerRect*
  VC_RENDER_FILE = 3685,     // wParam character set, lParam file name
  VC_SHOW = 3686,
  VC_SET_FOCUS = 3687,       // result: the viewer control's window
  VC_SCROLL_DOWN = 3688,     // wParam 1 stepwise (Ctrl: larger font), else a page
  VC_SCROLL_UP = 3689,
  VC_SET_PRINT_FLAGS = 3692,  // wParam 1 header, 2 footer, 3 both
  VC_PRINT = 3693,
  VC_GET_SELECTION = 3694,  // wParam 0 copy into lParam, 1 length
  VC_SELECT_ALL = 3695,
  VC_COPY = 3696,
  VC_SET_PRINT_FONT = 3697,  // wParam size, lParam font name
  VC_SET_FONT = 3698,        // wParam size, lParam font name
  VC_DESTROY = 3699,
  VC_FIND = 3700,  // wParam VC_FIND_*, lParam wide text
  VC_RENDER_TEXT = 3701,
  VC_SHOW_IMAGES = 3702,
  VC_TIDY_FILE = 3703,  // wParam character set, lParam TTidyRecord*; needs no viewer
  VC_SCROLL_LEFT = 3707,   // wParam pixels
  VC_SCROLL_RIGHT = 3708,  // wParam pixels
  VC_RENDER_TEXT_FILE = 3710,
  VC_TOGGLE_HSCROLL = 3711,
};
// 3690, 3691, 3704-3706 and 3709 carry no command.
constexpr uint32_t kFirstViewerCommand = VC_RESIZE, kLastViewerCommand = VC_TOGGLE_HSCROLL;

enum : uint32_t {
  VC_FIND_MATCH_CASE = 1,
  VC_FIND_BACKWARDS = 2,
  VC_FIND_FROM_TOP = 8,
};

// Renderer to host through the callback of the viewer's CreateViewer.
enum : uint32_t {
  CB_LINK_CLICK = 3784,     // lParam address
  CB_LINK_COVERED = 3785,   // lParam domain or text
  CB_LINK_LEFT = 3786,
  CB_RIGHT_CLICK = 3787,    // lParam TRightClickRecord* (VarnHtml)
  CB_REQUEST_URL = 3788,    // lParam buffer: address in, file name out; result CB_URL_*
  CB_PAGE_INFO = 3789,      // wParam 2: a "shortcut icon" link
  CB_KEY_PRESS = 3790,      // wParam virtual key, lParam CB_KEY_*
  CB_PRINT_HEADER = 3791,   // lParam buffer the host fills
  CB_PRINT_FOOTER = 3792,
  CB_QUERY_LANGUAGE = 3793,  // lParam buffer: code; lParam 0: bit 0 = no link warnings
  CB_STATUS_TEXT = 3794,
  CB_WINSOCK = 3795,
  CB_GET_DIRECTORY = 3796,  // wParam CB_DIR_*, lParam buffer
};

enum : uint32_t {
  CB_DIR_BASE = 3,
  CB_DIR_HOME = 6,
};

enum : uint32_t {
  CB_KEY_SHIFT = 1,
  CB_KEY_CTRL = 2,
  CB_KEY_ALT = 4,
};

// CB_REQUEST_URL answers (VarnHtml's reading).
enum : uint32_t {
  CB_URL_OWN_CACHE = 0,
  CB_URL_LOCAL_FILE = 1,  // name in the buffer
  CB_URL_FETCH = 2,
  CB_URL_PLACEHOLDER = 4,
};

// The buffer the renderer hands to callbacks that carry text.
constexpr size_t kRendererTextBuffer = 4096;
// CB_PRINT_HEADER gets a buffer of its own.
constexpr size_t kPrintHeaderBuffer = 65536;

// Sent or posted to the viewer's vertical bar: CN_BASE + WM_VSCROLL.
constexpr uint32_t kComponentNotifyBase = 0xBC00;
constexpr uint32_t CN_VSCROLL = kComponentNotifyBase + 0x115;
static_assert(CN_VSCROLL == 48405);

// Parent client coordinates; the viewer is right - left + 1 wide.
struct TViewerRect {
  int32_t left, top, right, bottom;
};
static_assert(sizeof(TViewerRect) == 16);

// CB_RIGHT_CLICK's record: every field is 32-bit on the host's side.
struct TRightClickRecord {
  const char* url;
  const char* target;
  uint32_t zero;
  int32_t x, y;  // screen
  const char* word;
};

// VC_TIDY_FILE's record; each name ends at its NUL or its 256th byte.
struct TTidyRecord {
  uint32_t unused;
  char source[256];
  char target[256];
};
static_assert(sizeof(TTidyRecord) == 516);
static_assert(offsetof(TTidyRecord, source) == 4 && offsetof(TTidyRecord, target) == 260);

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(TRightClickRecord) == 24);
static_assert(offsetof(TRightClickRecord, url) == 0 && offsetof(TRightClickRecord, target) == 4 &&
              offsetof(TRightClickRecord, zero) == 8 && offsetof(TRightClickRecord, x) == 12 &&
              offsetof(TRightClickRecord, y) == 16 && offsetof(TRightClickRecord, word) == 20);
#endif

#ifdef _WIN32
// The host callback: (korvo_data, callback code, wParam, lParam).
using TMsgFunc = int32_t(WINAPI*)(void* ref, uint32_t wMsg, uint32_t wParam, uint32_t lParam);
// CreateViewer: the slot number 1-32, 0 when none is left.
using TCreateViewer = uint32_t(WINAPI*)(const RECT* bounds, HWND hParent, uint32_t id, uint32_t bgcolour,
                                        TMsgFunc cfunc, uint32_t flags, void* korvo_data);
using TViewerCommand = int32_t(WINAPI*)(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam);
using TIsVarnWindow = uint32_t(WINAPI*)(HWND wnd);
static_assert(sizeof(RECT) == sizeof(TViewerRect));
#endif
