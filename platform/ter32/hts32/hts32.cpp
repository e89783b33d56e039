// The HTML add-on: reads HTML into an editor control and writes its
// content as HTML, through the portable reader and writer. The control's
// content goes both ways as its native RTF. Pictures are never fetched:
// the control asks its parent for each one the HTML names.
#define HTS32_BUILD
#include "platform/ter32/include/ter32_api.h"

#include "platform/ter32/model/html_reader.h"
#include "platform/ter32/model/html_writer.h"
#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/model/rtf_writer.h"
#include "base/clipboard_text.h"
#include "base/win_handles.h"
#include "boundary/guard.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// Shared by all controls in the process; every reader and writer below takes the lock first.
struct Settings {
  std::mutex lock;
  std::string temp_folder;
  std::string export_dir;   // setting one
  std::string export_name;  // setting two: base name of pictures written beside the page
  DWORD global_options = 0;
  DWORD options2 = 0;
  // Holds only controls whose options were set individually; the others follow global_options.
  std::map<HWND, DWORD> control_options;
  std::map<HWND, HWND> owners;
};

Settings& settings() {
  // Built on first use, which C++ guarantees to happen once even when several threads arrive
  // together.
  static Settings s;
  return s;
}

template <class F>
BOOL guarded(F&& body) noexcept {
  return boundary::Guard("HTS32", FALSE, [&]() -> BOOL { return body(); });
}

// Touches only the named bits: from 5, switching 4 off gives 1 and switching 2 on gives 7.
DWORD apply(DWORD word, BOOL on, DWORD flags) { return on ? word | flags : word & ~flags; }

// Settings of controls whose windows are gone go with them.
template <class V>
void forget_gone(std::map<HWND, V>& map) {
  // erase returns the following element, so the walk continues without touching the one removed.
  // The caller must hold the lock.
  for (auto at = map.begin(); at != map.end();) at = IsWindow(at->first) ? std::next(at) : map.erase(at);
}

std::u16string widen(const std::string& ansi) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
  if (ansi.empty()) return {};
  // The first call only measures. The length is passed explicitly, so no terminator is counted or
  // written.
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

// A page name is the caller's (a help topic, say): it names files inside
// the export folder and nowhere else.
std::u16string file_base(const std::string& name) {
  // Control characters and those that Windows forbids in file names become underscores:
  // "help/intro" gives "help_intro". Without separators the name cannot lead to another folder,
  // and the names "." and ".." are replaced as a whole.
  std::u16string base = widen(name);
  for (char16_t& c : base)
    if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) c = u'_';
  if (base == u"." || base == u"..") base = u"_";
  return base;
}

