// The note's fields from arbitrary bytes: the memo ends the body with LF
// line ends only, and the form data never reads past its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/telnote32/telnote_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields(9);
  size_t field = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && field + 1 < fields.size()) {
      ++field;
      continue;
    }
    fields[field] += static_cast<char>(data[i]);
  }
  TelnoteNote note;
  note.caller = fields[0];
  note.organisation = fields[1];
  note.action_label = fields[2];
  note.number_type = fields[3];
  note.area_code = fields[4];
  note.number = fields[5];
  note.extension = fields[6];
  note.memo = fields[7];
  note.has_memo = !note.memo.empty();
  note.response = static_cast<TelnoteResponse>(size % 3);
  const std::string body = telnote_body(note);
  const std::string memo = lf_line_ends(note.memo);
  if (memo.find('\r') != std::string::npos) std::abort();
  if (note.has_memo && body.compare(body.size() - memo.size(), memo.size(), memo) != 0) std::abort();
  (void)telnote_read_form_data(fields[8].c_str());
  (void)telnote_subject(note.caller);
  if (size >= 5) (void)telnote_date_text(data);
  return 0;
}
