/*
 * Hands out blocks from the C++ heap up to kHeapLimit bytes and from locked global memory above
 * that. The Handle in the record tells FreeMemory which way to release the block.
 */
#include "htmlengine/win32/win_memory.h"

#include <new>

namespace htmlengine::HTMLUn2 {

TMemoryRec AllocMemory(std::size_t size) {
  TMemoryRec r;
  r.Size = size;
  if (size > kHeapLimit) {
    r.Handle = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!r.Handle) throw EAbort();
    r.Data = GlobalLock(r.Handle);
    if (!r.Data) {
      GlobalFree(r.Handle);
      throw EAbort();
    }
  } else {
    // A request for 0 bytes still gets a real block, so Data is never null on return.
    r.Data = ::operator new(size == 0 ? 1 : size, std::nothrow);
    if (!r.Data) throw EAbort();
  }
  return r;
}

void FreeMemory(TMemoryRec& r) {
  if (r.Handle) {
    GlobalUnlock(r.Handle);
    GlobalFree(r.Handle);
  } else {
    ::operator delete(r.Data);
  }
  // Clearing the record makes a second call on it do nothing.
  r = TMemoryRec{};
}

}  // namespace htmlengine::HTMLUn2
