// The CSS parser: style sheets into a TStyleList, style attributes into
// one TProperties.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace htmlengine {

class TStyleList;
class TProperties;

namespace StylePars {

// Gives the next character of the sheet, 0 at the end.
using TGetChar = std::function<char()>;

// Parses rules until the end or, without continueAtLessThan, until a "<".
// ch holds the first character on entry and, upper-cased, the one where
// parsing stopped on return. base makes url( references absolute.
void ParseStyleText(TStyleList& styles, char& ch, const TGetChar& reader, bool continueAtLessThan,
                    const std::string& base);
void ParseStyleAttribute(std::string_view text, TProperties& target);

// Orders the parts of a simple selector: element, classes, pseudo-class,
// id, each group alphabetically, equal parts once.
std::string SortSimpleSelector(std::string_view selector);
// The style-list key of a lower-cased, trimmed selector.
std::string SelectorKey(std::string selector, bool sort, TStyleList& styles);

}  // namespace StylePars
}  // namespace htmlengine