// Replaces an existing file. A write that stores fewer bytes than asked counts as a failure.
bool write_bytes(const std::u16string& path, const std::string& bytes) {
  KernelHandle file(CreateFileW(reinterpret_cast<LPCWSTR>(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD done = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size();
}

}  // namespace

extern "C" {

BOOL WINAPI HtsGlobalInit(const char* temp_folder) {
  return guarded([&] {
    std::lock_guard<std::mutex> hold(settings().lock);
    // Null keeps the folder set before; the setters for the export folder and name treat null the
    // same way.
    if (temp_folder) settings().temp_folder = temp_folder;
    return TRUE;
  });
}

BOOL WINAPI HtsSetOptions(HWND w, BOOL on, DWORD flags) {
  return guarded([&] {
    Settings& s = settings();
    std::lock_guard<std::mutex> hold(s.lock);
    // No window means the global word, which controls without an entry of their own use.
    if (!w) {
      s.global_options = apply(s.global_options, on, flags);
      return TRUE;
    }
    forget_gone(s.control_options);
    // A control starts from the global word as it is at its first change and is separate from then
    // on. With 1 set globally, switching 2 on gives the control 3, and clearing 1 globally later
    // leaves it at 3.
    auto [at, added] = s.control_options.try_emplace(w, s.global_options);
    at->second = apply(at->second, on, flags);
    return TRUE;
  });
}

DWORD WINAPI HtsGetOptions(HWND w) {
  return boundary::Guard("HTS32", DWORD(0), [&]() -> DWORD {
    Settings& s = settings();
    std::lock_guard<std::mutex> hold(s.lock);
    auto at = s.control_options.find(w);
    // A window that has gone gets the global word, even while its old entry is still in the map.
    return at != s.control_options.end() && IsWindow(w) ? at->second : s.global_options;
  });
}

BOOL WINAPI HtsSetOptions2(HWND w, BOOL on, DWORD flags) {
  return guarded([&] {
    std::lock_guard<std::mutex> hold(settings().lock);
    settings().options2 = apply(settings().options2, on, flags);
    return TRUE;
  });
}

BOOL WINAPI HtsSetExportDir(const char* dir) {
  return guarded([&] {
    std::lock_guard<std::mutex> hold(settings().lock);
    // An empty text is stored and switches the writing of picture files off again; null does not.
    if (dir) settings().export_dir = dir;
    return TRUE;
  });
}

BOOL WINAPI HtsSetExportName(const char* name) {
  return guarded([&] {
    std::lock_guard<std::mutex> hold(settings().lock);
    if (name) settings().export_name = name;
    return TRUE;
  });
}

BOOL WINAPI HtsInitialize(HWND editor, HWND owner) {
  return guarded([&] {
    if (!editor || !IsWindow(editor)) return FALSE;
    std::lock_guard<std::mutex> hold(settings().lock);
    // Clears out entries of closed windows before adding one, so the map does not keep growing as
    // editors come and go.
    forget_gone(settings().owners);
    settings().owners[editor] = owner;
    return TRUE;
  });
}

BOOL WINAPI HtsRead(HWND editor, int a, int b, HGLOBAL html, long length, int c) {
  return guarded([&]() -> BOOL {
    if (!html || !IsWindow(editor)) return FALSE;
    std::string bytes;
    {
      GlobalLockScope lock(html);
      const char* p = lock.as<const char>();
      if (!p) return FALSE;
      size_t size = lock.size();
      // A positive length is capped at the size of the block: 500 given for a block of 200 reads
      // 200. Otherwise the text ends at the first zero or at the end of the block.
      size_t n = length > 0 ? std::min(static_cast<size_t>(length), size) : strnlen(p, size);
      // Copied so that the caller's memory is unlocked again before the parsing starts.
      bytes.assign(p, n);
    }
    ter::Document doc;
    if (!ter::read_html(bytes, doc).ok) return FALSE;
    std::string rtf = ter::write_rtf(doc);
    // One byte more than the text, for the terminating zero.
    GlobalBlock block = global_block_of(rtf.c_str(), rtf.size() + 1);
    if (!block) return FALSE;
    // The control takes the content and then asks its parent for the pictures.
    return TerSetContent(editor, block.get(), 1, 0, 1);
  });
}

BOOL WINAPI HtsSave(HWND editor, int a, int b, HGLOBAL* html, long* size) {
  return guarded([&]() -> BOOL {
    // Cleared first, so every later failure leaves the caller with a null handle and a size of 0.
    if (html) *html = nullptr;
    if (size) *size = 0;
    if (!html) return FALSE;
    long rtf_size = 0;
    GlobalBlock content(TerGetContent(editor, &rtf_size));
    if (!content) return FALSE;
    ter::Document doc;
    {
      GlobalLockScope lock(content.get());
      const char* p = lock.as<const char>();
      // The search for the terminator stops at the end of the block, which need not contain one.
      if (!p || !ter::read_rtf(std::string_view(p, strnlen(p, lock.size())), doc).ok) return FALSE;
    }
    std::string dir, name;
    {
      // Copied under the lock, which is then released, so writing the page and its pictures does
      // not hold up other calls.
      std::lock_guard<std::mutex> hold(settings().lock);
      dir = settings().export_dir;
      name = settings().export_name;
    }
    ter::HtmlWriteOptions options;
    // A base name is set only when there is an export folder. Without an export name it is
    // "image"; otherwise the name is cleaned first, as it becomes part of file names.
    if (!dir.empty()) options.picture_base = name.empty() ? u"image" : file_base(name);
    std::vector<ter::HtmlPictureFile> files;
    std::string out = ter::write_html(doc, options, &files);
    // Pictures the document holds go beside the page.
    std::u16string folder = widen(dir);
    // Adds the separator if it is missing, or the file name would run into the folder's name. An
    // empty folder stays empty.
    if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
    for (const ter::HtmlPictureFile& file : files)
      if (const ter::Picture* p = doc.picture(file.picture)) write_bytes(folder + file.name, p->data);
    // The block includes a terminating zero that the reported size leaves out. It is freed on an
    // early return; at the end, release passes it to the caller.
    GlobalBlock block = global_block_of(out.c_str(), out.size() + 1);
    if (!block) return FALSE;
    if (size) *size = static_cast<long>(out.size());
    *html = block.release();
    return TRUE;
  });
}

BOOL WINAPI HtsSetPicture(HWND editor, int picture, const char* path) {
  // A null path is refused here and does not reach the control.
  return guarded([&] { return path ? TerPictLinkName(editor, picture, 0, path) : FALSE; });
}

}  // extern "C"
