/*
 * Pure helpers for the message dialogs: each works on its arguments alone, so none needs a window
 * or an order of calls.
 */
#include "ombrel/dialogs/message_layout.h"

namespace OmbrelDialogs {

TMessageSetup DecodeMessageFlags(unsigned flags) {
  TMessageSetup setup{TButtonSet::bsNone, TMessageIcon::miNone, 0};
  // Each group of four bits is decoded by itself: 0x124 gives Yes/No, the question icon and
  // default index 1. A value without a case keeps the starting value.
  switch (flags & 0x0F) {
    case 0: setup.Buttons = TButtonSet::bsOkOnly; break;
    case 3: setup.Buttons = TButtonSet::bsYesNoCancel; break;
    case 4: setup.Buttons = TButtonSet::bsYesNo; break;
    default: break;
  }
  switch (flags & 0xF0) {
    case 0x10: setup.Icon = TMessageIcon::miError; break;
    case 0x20: setup.Icon = TMessageIcon::miQuestion; break;
    case 0x30: setup.Icon = TMessageIcon::miWarning; break;
    case 0x40: setup.Icon = TMessageIcon::miInformation; break;
    default: break;
  }
  switch (flags & 0xF00) {
    case 0x100: setup.DefaultIndex = 1; break;
    case 0x200: setup.DefaultIndex = 2; break;
    default: break;
  }
  return setup;
}

void MoveCustomButtons(int& left_x, int left_width, int& right_x) {
  // With left_x 63, left_width 100 and right_x 311 the step is (311 - 163) / 4 = 37, so the
  // buttons move to 100 and 274.
  int gap = (right_x - (left_x + left_width)) / 4;
  left_x += gap;
  right_x -= gap;
}

std::u16string StripHyperlinkFields(std::u16string line) {
  static const std::u16string kField = u"HYPERLINK";
  size_t from = 0;
  // Each pass that finds the field name erases at least its nine letters, so the loop ends.
  for (;;) {
    size_t at = line.find(kField, from);
    if (at == std::u16string::npos) return line;
    size_t after = at + kField.size();
    size_t open = line.find(u'"', after);
    size_t close = open == std::u16string::npos ? open : line.find(u'"', open + 1);
    if (close != std::u16string::npos) {
      line.erase(at, close + 1 - at);
      // A field name the removal joined starts at most eight letters back.
      from = at > kField.size() - 1 ? at - (kField.size() - 1) : 0;
      continue;
    }
    // Not closed: drop the instruction up to the text after its blanks and quotes.
    size_t end = open == std::u16string::npos ? after : open;
    while (end < line.size() && (line[end] == u' ' || line[end] == u'"')) ++end;
    line.erase(at, end - at);
    from = at > kField.size() - 1 ? at - (kField.size() - 1) : 0;
  }
}

}  // namespace OmbrelDialogs
