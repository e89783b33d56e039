// The preference reader on any bytes, and the writer on what it read: they
// must neither crash nor read past their input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/lookup/pref_file.h"
#include "forms/lookup/search_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const PrefContent content = pref_read(text, 7);
  SearchHistory history;
  for (const std::string& entry : content.search_for) history.add_loaded(entry);
  std::vector<std::string> values;
  for (const auto& fields : content.directories) values.push_back(pref_directory_value(fields));
  pref_read(pref_write("#", values, content.top, content.left, history.texts()), 7);
  return 0;
}
