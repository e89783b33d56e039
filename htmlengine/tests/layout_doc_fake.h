// A document for sections, cells, forms and panels that keeps the lists a
// document keeps and records what is asked of it; and the attributes of a
// tag as the tokenizer reads them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "htmlengine/form_controls.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/section_base.h"
#include "htmlengine/tokenizer.h"

namespace htmlengine::testing {

class FakeLayoutDocument : public TSectionDocument, public TFormDocument, public TPanelDocument {
 public:
  int32_t SelectionStart() override { return selStart; }
  int32_t SelectionEnd() override { return selEnd; }
  int32_t ScrollTop() override { return scrollTop; }
  void AddToPositionList(TSectionBase& s) override { positions.push_back(&s); }

  IControlFactory* ControlFactory() override { return factory; }
  bool IsCopy() override { return copy; }
  std::vector<std::unique_ptr<ThtmlForm>>& Forms() override { return forms; }
  std::vector<TFormControlObj*>& FormControlList() override { return controls; }
  TTabOrderList& TabOrderList() override { return tabOrder; }
  TIDNameList* IDNameList() override { return &ids; }
  ThtmlForm*& CurrentForm() override { return current; }
  TFormEvents& FormEvents() override { return formEvents; }
  void ControlEnter(TFormControlObj& c) override { log.push_back("enter " + c.Name); }
  void RepaintPanel() override { log.push_back("repaint"); }
  void ControlMouseMove(TFormControlObj& c, uint32_t shift, int32_t x, int32_t y) override {
    log.push_back("move " + c.Name);
  }
  void ViewerKeyDown(uint16_t& key, uint32_t shift) override { log.push_back("key " + std::to_string(key)); }
  bool PrintMonochromeBlack() override { return monochromeBlack; }

  std::vector<TPanelObj*>& PanelList() override { return panels; }
  TPanelEvents& PanelEvents() override { return panelEvents; }

  // Submissions, each as the form's strings joined by "&".
  std::vector<std::string> Submitted() {
    std::vector<std::string> out;
    for (const auto& r : submitted) {
      std::string s;
      for (const auto& pair : r) s += (s.empty() ? "" : "&") + pair;
      out.push_back(s);
    }
    return out;
  }
  // Records every submission from now on.
  void RecordSubmissions() {
    formEvents.OnFormSubmit = [this](const std::string&, const std::string&, const std::string&,
                                     const std::string& method, const std::vector<std::string>& results) {
      submitted.push_back(results);
      methods.push_back(method);
    };
  }

  int32_t selStart = 0, selEnd = 0, scrollTop = 0;
  std::vector<TSectionBase*> positions;
  IControlFactory* factory = nullptr;
  bool copy = false, monochromeBlack = true;
  TTabOrderList tabOrder;
  TIDNameList ids{nullptr};
  TFormEvents formEvents;
  TPanelEvents panelEvents;
  std::vector<std::string> log;
  std::vector<std::vector<std::string>> submitted;
  std::vector<std::string> methods;
  // The controls go before the lists that point at them.
  std::vector<TFormControlObj*> controls;
  std::vector<TPanelObj*> panels;
  ThtmlForm* current = nullptr;
  std::vector<std::unique_ptr<ThtmlForm>> forms;
};

class NoHost : public TTokenizerHost {
 public:
  int32_t InnermostCodePage() override { return 1252; }
  int32_t DocumentCodePage() override { return 1252; }
};

// The attributes of the first tag of html, as the parser would get them.
inline TAttributeList TagAttributes(const std::string& html) {
  NoHost host;
  THtmlTokenizer t(host);
  t.SetDocument(html);
  t.Start();
  t.Next();
  TAttributeList list;
  for (int i = 0; i < t.Attributes.Count(); ++i) list.Add(t.Attributes[i]);
  return list;
}

}  // namespace htmlengine::testing
