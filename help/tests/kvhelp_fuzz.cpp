// The help file grammars on arbitrary text, and the whole model opening
// arbitrary bytes as a help file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "help/kvhelp_model_internal.h"
#include "help/tests/memory_file_system.h"
#include "help/tests/test_temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    kvhelp_contents_entry c;
    kvhelp_parse_contents_line(line.c_str(), &c);
    kvhelp_index_entry i;
    if (kvhelp_parse_index_line(line.c_str(), &i)) kvhelp_index_id_count(i);
    int32_t placement[5];
    kvhelp_parse_placement(line.c_str(), placement);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  kvhelp_header header;
  kvhelp_read_header(text, &header);
  kvhelp_name_table topics(&text, '\t'), files(&text, '*');
  int32_t number;
  std::string name;
  topics.number_of(text.substr(0, 12).c_str(), &number);
  files.number_of("a*b", &number);
  topics.name_of(1, &name);

  // The same bytes as a help file: open, expand every book row, close.
  memory_fs::scope fs;
  memory_fs::files()["FUZZ.KHC"] = std::vector<uint8_t>(data, data + size);
  use_temp_dir("TMP");
  if (kvhelp_context* c = kvhelp_model_open("FUZZ.KHC")) {
    int rows = 0;
    for (ListNode* n = c->visible.first; n && rows < 200; n = n->next, ++rows)
      if (n->flags & KVHELP_ROW_BOOK) kvhelp_expand_book(c, n);
    kvhelp_start_page(c);
    std::string path;
    kvhelp_page_file(c, 1, &path);
    kvhelp_model_close(c);
  }
  use_temp_dir(nullptr);
  return 0;
}
