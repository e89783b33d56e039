// One mail merge: a message per line of the data file, its body the form
// file with the line's fields filled in, sent through the host. The host's
// side is one request function, so that the form sends window messages and
// a benchmark answers them itself.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct MergeSettings {
  std::string data_file, form_file;
  std::string separators;  // empty: nothing can be split
  std::string subject;
  bool copy_self = false, urgent = false, confirm_delivery = false, mime = false;
  size_t address_field = 1;  // 1-based
};

// A WM_F_* request with its wParam and text (a buffer of wParam bytes for
// WM_F_GETTEMPFILE); the host's result.
using MergeRequest = std::function<long(unsigned message, unsigned wparam, char* text)>;

enum class MergeStop { none, no_separators, no_data_file, no_form_file, no_message, no_temp_file };

struct MergeOutcome {
  MergeStop stop = MergeStop::none;
  size_t sent = 0;
  std::vector<size_t> failed_lines;      // the host did not send them
  std::vector<size_t> no_address_lines;  // no text in the address field: not sent
  bool done() const { return stop == MergeStop::none && failed_lines.empty() && no_address_lines.empty(); }
};

// Lines are counted as they stand in the data file, empty ones included.
MergeOutcome run_merge(const MergeSettings& settings, const MergeRequest& request);

// What went wrong with the lines, for the user; empty when nothing did.
// Lists at most the first 20 line numbers of each kind.
std::string merge_failure_text(const MergeOutcome& outcome);
