#include "base/random_tools.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "base/once_lock.h"
#include "base/random_lcg.h"

namespace {

constexpr char kNameAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

struct Generator {
  OnceLock lock;
  uint32_t state = 0;
  bool seeded = false;
};

Generator& generator() {
  static Generator g;
  return g;
}

}  // namespace

void random_seed(uint32_t seed) {
  Generator& g = generator();
  OnceLock::Guard guard(g.lock);
  g.state = seed;
  g.seeded = true;
}

void random_reseed() { random_seed(GetTickCount()); }

int random_next() {
  Generator& g = generator();
  OnceLock::Guard guard(g.lock);
  if (!g.seeded) {
    g.state = GetTickCount();
    g.seeded = true;
  }
  return lcg_next(g.state);
}

unsigned random_below(unsigned n) { return lcg_scale(n, random_next()); }

char* shuffle_chars(const char* text, int count, uint32_t seed) {
  if (count < 0) count = 0;
  char* out = static_cast<char*>(std::calloc(count + 1, 1));
  if (!out) return nullptr;
  if (seed) random_seed(seed);
  int n = text ? static_cast<int>(strnlen(text, count)) : 0;
  char pool[256];
  char* heap_pool = n > static_cast<int>(sizeof pool) ? static_cast<char*>(std::malloc(n)) : nullptr;
  char* left = heap_pool ? heap_pool : pool;
  if (n > static_cast<int>(sizeof pool) && !heap_pool) {
    std::free(out);
    return nullptr;
  }
  std::memcpy(left, text, n);
  // Each character is drawn once: take a random one, fill its place with the last.
  for (int i = 0, remaining = n; i < n; ++i, --remaining) {
    unsigned j = random_below(remaining);
    out[i] = left[j];
    left[j] = left[remaining - 1];
  }
  std::free(heap_pool);
  return out;
}

const char* random_name8() {
  static char name[9];
  for (int i = 0; i < 8; ++i) name[i] = kNameAlphabet[random_next() % 36];
  name[8] = 0;
  return name;
}
