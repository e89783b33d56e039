// ZT_SPLITTER: a thin bar between two sibling panes that the user drags to
// share the space between them. While dragging, a dotted line follows the
// mouse across the parent; on release the bar moves, optionally resizes
// both panes itself, and tells the parent how far it moved.
#pragma once

#include <windows.h>

#include <cstdint>

constexpr const char SPLITTER_CLASS[] = "ZT_SPLITTER";

constexpr UINT WM_SPLITTER_SET_PANES = 1481;   // first pane, second pane
constexpr UINT WM_SPLITTER_SET_FLAGS = 1482;   // flags, 0
constexpr UINT WM_SPLITTER_MOVED = 1483;       // to the parent: signed distance, control id
constexpr UINT WM_SPLITTER_GET_LIMITS = 1484;  // to the parent: 0, control id -> low | high << 16, 0 defaults

constexpr uint32_t SPLITTER_VERTICAL = 0x1;  // the bar moves sideways
constexpr uint32_t SPLITTER_RESIZE_PANES = 0x2;
constexpr uint32_t SPLITTER_TABSTOP = 0x400;

// How far from a pane's far edge the default limits keep the bar.
constexpr int SPLITTER_DEFAULT_MARGIN = 30;

int register_splitter_class(HINSTANCE module);
HWND create_splitter(HWND parent, HWND first, HWND second, int id, uint32_t flags);
