#include "base/clipboard_tools.h"

#include <string>

#include "base/clipboard_text.h"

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
  return put_clipboard(owner, CF_TEXT, text.c_str(), text.size() + 1);
}
