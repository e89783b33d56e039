// The module's own new and delete for small blocks. A message's document is
// a few hundred thousand small records made together and freed together;
// the system heap's locked calls cost them several milliseconds per
// message under Wine, where a free list per block size costs a few
// instructions. Larger blocks go to the C library.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

static_assert(sizeof(void*) == 4, "the chunk map covers a 32-bit address space");

namespace {

constexpr uintptr_t kChunkBits = 16;  // VirtualAlloc hands out 64 KB-aligned regions
constexpr size_t kChunk = size_t{1} << kChunkBits;
constexpr size_t kGrain = 8;  // what the C library's malloc aligns to here
constexpr size_t kLargest = 256;
constexpr size_t kClasses = kLargest / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* next = nullptr;  // not yet handed out in the newest chunk
  char* end = nullptr;
};

// The chunks' block sizes by chunk number; 0: not one of ours.
uint8_t chunk_class[size_t{1} << (32 - kChunkBits)];
SizeClass classes[kClasses + 1];
std::atomic_flag busy = ATOMIC_FLAG_INIT;
// Set when the module unloads and its chunks go back to the system: a block
// freed by a later destructor is then forgotten, and new ones come from the
// C library.
bool released = false;

class Lock {
 public:
  Lock() {
    while (busy.test_and_set(std::memory_order_acquire)) SwitchToThread();
  }
  ~Lock() { busy.clear(std::memory_order_release); }
};

void* Take(size_t size) {
  const size_t index = (size + kGrain - 1) / kGrain;
  SizeClass& c = classes[index];
  Lock lock;
  if (released) return std::malloc(size);
  if (FreeBlock* b = c.free) {
    c.free = b->next;
    return b;
  }
  const size_t block = index * kGrain;
  if (!c.next || static_cast<size_t>(c.end - c.next) < block) {
    char* chunk = static_cast<char*>(VirtualAlloc(nullptr, kChunk, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!chunk) return nullptr;
    chunk_class[reinterpret_cast<uintptr_t>(chunk) >> kChunkBits] = static_cast<uint8_t>(index);
    c.next = chunk;
    c.end = chunk + kChunk;
  }
  void* b = c.next;
  c.next += block;
  return b;
}

void* Allocate(size_t size) {
  if (size == 0) size = 1;
  return size <= kLargest ? Take(size) : std::malloc(size);
}

void Release(void* p) {
  if (!p) return;
  const uint8_t index = chunk_class[reinterpret_cast<uintptr_t>(p) >> kChunkBits];
  if (index == 0) {
    std::free(p);
    return;
  }
  FreeBlock* b = static_cast<FreeBlock*>(p);
  Lock lock;
  if (released) return;
  b->next = classes[index].free;
  classes[index].free = b;
}

// Made before the module's other objects of static life that allocate (the
// C++ library's start-up comes first): destroyed after them.
struct ChunkRelease {
  ~ChunkRelease() {
    Lock lock;
    released = true;
    for (size_t i = 0; i < sizeof chunk_class; ++i)
      if (chunk_class[i]) VirtualFree(reinterpret_cast<void*>(uintptr_t{i} << kChunkBits), 0, MEM_RELEASE);
  }
};
ChunkRelease chunk_release __attribute__((init_priority(101)));

void* AllocateOrThrow(size_t size) {
  for (;;) {
    if (void* p = Allocate(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
