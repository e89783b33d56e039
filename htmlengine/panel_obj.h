// An embedded panel (a panel or object element) that the host application
// fills: a window on the paint panel, sized like a picture, printed by the
// host's handler or as a frame with the alternative text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/attributes.h"
#include "htmlengine/engine_controls.h"
#include "htmlengine/image_obj.h"

namespace htmlengine {

class TPanelObj;

// The viewer's panel events as the document keeps them (the viewer adds
// itself as sender).
struct TPanelEvents {
  std::function<void(const std::string& name, IPanelWindow& panel, const std::string& src, const std::string& type)>
      OnPanelCreate;
  std::function<void(IPanelWindow& panel)> OnPanelDestroy;
  // Draws the panel into the bitmap, which has the panel's printed size.
  std::function<void(IPanelWindow& panel, TPictureBitmap& bitmap)> OnPanelPrint;
};

// What panels ask of their document (the document implements it).
class TPanelDocument {
 public:
  virtual ~TPanelDocument() = default;
  // Null when the document makes no windowed controls (a print copy).
  virtual IControlFactory* ControlFactory() = 0;
  virtual bool IsCopy() = 0;
  virtual std::vector<TPanelObj*>& PanelList() = 0;
  virtual TPanelEvents& PanelEvents() = 0;
};

class TPanelObj : public TFloatingObj {
 public:
  TPanelObj(TPanelDocument* document, bool suppressCreateEvent, const TAttributeList& attributes, int32_t position);
  ~TPanelObj() override;

  void ComputeSize(IEngineCanvas& canvas, const TImageRun* run, int32_t availableWidth,
                   int32_t availableHeight) override;
  // The copy for a print document (one that is a TPanelDocument too):
  // it keeps the source window to print from and makes none of its own.
  std::unique_ptr<TFloatingObj> CreateCopy(TImageDocument* document) const override;
  void Print(IEngineCanvas& canvas, int32_t x, int32_t y);

  IPanelWindow* Window() const { return isCopy_ ? sourceWindow_ : window_.get(); }

  int32_t IntrinsicWidth = 0, IntrinsicHeight = 0;  // after the host's create handler
  bool Drawn = false;
  std::string Source, Type;  // SRC and TYPE

 private:
  TPanelObj(TPanelDocument* document, const TPanelObj& source);
  // WIDTH (height false) or HEIGHT: a percentage 1 ... 100, or pixels
  // (a height at least 1) that size the window too.
  void ReadSize(const TAttribute& a, bool height, int32_t& spec, bool& percent);
  bool Shown() const { return isCopy_ ? sourceShown_ : window_ && window_->Visible(); }

  TPanelDocument* document_;
  std::unique_ptr<IPanelWindow> window_;
  // A print copy's source.
  IPanelWindow* sourceWindow_ = nullptr;
  bool sourceShown_ = false;
  std::function<void(IPanelWindow&, TPictureBitmap&)> sourcePrint_;
  bool isCopy_ = false;
};

}  // namespace htmlengine
