/*
 * Converts between HTML and RTF by driving a hidden editor window from two DLLs bound at run time.
 * The constructor loads both, resolves their functions and creates the windows; if a step fails,
 * ter_window_ stays null and both conversions return an empty string. Each conversion sizes the
 * editor, puts the text in, takes the result out as a global memory block and empties the editor
 * again. The window and the picture list are shared by all conversions of one converter, and
 * nothing here locks them.
 */
#include "ombrel/services/hts_ter.h"

#include <algorithm>
#include <cstring>

#include "base/clipboard_text.h"
#include "base/win_handles.h"
#include "ombrel/services/module_entry.h"
#include "platform/ter32/include/ter32_api.h"

namespace HtsTer {
namespace {

constexpr char kHostProperty[] = "HTSTER";
constexpr DWORD kEditorStyle = 513;
constexpr int kWholeText[] = {0, -1, 0x7FFFFFFF, -1};

TLibraryLoader g_loader = nullptr;

HMODULE LoadByName(const char* name, const std::string& module_path) {
  if (g_loader) return g_loader(name, module_path);
  // The fallback joins path and name as they are, which is why module_path needs its trailing
  // backslash.
  HMODULE module = LoadLibraryA(name);
  return module ? module : LoadLibraryA((module_path + name).c_str());
}

// The module this code is linked into, which owns the hidden window.
HINSTANCE OwnModule() {
  // The address of this very function identifies the module, so the result is right in a DLL as
  // well as in an executable. The reference count is left unchanged, so no FreeLibrary is owed for
  // it.
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

template <class F>
bool Bind(HMODULE module, F& entry, const char* name) {
  entry = StrTools::ModuleEntry<F>(module, name);
  return entry != nullptr;
}

// The bytes of a block the libraries handed over: size bytes, or up to its
// first NUL when no size came with it. The block is freed.
std::string TakeBlock(HGLOBAL handle, long size) {
  GlobalBlock block(handle);
  GlobalLockScope lock(block.get());
  const char* bytes = lock.as<const char>();
  if (!bytes) return {};
  const size_t room = lock.size();
  // The reported size is capped by the real size of the block, and the text still ends at its
  // first NUL: size 10 with a NUL at offset 4 gives four bytes.
  const size_t n = size > 0 ? std::min(static_cast<size_t>(size), room) : strnlen(bytes, room);
  return std::string(bytes, strnlen(bytes, n));
}

}  // namespace

struct THtsTerConverter::TEntries {
  decltype(&HtsInitialize) Initialize = nullptr;
  decltype(&HtsRead) Read = nullptr;
  decltype(&HtsSave) Save = nullptr;
  decltype(&HtsSetPicture) SetPicture = nullptr;  // bound with the others; the conversions need none
  decltype(&TerCreateWindowAlt) CreateWindowAlt = nullptr;
  decltype(&SelectTerText) Select = nullptr;
  decltype(&TerDeleteBlock) DeleteBlock = nullptr;
  decltype(&TerPictLinkName) PictLinkName = nullptr;
  decltype(&TerGetRtfSel) GetRtfSel = nullptr;
  decltype(&InsertRtfBuf) InsertRtf = nullptr;

