// Markup of the stand-in's tree as the control writes it: upper-case tag
// names, attributes as written with their values in double quotes, no end
// tag for void elements, raw text elements unescaped.
#pragma once

#include <string>

#include "platform/webctl/dom.h"

namespace webctl::standin {

std::u16string OuterHtmlOf(const DomNode& node);
std::u16string InnerHtmlOf(const DomNode& node);
std::u16string EscapeText(std::u16string_view text);
std::u16string EscapeAttribute(std::u16string_view text);

}  // namespace webctl::standin
