#include "base/clipboard_tools.h"

#include <cstring>
#include <string>

int copy_marked_to_clipboard(LinkedList* list, HWND owner) {
  if (!list) return 0;
  std::string text;
  bool any = false;
  for (ListNode* node = list->first; node; node = node->next) {
    if (!(node->flags & LIST_NODE_MARKED)) continue;
    any = true;
    const char* row = static_cast<const char*>(list_node_data(list, node));
    if (row) text += row;
    text += "\r\n";
  }
  if (!any) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!block) return 0;
  void* bytes = GlobalLock(block);
  if (!bytes) {
    GlobalFree(block);
    return 0;
  }
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return 0;
  }
  EmptyClipboard();
  bool placed = SetClipboardData(CF_TEXT, block) != nullptr;
  CloseClipboard();
  if (!placed) GlobalFree(block);
  return placed;
}
