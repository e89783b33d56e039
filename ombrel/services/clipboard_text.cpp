#include "ombrel/services/clipboard_text.h"

#include <cstring>

#include "ombrel/services/win_handles.h"

namespace StrTools {
namespace {

HGLOBAL NewBlock(const void* data, size_t bytes, size_t nul_size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes + nul_size);
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, data, bytes);
  std::memset(static_cast<char*>(p) + bytes, 0, nul_size);
  GlobalUnlock(block);
  return block;
}

std::string BlockText(HGLOBAL block) {
  TGlobalLock lock(block);
  auto text = static_cast<const char*>(lock.Data());
  if (!text) return {};
  return std::string(text, strnlen(text, lock.Size()));
}

class TClipboard {
 public:
  explicit TClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~TClipboard() {
    if (open_) CloseClipboard();
  }
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;
  bool Open() const { return open_; }

 private:
  bool open_;
};

}  // namespace

std::string GlobalToStrA(HGLOBAL block, bool free_block) {
  if (!block) return {};
  std::string text = BlockText(block);
  if (free_block) GlobalFree(block);
  return text;
}

HGLOBAL StrToGlobalA(const std::string& s) { return s.empty() ? nullptr : NewBlock(s.data(), s.size(), 1); }

HGLOBAL StrToGlobal(const std::u16string& s) {
  return s.empty() ? nullptr : NewBlock(s.data(), s.size() * sizeof(char16_t), sizeof(char16_t));
}

std::string GetClipboardTextA(bool empty_after) {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return {};
  TClipboard clipboard(nullptr);
  if (!clipboard.Open()) return {};
  std::string text = BlockText(GetClipboardData(CF_TEXT));
  if (empty_after) EmptyClipboard();
  return text;
}

bool SetClipboardText(const std::u16string& text, HWND owner) {
  TClipboard clipboard(owner);
  if (!clipboard.Open()) return false;
  if (owner) EmptyClipboard();
  // An empty text is still a text: a block with only its NUL.
  HGLOBAL block = NewBlock(text.data(), text.size() * sizeof(char16_t), sizeof(char16_t));
  if (!block) return false;
  if (!SetClipboardData(CF_UNICODETEXT, block)) {
    GlobalFree(block);  // the clipboard did not take it
    return false;
  }
  return true;
}

}  // namespace StrTools
