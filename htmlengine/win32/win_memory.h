// Memory blocks for picture data: large ones from movable global memory.
#pragma once

#include <windows.h>

#include <cstddef>

#include "boundary/abort.h"

namespace htmlengine {

// Abandons the operation in progress without a message: the suite's one
// abort, which every boundary guard passes over silently.
using boundary::EAbort;

struct TMemoryRec {
  void* Data = nullptr;
  std::size_t Size = 0;
  HGLOBAL Handle = nullptr;  // set for global memory, locked until freed
};

namespace HTMLUn2 {
constexpr std::size_t kHeapLimit = 65279;
TMemoryRec AllocMemory(std::size_t size);  // throws EAbort when none can be had
void FreeMemory(TMemoryRec& rec);
}  // namespace HTMLUn2

}  // namespace htmlengine
