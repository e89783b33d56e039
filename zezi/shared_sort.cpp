#include "zezi/shared_sort.h"

#include <mutex>

namespace {

std::mutex& sort_lock() {
  static std::mutex lock;
  return lock;
}

struct Sorter {
  size_t size;
  ElementCompare compare;
  void* context;

  unsigned char* at(unsigned char* base, size_t i) const { return base + i * size; }

  void swap(unsigned char* a, unsigned char* b) const {
    if (a == b) return;
    for (size_t i = 0; i < size; ++i) {
      const unsigned char t = a[i];
      a[i] = b[i];
      b[i] = t;
    }
  }

  int cmp(const unsigned char* a, const unsigned char* b) const { return compare(a, b, context); }

  void sort(unsigned char* base, size_t n) const {
    while (n > 1) {
      if (n == 2) {
        if (cmp(at(base, 0), at(base, 1)) > 0) swap(at(base, 0), at(base, 1));
        return;
      }
      // Median of first, middle and last goes to the front as the pivot.
      unsigned char* first = at(base, 0);
      unsigned char* mid = at(base, n / 2);
      unsigned char* last = at(base, n - 1);
      if (cmp(mid, first) < 0) swap(mid, first);
      if (cmp(last, mid) < 0) {
        swap(last, mid);
        if (cmp(mid, first) < 0) swap(mid, first);
      }
      swap(first, mid);

      // Partition: [pivot and equals | less | unknown | greater]
      size_t equal_end = 1, lo = 1, hi = n;
      while (lo < hi) {
        const int c = cmp(at(base, lo), first);
        if (c < 0) {
          ++lo;
        } else if (c == 0) {
          swap(at(base, lo), at(base, equal_end));
          ++equal_end;
          ++lo;
        } else {
          --hi;
          swap(at(base, lo), at(base, hi));
        }
      }
      // Move the equal run between the less and greater parts.
      const size_t less = lo - equal_end;
      const size_t moved = equal_end < less ? equal_end : less;
      for (size_t i = 0; i < moved; ++i) swap(at(base, i), at(base, lo - moved + i));
      const size_t greater = n - lo;
      unsigned char* greater_start = at(base, lo);
      // Recurse into the smaller side, loop on the larger.
      if (less < greater) {
        sort(base, less);
        base = greater_start;
        n = greater;
      } else {
        sort(greater_start, greater);
        n = less;
      }
    }
  }
};

}  // namespace

void shared_sort(void* base, size_t count, size_t element_size, ElementCompare compare, void* context) {
  if (!base || count < 2 || !element_size || !compare) return;
  std::lock_guard<std::mutex> guard(sort_lock());
  Sorter{element_size, compare, context}.sort(static_cast<unsigned char*>(base), count);
}
