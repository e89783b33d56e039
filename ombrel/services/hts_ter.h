// HTML to RTF and back through the editor control and its HTML add-on,
// loaded by name: one hidden editor window, in a hidden owner window,
// serves every conversion. Texts in and out are 8-bit.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/form_api.h"

namespace HtsTer {

// The font record of the client's font settings.
using TFontDef = font_def;

// Link names for the editor's pictures: each name goes to the picture
// with its number after the next HTML read, and the list is emptied.
class TPictureLinkNames {
 public:
  struct TEntry {
    std::string Name;
    int Picture;
  };
  void Add(const std::string& name) { AddObject(name, 0); }
  void AddObject(const std::string& name, int picture) { entries_.push_back({name, picture}); }
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::vector<TEntry>& Entries() const { return entries_; }

 private:
  std::vector<TEntry> entries_;
};

class THtsTerConverter {
 public:
  // module_path: the folder the two libraries lie in when the system's
  // search path does not find them (with its trailing backslash).
  explicit THtsTerConverter(const std::string& module_path);
  ~THtsTerConverter();
  THtsTerConverter(const THtsTerConverter&) = delete;
  THtsTerConverter& operator=(const THtsTerConverter&) = delete;

  // Empty for an empty text, without the editor, or when the editor
  // refuses the text. max_width: the layout width in pixels; 0 or at
  // least the work area's width means the work area's.
  std::string HtmlToRtf(const std::string& html, int max_width);
  std::string RtfToHtml(const std::string& rtf, int max_width);

  TPictureLinkNames& ImageList() { return image_list_; }
  HWND TerWindow() const { return ter_window_; }
  HWND HostWindow() const { return host_window_; }
  const std::string& DefaultBmp() const { return default_bmp_; }

 private:
  struct TEntries;
  void SizeEditor(int max_width);
  void ClearEditor();

  std::string default_bmp_;
  TPictureLinkNames image_list_;
  HMODULE ter_ = nullptr, hts_ = nullptr;
  std::unique_ptr<TEntries> entries_;
  HWND host_window_ = nullptr;
  HWND ter_window_ = nullptr;
};

// Test seam: how the two libraries are loaded (nullptr: by name through the
// search path, else from the module path).
using TLibraryLoader = HMODULE (*)(const char* name, const std::string& module_path);
void SetLibraryLoader(TLibraryLoader loader);

}  // namespace HtsTer