  bool BindAll(HMODULE hts, HMODULE ter) {
    return Bind(hts, Initialize, "HtsInitialize") && Bind(hts, Read, "HtsRead") && Bind(hts, Save, "HtsSave") &&
           Bind(hts, SetPicture, "HtsSetPicture") && Bind(ter, CreateWindowAlt, "TerCreateWindowAlt") &&
           Bind(ter, Select, "SelectTerText") && Bind(ter, DeleteBlock, "TerDeleteBlock") &&
           Bind(ter, PictLinkName, "TerPictLinkName") && Bind(ter, GetRtfSel, "TerGetRtfSel") &&
           Bind(ter, InsertRtf, "InsertRtfBuf");
  }
};

// Read only when a converter is constructed; existing converters keep the libraries they loaded.
void SetLibraryLoader(TLibraryLoader loader) { g_loader = loader; }

THtsTerConverter::THtsTerConverter(const std::string& module_path) {
  const std::string bitmap = module_path + "DEFAULT.BMP";
  if (GetFileAttributesA(bitmap.c_str()) != INVALID_FILE_ATTRIBUTES) default_bmp_ = bitmap;
  ter_ = LoadByName("TER32.DLL", module_path);
  hts_ = LoadByName("HTS32.DLL", module_path);
  entries_ = std::make_unique<TEntries>();
  // Returning early is enough here: the destructor frees whichever library did load.
  if (!ter_ || !hts_ || !entries_->BindAll(hts_, ter_)) return;

  host_window_ = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, OwnModule(), nullptr);
  if (!host_window_) return;
  SetPropA(host_window_, kHostProperty, this);
  RECT client{};
  GetClientRect(host_window_, &client);
  ter_window_ = entries_->CreateWindowAlt(0, 0, client.right, client.bottom, -1, host_window_, kEditorStyle);
  if (!ter_window_) {
    // Nothing to convert in: the hidden owner goes at once.
    RemovePropA(host_window_, kHostProperty);
    DestroyWindow(host_window_);
    host_window_ = nullptr;
    return;
  }
  entries_->Initialize(ter_window_, host_window_);
}

THtsTerConverter::~THtsTerConverter() {
  // The windows go before the libraries, since the code that handles their messages lies in the
  // DLLs. The editor goes before its owner, and the property is removed while the host window
  // still exists.
  if (ter_window_) DestroyWindow(ter_window_);
  if (host_window_) {
    RemovePropA(host_window_, kHostProperty);
    DestroyWindow(host_window_);
  }
  if (hts_) FreeLibrary(hts_);
  if (ter_) FreeLibrary(ter_);
}

void THtsTerConverter::SizeEditor(int max_width) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int work_width = work.right - work.left;
  // With a work area 1920 pixels wide, 800 stays 800, while 0 and 2500 both become 1920.
  const int width = max_width <= 0 || max_width >= work_width ? work_width : max_width;
  MoveWindow(ter_window_, 0, 0, width, work.bottom - work.top, FALSE);
}

// Every conversion leaves the editor empty, whatever the libraries made
// of a text they refused.
void THtsTerConverter::ClearEditor() {
  entries_->Select(ter_window_, kWholeText[0], kWholeText[1], kWholeText[2], kWholeText[3], FALSE);
  entries_->DeleteBlock(ter_window_, FALSE);
}

std::string THtsTerConverter::HtmlToRtf(const std::string& html, int max_width) {
  if (html.empty() || !ter_window_) return {};
  SizeEditor(max_width);
  std::string rtf;
  GlobalBlock block = global_block_of(html.data(), html.size());
  if (block && entries_->Read(ter_window_, 1, 0, block.get(), static_cast<long>(html.size()), 0)) {
    // The names can be attached only now, when the read has created the pictures. A refused read
    // skips this block, so the list then keeps its names.
    for (const TPictureLinkNames::TEntry& entry : image_list_.Entries())
      entries_->PictLinkName(ter_window_, entry.Picture, 0, entry.Name.c_str());
    image_list_.Clear();
    if (entries_->Select(ter_window_, kWholeText[0], kWholeText[1], kWholeText[2], kWholeText[3], FALSE)) {
      long size = 0;
      rtf = TakeBlock(entries_->GetRtfSel(ter_window_, &size), size);
    }
  }
  // Reached after a refused read as well, so a partly loaded text cannot leak into the next
  // conversion.
  ClearEditor();
  return rtf;
}

std::string THtsTerConverter::RtfToHtml(const std::string& rtf, int max_width) {
  if (rtf.empty() || !ter_window_) return {};
  SizeEditor(max_width);
  std::string html;
  if (entries_->InsertRtf(ter_window_, rtf.c_str(), static_cast<long>(rtf.size()), -1, -1, FALSE)) {
    HGLOBAL saved = nullptr;
    long size = 0;
    if (entries_->Save(ter_window_, 1, 0, &saved, &size)) html = TakeBlock(saved, size);
    else if (saved) GlobalFree(saved);
  }
  ClearEditor();
  return html;
}

}  // namespace HtsTer
