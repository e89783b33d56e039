// Scoped Win32 handles: each object owns one handle (or one selection, lock
// or open clipboard) and lets it go however its scope ends. Header-only, so
// the platform stand-ins use them without linking the base library.
#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

#include "base/unique_with.h"

// A window's device context (the screen's for no window).
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The screen's device context.
class ScreenDC : public WindowDC {
 public:
  ScreenDC() : WindowDC(nullptr) {}
};

// A memory device context compatible with another one, with an object
// (a bitmap, as a rule) selected into it for its life when one is given.
class MemoryDC {
 public:
  explicit MemoryDC(HDC compatible, HGDIOBJ selected = nullptr) : dc_(CreateCompatibleDC(compatible)) {
    if (dc_ && selected) old_ = SelectObject(dc_, selected);
  }
  ~MemoryDC() {
    if (!dc_) return;
    if (old_) SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC get() const { return dc_; }
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// A GDI object (bitmap, font, brush, pen, region) deleted at scope end.
template <class T>
class GdiObject {
 public:
  explicit GdiObject(T object = nullptr) : object_(object) {}
  ~GdiObject() { reset(); }
  GdiObject(GdiObject&& other) noexcept : object_(other.release()) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  T get() const { return object_; }
  operator T() const { return object_; }
  T release() { return std::exchange(object_, nullptr); }
  void reset(T object = nullptr) {
    if (object_) DeleteObject(object_);
    object_ = object;
  }

 private:
  T object_;
};

// An object selected into a context; the previous one goes back at scope end.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (old_) SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A GDI object made for one drawing step: selected into the context for
// the scope, then deselected and deleted.
template <class T>
class SelectedGdiObject {
 public:
  SelectedGdiObject(HDC dc, T object) : object_(object), selection_(dc, object) {}
  T get() const { return object_.get(); }

 private:
  GdiObject<T> object_;  // declared first: deleted after the selection ends
  SelectedObject selection_;
};

// Handles with a free function of their own.
using RegistryKey = unique_with<std::remove_pointer_t<HKEY>, RegCloseKey>;
using LoadedModule = unique_with<std::remove_pointer_t<HMODULE>, FreeLibrary>;
using OwnedMenu = unique_with<std::remove_pointer_t<HMENU>, DestroyMenu>;  // with its submenus

// A FindFirstFile search; INVALID_HANDLE_VALUE means none.
class FileSearch {
 public:
  explicit FileSearch(HANDLE search) : search_(search) {}
  ~FileSearch() {
    if (valid()) FindClose(search_);
  }
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;
  HANDLE get() const { return search_; }
  bool valid() const { return search_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE search_;
};

// A kernel handle (file, event, process, thread, mapping); both null and
// INVALID_HANDLE_VALUE mean none.
class KernelHandle {
 public:
  explicit KernelHandle(HANDLE handle = nullptr) : handle_(handle) {}
  ~KernelHandle() { reset(); }
  KernelHandle(KernelHandle&& other) noexcept : handle_(other.release()) {}
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }
  explicit operator bool() const { return valid(); }
  HANDLE release() { return std::exchange(handle_, nullptr); }
  void reset(HANDLE handle = nullptr) {
    if (valid()) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_;
};

// A global memory block, freed unless released to a new owner (the clipboard).
class GlobalBlock {
 public:
  explicit GlobalBlock(HGLOBAL block = nullptr) : block_(block) {}
  ~GlobalBlock() {
    if (block_) GlobalFree(block_);
  }
  GlobalBlock(GlobalBlock&& other) noexcept : block_(other.release()) {}
  GlobalBlock& operator=(GlobalBlock&& other) noexcept {
    if (this != &other) {
      if (block_) GlobalFree(block_);
      block_ = other.release();
    }
    return *this;
  }
  HGLOBAL get() const { return block_; }
  explicit operator bool() const { return block_ != nullptr; }
  HGLOBAL release() { return std::exchange(block_, nullptr); }

 private:
  HGLOBAL block_;
};

// A global block locked for the scope; get() is null when the lock failed.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  ~GlobalLockScope() {
    if (data_) GlobalUnlock(block_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  void* get() const { return data_; }
  template <class T>
  T* as() const {
    return static_cast<T*>(data_);
  }
  SIZE_T size() const { return data_ ? GlobalSize(block_) : 0; }

 private:
  HGLOBAL block_;
  void* data_;
};

// The clipboard, open for the scope when opened() says so.
class ClipboardScope {
 public:
  explicit ClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~ClipboardScope() {
    if (open_) CloseClipboard();
  }
  ClipboardScope(const ClipboardScope&) = delete;
  ClipboardScope& operator=(const ClipboardScope&) = delete;
  bool opened() const { return open_; }

 private:
  bool open_;
};
