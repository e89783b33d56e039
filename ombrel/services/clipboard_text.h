// Texts in global memory blocks and on the clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace StrTools {

// The NUL-terminated 8-bit text of a block (never read past its end);
// frees the block afterwards when free_block is set.
std::string GlobalToStrA(HGLOBAL block, bool free_block);
// A new movable block with s and its NUL, owned by the receiver; none for
// an empty s.
HGLOBAL StrToGlobalA(const std::string& s);
HGLOBAL StrToGlobal(const std::u16string& s);

// The clipboard's plain 8-bit text (opened without an owner); empties the
// clipboard afterwards when empty_after is set.
std::string GetClipboardTextA(bool empty_after);
// Puts text on the clipboard as UTF-16 text. With an owner window the
// clipboard is emptied first; without one the text joins what is there.
bool SetClipboardText(const std::u16string& text, HWND owner);

}  // namespace StrTools
