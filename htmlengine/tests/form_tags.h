// Form controls made from tags as the document builder makes them, with
// properties from a short style text, in Courier New 12 pt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "htmlengine/select_controls.h"
#include "htmlengine/style_props.h"
#include "htmlengine/tests/layout_doc_fake.h"

namespace htmlengine::testing {

// A style attribute's "name:value;..." into the properties, each value
// marked as given.
inline void ApplyStyle(TProperties& p, const std::string& style) {
  std::size_t at = 0;
  while (at < style.size()) {
    std::size_t end = style.find(';', at);
    if (end == std::string::npos) end = style.size();
    std::string item = style.substr(at, end - at);
    std::size_t colon = item.find(':');
    int index = 0;
    if (colon != std::string::npos && StyleUn::PropertyIndex(item.substr(0, colon), index)) {
      p.StoreValue(index, item.substr(colon + 1));
      p.Originals[static_cast<std::size_t>(index)] = true;
    }
    at = end + 1;
  }
}

inline std::unique_ptr<TProperties> Properties(const std::string& style) {
  auto p = std::make_unique<TProperties>();
  p->FontName = "Courier New";
  p->Props[FontSize] = TStyleValue::Real(12);
  ApplyStyle(*p, style);
  return p;
}

// The control for the element, made as the builder makes it: a select
// gets the options ("*" in front marks a selected one), a text area the
// texts; its properties applied and its initial value set.
inline TFormControlObj* MakeControl(FakeLayoutDocument& doc, TProperties& p, const std::string& tag,
                                    const std::vector<std::u16string>& options = {}) {
  TAttributeList a = TagAttributes(tag);
  std::string type;
  if (const TAttribute* t = a.Find(TypeSy)) type = LowerCase(t->Name);
  TFormControlObj* c = nullptr;
  if (tag.rfind("<select", 0) == 0) {
    bool list = a.Find(MultipleSy) || (a.Find(SizeSy) && a.Find(SizeSy)->Value > 1);
    TListBoxFormControlObj* l = list ? NewFormControl<TListBoxFormControlObj>(&doc, p, a, 0)
                                     : NewFormControl<TComboFormControlObj>(&doc, p, a, 0);
    for (const std::u16string& o : options) {
      bool selected = !o.empty() && o[0] == u'*';
      l->AddOption(selected ? o.substr(1) : o, selected, 1252, nullptr);
    }
    c = l;
  } else if (tag.rfind("<textarea", 0) == 0) {
    auto* t = NewFormControl<TTextAreaFormControlObj>(&doc, p, a, 0);
    for (const std::u16string& text : options) t->AddText(text);
    c = t;
  } else if (type == "submit" || type == "reset" || type == "button" || type == "file") {
    c = NewFormControl<TButtonFormControlObj>(&doc, p, type, a, 0);
  } else if (type == "checkbox") {
    c = NewFormControl<TCheckBoxFormControlObj>(&doc, p, a, 0);
  } else if (type == "radio") {
    c = NewFormControl<TRadioButtonFormControlObj>(&doc, p, a, 0, nullptr);
  } else if (type == "image") {
    c = NewFormControl<TImageFormControlObj>(&doc, p, a, 0);
  } else {
    c = NewFormControl<TEditFormControlObj>(&doc, p, type.empty() ? "text" : type, a, 0);
  }
  c->ProcessProperties(p);
  c->ResetToValue();
  return c;
}

}  // namespace htmlengine::testing
