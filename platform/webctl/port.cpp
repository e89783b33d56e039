/*
 * Translates between the words scripts use and the port's enumerations, in plain lookups without
 * shared state. The two parsers ignore letter case and answer nullopt for a word they do not know,
 * so a caller has to test the result before using it. The style names go the other way, from value
 * to text.
 */
#include "platform/webctl/port.h"

#include "platform/webctl/text_tools.h"

namespace webctl {

std::optional<Where> ParseWhere(std::u16string_view text) {
  using standin::EqualNoCase;
  if (EqualNoCase(text, u"beforeBegin")) return Where::BeforeBegin;
  if (EqualNoCase(text, u"afterBegin")) return Where::AfterBegin;
  if (EqualNoCase(text, u"beforeEnd")) return Where::BeforeEnd;
  if (EqualNoCase(text, u"afterEnd")) return Where::AfterEnd;
  return std::nullopt;
}

// A new StyleProp needs a case here. A value without one gives an empty text, not a null pointer.
const char16_t* StylePropName(StyleProp prop) {
  switch (prop) {
    case StyleProp::BackgroundColor: return u"backgroundColor";
    case StyleProp::BackgroundImage: return u"backgroundImage";
    case StyleProp::BorderStyle: return u"borderStyle";
    case StyleProp::BorderWidth: return u"borderWidth";
    case StyleProp::Cursor: return u"cursor";
    case StyleProp::Display: return u"display";
    case StyleProp::FontFamily: return u"fontFamily";
    case StyleProp::FontSize: return u"fontSize";
    case StyleProp::LineHeight: return u"lineHeight";
    case StyleProp::Overflow: return u"overflow";
    case StyleProp::TextAlign: return u"textAlign";
    case StyleProp::Visibility: return u"visibility";
    case StyleProp::WhiteSpace: return u"whiteSpace";
    case StyleProp::WordWrap: return u"wordWrap";
  }
  return u"";
}

// Only the three units of Unit are known; "sentence", for example, gives nullopt.
std::optional<Unit> ParseUnit(std::u16string_view text) {
  using standin::EqualNoCase;
  if (EqualNoCase(text, u"character")) return Unit::Character;
  if (EqualNoCase(text, u"word")) return Unit::Word;
  if (EqualNoCase(text, u"textedit")) return Unit::TextEdit;
  return std::nullopt;
}

}  // namespace webctl
