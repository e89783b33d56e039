// The merge's splitter and substitution on any bytes: the first byte says
// how many separator characters follow, then the data line, a NUL and the
// form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "forms/merja32/merge_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t count = data[0] % 8 < all.size() ? data[0] % 8 : all.size();
  const std::string_view separators = all.substr(0, count), rest = all.substr(count);
  const size_t nul = rest.find('\0');
  const std::string_view line = rest.substr(0, nul), form = nul == std::string_view::npos ? "" : rest.substr(nul + 1);
  const auto fields = split_merge_fields(line, separators);
  if (fields.empty() || fields.size() > kMergeFieldsMax) std::abort();
  size_t total = 0;
  for (std::string_view field : fields) total += field.size();
  const std::string out = substitute_fields(form, fields);
  // Each form character gives at most two, a placeholder at most a field.
  if (out.size() > 2 * form.size() + form.size() * total) std::abort();
  return 0;
}
