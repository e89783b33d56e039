// Quote-aware paragraph reflow: rewraps a character stream to a width while
// keeping each paragraph's quote prefix ("> ") or indentation.
#pragma once

constexpr int REFLOW_DEFAULT_WIDTH = 74;
constexpr int REFLOW_MIN_WIDTH = 20;
constexpr int REFLOW_MAX_WIDTH = 510;  // the line buffer holds 512 bytes
constexpr const char* EDITOR_QUOTE_CHARS = "+>!#]}";

using ReflowEmitFn = void (*)(void* user, const char* line);  // one line, no line end
using ReflowReadFn = int (*)(void* user);                     // next character, -1 at the end

// Reads the whole input once through read and hands every output line to
// emit. width 0 means 74; it is raised to 20 and cut to 510. Returns 1.
int reflow_paragraphs(void* user, ReflowEmitFn emit, ReflowReadFn read, const char* quote_chars, int reserved,
                      int width);
