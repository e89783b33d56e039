// An enhanced metafile page to print on, and its records read back: text
// with its clip rectangle, rectangles.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace htmlengine::testing {

// Records GDI output in memory and turns it into plain structs for tests to compare. A test draws
// on DC() and calls Close(), which replays the metafile through Record() and fills Texts and
// Rectangles. Until then both lists are empty and Handle() is null; afterwards DC() is null.
struct TEmfText {
  std::wstring text;
  POINT at;
  bool clipped;
  RECT clip;
  POINT origin;  // the window origin in force
};

class TEmfPage {
 public:
  TEmfPage() : dc_(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr)) {}
  ~TEmfPage() {
    // A page never closed still has to be ended, since closing is what yields the handle to
    // delete.
    if (dc_) DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
    if (emf_) DeleteEnhMetaFile(emf_);
  }
  TEmfPage(const TEmfPage&) = delete;
  TEmfPage& operator=(const TEmfPage&) = delete;
  HDC DC() const { return dc_; }
  // The page once closed.
  HENHMETAFILE Handle() const { return emf_; }
  // Ends the page and reads its records.
  void Close() {
    emf_ = CloseEnhMetaFile(dc_);
    // Closing used up the device context; the null keeps the destructor from closing it again.
    dc_ = nullptr;
    EnumEnhMetaFile(nullptr, emf_, &Record, this, nullptr);
  }
  std::vector<TEmfText> Texts;
  std::vector<RECT> Rectangles;

 private:
  static int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM self) {
    auto* page = reinterpret_cast<TEmfPage*>(self);
    if (r->iType == EMR_SETWINDOWORGEX) {
      auto* o = reinterpret_cast<const EMRSETWINDOWORGEX*>(r);
      // Records arrive in drawing order, so each text is stored with the last origin set before
      // it.
      page->origin_ = POINT{o->ptlOrigin.x, o->ptlOrigin.y};
    } else if (r->iType == EMR_EXTTEXTOUTW) {
      auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
      // offString counts bytes from the start of the record, hence the step through a BYTE
      // pointer.
      auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(r) + t->emrtext.offString);
      RECT clip{t->emrtext.rcl.left, t->emrtext.rcl.top, t->emrtext.rcl.right, t->emrtext.rcl.bottom};
      page->Texts.push_back({std::wstring(chars, t->emrtext.nChars),
                             {t->emrtext.ptlReference.x, t->emrtext.ptlReference.y},
                             (t->emrtext.fOptions & ETO_CLIPPED) != 0,
                             clip,
                             page->origin_});
    } else if (r->iType == EMR_RECTANGLE) {
      auto* rc = reinterpret_cast<const EMRRECTANGLE*>(r);
      page->Rectangles.push_back({rc->rclBox.left, rc->rclBox.top, rc->rclBox.right, rc->rclBox.bottom});
    }
    // A zero here would stop the enumeration.
    return 1;
  }
  HDC dc_;
  HENHMETAFILE emf_ = nullptr;
  POINT origin_{0, 0};
};

}  // namespace htmlengine::testing
