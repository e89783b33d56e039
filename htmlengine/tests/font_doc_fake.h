// A document for font runs that records what the runs ask of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "htmlengine/font_obj.h"
#include "htmlengine/tests/control_fakes.h"

namespace htmlengine::testing {

class FakeFontDocument : public TFontObjDocument {
 public:
  std::vector<TFontObj*>& LinkList() override { return links; }
  TTabOrderList& TabOrderList() override { return tabOrder; }
  IControlFactory* ControlFactory() override { return factory; }
  bool LinksWithoutTabStops() override { return noTabStops; }
  void ScrollToObject(TFontObj& run) override { log.push_back("scroll " + std::to_string(run.Pos)); }
  void RepaintPanel() override { log.push_back("repaint"); }
  void FollowLink(TFontObj& run) override { log.push_back("follow " + run.GetURL()); }
  void ViewerKeyDown(uint16_t& key, uint32_t shift) override {
    log.push_back("key " + std::to_string(key) + " " + std::to_string(shift));
  }

  std::vector<TFontObj*> links;
  TTabOrderList tabOrder;
  IControlFactory* factory = nullptr;
  bool noTabStops = false;
  std::vector<std::string> log;
};

// A link run: its link target, four state fonts told apart by their
// faces, and its place in the document's link list.
inline std::unique_ptr<TFontObj> LinkRun(FakeFontDocument& doc, int32_t start, int32_t linkId, const std::string& url) {
  auto run = std::make_unique<TFontObj>(nullptr, &doc, start, TMyFont{});
  TUrlTarget target;
  target.URL = url;
  target.ID = linkId;
  run->SetUrlTarget(target);
  run->EnsureLinkFonts();
  const char* faces[] = {"normal", "visited", "hover", "visited hover"};
  for (int i = 0; i < 4; ++i) {
    run->FIArray()->Ar[static_cast<std::size_t>(i)].iName = faces[i];
    run->FIArray()->Ar[static_cast<std::size_t>(i)].iSize = 12;
  }
  doc.links.push_back(run.get());
  return run;
}

}  // namespace htmlengine::testing
