// The page history: 99 recorded pages, Back and Forward.
#include "help/kvhelp_model_internal.h"

void kvhelp_history_record(kvhelp_context* c, int32_t page) {
  int32_t* h = c->history;
  // At 99 held pages a further page is shown but not recorded.
  if (h[KVHELP_HISTORY_CURRENT] >= KVHELP_HISTORY_PAGES) return;
  h[++h[KVHELP_HISTORY_CURRENT]] = page;
  h[KVHELP_HISTORY_LAST] = h[KVHELP_HISTORY_CURRENT];
}

int32_t kvhelp_history_back(kvhelp_context* c) {
  int32_t* h = c->history;
  if (h[KVHELP_HISTORY_CURRENT] < 2) return 0;
  return h[--h[KVHELP_HISTORY_CURRENT]];
}

int32_t kvhelp_history_forward(kvhelp_context* c) {
  int32_t* h = c->history;
  if (h[KVHELP_HISTORY_CURRENT] >= h[KVHELP_HISTORY_LAST]) return 0;
  return h[++h[KVHELP_HISTORY_CURRENT]];
}
