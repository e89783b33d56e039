// The toolbar's state and what its message handling, layout and painting
// share.
#pragma once

#include <windows.h>

#include "base/linked_list.h"
#include "base/toolbar.h"
#include "base/toolbar_item.h"

struct ToolbarState {
  DWORD style = 0;
  ToolbarCallback callback = nullptr;
  LPARAM callback_value = 0;
  char path[TOOLBAR_PATH_SIZE] = {};
  int cross_margin = 1;
  int main_margin = 1;
  int separator = 6;
  int default_look = 0, default_width = 0, default_height = 0;
  LinkedList* group_list = nullptr;
  int group = 0;
  LinkedList lists[TOOLBAR_GROUPS] = {};
  HINSTANCE module = nullptr;
  COLORREF background = 0;
  bool subclasses_parent = false;
  int visible_length = 0;  // along the bar, less the scroll buttons shown
};

ToolbarState* toolbar_state(HWND toolbar);
inline bool toolbar_vertical(const ToolbarState& s) { return (s.style & TBS_VERTICAL) != 0; }
inline ToolbarItem* item_of(LinkedList* list, ListNode* node) {
  return static_cast<ToolbarItem*>(list_node_data(list, node));
}
// The resource module, the library's own when none was set.
HINSTANCE toolbar_module(const ToolbarState& s);
HINSTANCE toolbar_class_module();
// To the callback when one is set, else sent to the parent.
LRESULT toolbar_notify(HWND toolbar, const ToolbarState& s, UINT message, WPARAM wparam, LPARAM lparam);

// Takes the parent's messages while a toolbar subclasses it.
LRESULT CALLBACK toolbar_parent_proc(HWND parent, UINT message, WPARAM wparam, LPARAM lparam);

// Layout (base/toolbar_layout.cpp).
int load_toolbar(HWND toolbar, ToolbarState& s, WPARAM flags, const char* text);
void position_group(HWND toolbar, ToolbarState& s);
int group_length(HWND toolbar, ToolbarState& s);
void update_scroll_buttons(HWND toolbar, ToolbarState& s);
void scroll_toolbar(HWND toolbar, ToolbarState& s, bool forward);
void destroy_group_windows(ToolbarState& s, int group);
void free_toolbar_groups(ToolbarState& s);
// The toolbar placed in its parent as loading and the parent's WM_SIZE do it.
void fit_toolbar_to_parent(HWND toolbar, const ToolbarState& s, int cross_size);

// Painting (base/toolbar_paint.cpp).
void paint_toolbar_background(HWND toolbar, const ToolbarState& s, HDC dc);
void paint_toolbar_edges(HWND toolbar, const ToolbarState& s, HDC dc);
void repaint_toolbar_edges(HWND toolbar, const ToolbarState& s);
