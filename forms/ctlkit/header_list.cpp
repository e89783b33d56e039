// Building list-select controls over dialog items, with a frame and a
// column header when a placeholder describes the columns.
#include <cstdlib>
#include <cstring>
#include <string>

#include "forms/ctlkit/frame3d.h"
#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/ctlkit/listselect.h"

// Creates the list on the rectangle of an existing dialog item, which itself is left in place. The
// result is null when the item does not exist or the window cannot be created.
HWND create_listselect_over(HWND dialog, int item, int new_id, BOOL keep_background) {
  HWND control = GetDlgItem(dialog, item);
  if (!control) return nullptr;
  RECT rect;
  rect_over_control(control, dialog, &rect);
  HWND list = CreateWindowExA(0, kit_list_class, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(new_id)), kit_instance, nullptr);
  // The background brush is a property of the window class, so setting it through this window
  // applies to all windows of the class.
  if (list && !keep_background)
    SetClassLongPtrA(list, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetStockObject(WHITE_BRUSH)));
  return list;
}

// Builds a frame, a header and a list in the area of one placeholder, whose window text describes
// the columns. Both the list-select and the header class must be registered first. The list is
// returned; the frame and header can be reached by their ids.
HWND create_header_list(HWND dialog, int placeholder, int list_id, int header_id, int frame_id, BOOL keep_background) {
  HWND item = GetDlgItem(dialog, placeholder);
  if (!item) return nullptr;
  char columns[257] = {};  // "title,width,flags;..."
  // At most 256 characters are read, so a longer description loses its end.
  GetWindowTextA(item, columns, sizeof columns);
  HWND frame = create_frame3d_over(item, dialog, frame_id, 0);
  if (!frame) return nullptr;
  // Header and list lie on top of the frame as its siblings, so the frame must not erase its
  // interior.
  SendMessageA(frame, FRM_SETNOERASE, 0, FRM_NOERASE);
  RECT r;
  GetWindowRect(frame, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  // The children stay inside the two-pixel edge. In a frame of 300 by 120 the header is 296 by 18
  // at offset 2,2 and the list 296 by 98 at offset 2,20, which leaves two pixels at the bottom.
  const int width = r.right - r.left, height = r.bottom - r.top;
  HWND header =
      CreateWindowExA(0, kit_headctrl_class, "", WS_CHILD | WS_VISIBLE, r.left + 2, r.top + 2, width - 4, 18, dialog,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(header_id)), kit_instance, nullptr);
  HWND list = CreateWindowExA(0, kit_list_class, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r.left + 2, r.top + 20,
                              width - 4, height - 22, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(list_id)),
                              kit_instance, nullptr);
  if (!header || !list) return nullptr;
  SendMessageA(header, HCM_SETLINKEDWINDOW, reinterpret_cast<WPARAM>(list), 0);
  if (!keep_background)
    SetClassLongPtrA(list, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetStockObject(WHITE_BRUSH)));

  // "title,width,flags;..."; an item without all three parts is skipped.
  int column = 0;
  // For "Name,120,0;-,50,16" this adds Name with width 120, then an untitled column of width 50
  // with flag 16, which is HCF_NOSORT. The numbers are read as decimal, and strtok passes over
  // empty items.
  for (char* item_text = std::strtok(columns, ";"); item_text; item_text = std::strtok(nullptr, ";")) {
    std::string text = item_text;
    size_t first = text.find(','), second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos) continue;
    std::string title = text.substr(0, first);
    const int column_width = std::atoi(text.substr(first + 1, second - first - 1).c_str());
    const int column_flags = std::atoi(text.substr(second + 1).c_str());
    if (title == "-") title.clear();
    // The header refuses a column once it has ten, so the remaining items are dropped. The index
    // counts added columns and not items, which keeps the flags on the right column after a
    // skipped item.
    if (!SendMessageA(header, HCM_ADDCOLUMN, column_width, reinterpret_cast<LPARAM>(title.c_str()))) break;
    if (column_flags) SendMessageA(header, HCM_SETCOLUMNFLAGS, column, column_flags);
    ++column;
  }
  return list;
}
