// Sorting a result list by one text field of its records. The kit's own
// dlist_sort is an exchange sort; the result lists hold up to 5,000 rows,
// so they are sorted in n log n here, stably, moving the data pointers.
#pragma once

#include <cstddef>

#include "forms/ctlkit/dlist.h"

// compare(a, b) < 0 when a goes first; the texts start text_offset bytes
// into each record. Returns 0 for an inline (mode 2) list, whose data
// cannot move between nodes.
using text_compare = int (*)(const char* a, const char* b);
int sort_results_by_text(dlist* list, size_t text_offset, text_compare compare);
