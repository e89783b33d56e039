// Copying the marked rows of a list to the clipboard.
#pragma once

#include <windows.h>

#include "base/linked_list.h"

// The data strings of the marked nodes, each followed by CR LF, as
// CF_TEXT; 0 when nothing is marked or the clipboard cannot be set.
int copy_marked_to_clipboard(LinkedList* list, HWND owner);
