// Japanese 8-bit encodings to Shift-JIS, for documents the tokenizer reads
// in code page 932.
#pragma once

#include <string>
#include <string_view>

namespace htmlengine::ReadHTML {

// ESC $ @ or ESC $ B, and ESC ( J or ESC ( B after the later of them.
bool HasIso2022JpEscapes(std::string_view text);
// Drops the escapes; single-byte runs keep their low 7 bits, double-byte
// runs become Shift-JIS pairs.
std::string Iso2022JpToShiftJis(std::string_view text);
// In place: pairs of bytes above 160 become Shift-JIS pairs; other bytes
// stay and end a pair. The length does not change.
void EucJpToShiftJis(std::string& text);

}  // namespace htmlengine::ReadHTML
