// Text search over the document model; a match never spans two lines.
#pragma once

#include "platform/ter32/model/document.h"

#include <optional>
#include <string_view>

namespace ter {

struct FindOptions {
  bool forward = true;
  bool match_case = false;
  bool whole_word = false;
};

// Forward: the first match that starts at or after `from`. Backward: the
// last match that starts before `from`.
std::optional<Pos> find(const Document& doc, std::u16string_view what, Pos from, FindOptions options);

char16_t fold_case(char16_t c);
bool is_word_char(char16_t c);

}  // namespace ter
