// Putting bytes on the clipboard, for every module of the suite: one global
// block per format, handed to the clipboard or freed. Header-only.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>

#include "base/win_handles.h"

// A movable global block holding a copy of the bytes; empty when no
// memory could be had.
inline GlobalBlock global_block_of(const void* data, std::size_t bytes) {
  GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes ? bytes : 1));
  if (!block) return block;
  GlobalLockScope lock(block.get());
  if (!lock.get()) return GlobalBlock();
  if (bytes) std::memcpy(lock.get(), data, bytes);
  return block;
}

// With the clipboard open: hands the block over for the format; false (and
// the block freed) when the clipboard does not take it.
inline bool clipboard_take(UINT format, GlobalBlock block) {
  if (!block || !SetClipboardData(format, block.get())) return false;
  block.release();  // the clipboard's now
  return true;
}

// Opens the clipboard, empties it and puts the bytes there in one format.
inline bool put_clipboard(HWND owner, UINT format, const void* data, std::size_t bytes) {
  GlobalBlock block = global_block_of(data, bytes);
  if (!block) return false;
  ClipboardScope clipboard(owner);
  if (!clipboard.opened()) return false;
  EmptyClipboard();
  return clipboard_take(format, std::move(block));
}
