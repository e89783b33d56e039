// The viewer form (one per slot) with its viewer control, the hidden main
// window that parks unused forms, and the module's state around them: the
// pool, the shared text buffer and the host calls.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "htmlengine/win32/html_viewer.h"
#include "interfaces/renderer_api.h"
#include "platform/components/forms.h"
#include "platform/components/preview_form.h"
#include "varnhtml/language_file.h"
#include "varnhtml/viewer_pool.h"

class THVChild : public comp::TForm {
 public:
  explicit THVChild(comp::TComponent* owner);
  const wchar_t* ClassName() const override { return L"THVChild"; }

  htmlengine::THTMLViewer* HTMLViewer = nullptr;
  uint32_t slot = 0;
  std::string file;  // the message file (short name)
  bool tidied = false;
  // The print preview while it is shown, and whether the last one was
  // closed without printing.
  comp::TPreviewForm* preview = nullptr;
  bool preview_cancel = false;

  // A right click on a picture: its cached file saved where the user says.
  void SavePicture(const std::string& source);
  // The viewer's pages in a print preview, modal over the host's window.
  void ShowPreview();

 protected:
  void CreateParams(comp::TCreateParams& params) override;

 private:
  void ImageOver(htmlengine::TImageObj* image);
  void HotSpotCovered(const std::string& src);
  void HotSpotClick(const std::string& src, bool& handled);
  htmlengine::TPictureStream ImageRequest(const std::string& src);
  void PageLink(const std::string& rel, const std::string& href);
  void RightClick(const htmlengine::TRightClickParameters& p);
};

// Module-wide state, as the host sees one VarnHtml.
struct VarnModule {
  ViewerPool pool;
  comp::TForm* main = nullptr;  // THVMain: hidden, never shown; parks forms
  HWND current_parent = nullptr;
  char buffer[kRendererTextBuffer] = {};  // the shared text buffer
  bool stop = false;                      // stops stepwise scrolling and fetching in every viewer
  std::string charset;
  LanguageTexts texts;
  std::string help_page;
  bool settings_loaded = false;
  // Renders and destroys that came while their viewer was loading (a host
  // answering a picture request, a window message during the wget wait):
  // run once the load is over, in the order they came.
  struct PendingCommand {
    uint32_t viewer, code;
    bool has_charset, has_file;
    std::string charset, file;
  };
  std::vector<PendingCommand> pending;
  int command_depth = 0;
};
VarnModule& varn_module();

// Creates THVMain and the rest once, at the first export call.
void StartModule();

// The pool's windows: forms under the host's parent, or parked under THVMain.
IViewerForms& viewer_forms();

// Calls slot's host with the shared buffer holding text (bounded); 0 when
// the slot has no callback. The buffer's last byte is 0 afterwards.
int32_t CallHost(uint32_t slot, uint32_t code, uint32_t wParam, std::string_view text);
// With lParam as given (nil or a record of the caller's).
int32_t CallHostRaw(uint32_t slot, uint32_t code, uint32_t wParam, const void* lParam);
// The host's answer in the shared buffer, up to its first NUL.
std::string BufferText();
// CB_STATUS_TEXT with the text, then a busy wait (no messages handled) of
// more than ms milliseconds when the text is not empty.
void ShowStatus(uint32_t slot, const std::string& text, uint32_t ms);

THVChild* FormOf(uint32_t viewer);

// The message pipeline: file to viewer. The result of VC_RENDER_FILE.
int32_t RenderMessageFile(THVChild& form, const char* charset, const char* file);

void LogLine(const std::string& line);
