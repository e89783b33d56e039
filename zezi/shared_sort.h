// One process-wide three-way quicksort over fixed-size elements, run under
// its own lock. Lock order for callers: their own table lock, then this.
#pragma once

#include <cstddef>

// Three-way compare of two elements: negative, zero or positive.
using ElementCompare = int (*)(const void* a, const void* b, void* context);

void shared_sort(void* base, size_t count, size_t element_size, ElementCompare compare, void* context);
