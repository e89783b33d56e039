// Wide-string, code-page and path routines shared by the engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "htmlengine/engine_platform.h"

namespace htmlengine::HTMLUn2 {

// Bytes of the character at p (UTF-8 by its lead byte; other code pages
// as the platform's next-character routine says, 0 when none).
int CharLength(int codePage, const char* p, const char* end);
std::u16string MultibyteToWide(int codePage, std::string_view text);
std::string WideToMultibyte(int codePage, std::u16string_view text);

std::u16string WideUpperCase(std::u16string_view text);
std::u16string WideLowerCase(std::u16string_view text);
std::size_t WidePos(std::u16string_view sub, std::u16string_view text);
bool WideSameText(std::u16string_view a, std::u16string_view b);
std::u16string WideTrim(std::u16string_view text);
// Position of sub searching from the 1-based position from; 0 when none.
std::size_t PosFrom(std::string_view sub, std::string_view text, std::size_t from);
inline int IntMin(int a, int b) { return a < b ? a : b; }
inline int IntMax(int a, int b) { return a > b ? a : b; }

// Leading characters whose width fits; 0 and 0 for width <= 0 or no text.
void FitText(ITextMeasurer& measurer, const char16_t* text, int count, int width, int& fit, int& fitWidth);
int TextWidth(ITextMeasurer& measurer, const char16_t* text, int count);

std::string UrlToDosPath(std::string_view text);
std::string UrlToLocalPath(std::string_view url, std::string_view basePath);

}  // namespace htmlengine::HTMLUn2
