// Module-wide state of picture fetching: the stop flag, the go-online
// answer, and the fetch in progress. Only the wait for wget lets window
// messages run during a fetch; what they ask that cannot run inside it
// (another fetch, destroying a viewer) is refused or put off until the
// fetch has returned.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct FetchState {
  bool stop = false;                // no more fetching for this message
  bool go_online_answered = false;  // the user agreed to work online for this message
  int depth = 0;                    // fetches on the stack
  std::string online_question;      // ictmsg1 of the language file
  std::string online_title;         // ictmsg2
  std::vector<std::function<void()>> after_fetch;
};

FetchState& fetch_state();

inline bool FetchInProgress() { return fetch_state().depth > 0; }

// Marks a fetch on the stack for its lifetime; when the outermost one ends,
// the actions put off meanwhile are scheduled to run from the next message
// loop (after the picture request that fetched has returned).
class FetchScope {
 public:
  FetchScope() { ++fetch_state().depth; }
  ~FetchScope();
  FetchScope(const FetchScope&) = delete;
  FetchScope& operator=(const FetchScope&) = delete;
};

// Runs the action at once when no fetch is in progress. During one it sets
// the stop flag (which ends a wget wait) and runs the action after the
// fetch. Returns true when the action ran at once.
bool RunAfterFetch(std::function<void()> action);

// Runs the actions put off so far when no fetch is in progress.
void RunDeferredActions();
