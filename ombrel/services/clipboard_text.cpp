/*
 * Copies texts between strings and global memory blocks and moves them to and from the clipboard.
 * Blocks are made with their NUL and handed over by release, after which the receiver must free
 * them.
 */
#include "ombrel/services/clipboard_text.h"

#include <cstring>

#include "base/clipboard_text.h"
#include "base/win_handles.h"

namespace StrTools {
namespace {

std::string BlockText(HGLOBAL block) {
  GlobalLockScope lock(block);
  auto text = lock.as<const char>();
  if (!text) return {};
  // The length ends at the NUL or at the block's size, whichever comes first.
  return std::string(text, strnlen(text, lock.size()));
}

// The text and its NUL.
GlobalBlock TextBlockA(const std::string& s) { return global_block_of(s.c_str(), s.size() + 1); }
GlobalBlock TextBlock(const std::u16string& s) { return global_block_of(s.c_str(), (s.size() + 1) * sizeof(char16_t)); }

}  // namespace

std::string GlobalToStrA(HGLOBAL block, bool free_block) {
  if (!block) return {};
  std::string text = BlockText(block);
  if (free_block) GlobalFree(block);
  return text;
}

HGLOBAL StrToGlobalA(const std::string& s) { return s.empty() ? nullptr : TextBlockA(s).release(); }
HGLOBAL StrToGlobal(const std::u16string& s) { return s.empty() ? nullptr : TextBlock(s).release(); }

std::string GetClipboardTextA(bool empty_after) {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return {};
  ClipboardScope clipboard(nullptr);
  if (!clipboard.opened()) return {};
  // The handle still belongs to the clipboard: it is not freed here, and its text is copied before
  // EmptyClipboard destroys it.
  std::string text = BlockText(GetClipboardData(CF_TEXT));
  if (empty_after) EmptyClipboard();
  return text;
}

bool SetClipboardText(const std::u16string& text, HWND owner) {
  ClipboardScope clipboard(owner);
  if (!clipboard.opened()) return false;
  // Emptying a clipboard opened without a window leaves it ownerless, which makes a following
  // SetClipboardData fail.
  if (owner) EmptyClipboard();
  // An empty text is still a text: a block with only its NUL.
  return clipboard_take(CF_UNICODETEXT, TextBlock(text));
}

}  // namespace StrTools
