// COM helpers the two Win32 back-ends share: a counted pointer, owned
// BSTRs and VARIANTs, the port's values as automation values and back, a
// base for hand-written objects, and the container's own ambient answers.
#pragma once

#include <oaidl.h>
#include <ole2.h>
#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <utility>

#include "platform/webctl/port.h"

namespace webctl::com {

template <class T>
class Ptr {
 public:
  Ptr() = default;
  explicit Ptr(T* p, bool addRef = true) : p_(p) {
    if (p_ && addRef) p_->AddRef();
  }
  Ptr(const Ptr& o) : Ptr(o.p_) {}
  Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ptr& operator=(Ptr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Ptr() { reset(); }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out-parameters: releases what it held.
  T** out() {
    reset();
    return &p_;
  }
  template <class U>
  Ptr<U> As(REFIID iid) const {
    Ptr<U> other;
    if (p_) p_->QueryInterface(iid, reinterpret_cast<void**>(other.out()));
    return other;
  }

 private:
  T* p_ = nullptr;
};

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(const Text& text)
      : b_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()))) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(b_); }
  BSTR get() const { return b_; }
  BSTR* out() {
    SysFreeString(b_);
    b_ = nullptr;
    return &b_;
  }
  Text text() const { return b_ ? Text(reinterpret_cast<const char16_t*>(b_), SysStringLen(b_)) : Text(); }

 private:
  BSTR b_ = nullptr;
};

class Var {
 public:
  Var() { VariantInit(&v_); }
  Var(const Var&) = delete;
  Var& operator=(const Var&) = delete;
  ~Var() { VariantClear(&v_); }
  VARIANT* get() { return &v_; }
  const VARIANT& ref() const { return v_; }
  VARIANT* out() {
    VariantClear(&v_);
    return &v_;
  }

 private:
  VARIANT v_;
};

inline Text TextOf(BSTR b) { return b ? Text(reinterpret_cast<const char16_t*>(b), SysStringLen(b)) : Text(); }
inline std::wstring Wide(const Text& t) { return std::wstring(t.begin(), t.end()); }

// The port's value as an automation value (owned by the caller).
void ToVariant(const Variant& value, VARIANT& out);
// An automation value as the port's: strings, booleans and integers; the
// rest as empty.
Variant FromVariant(const VARIANT& value);
// A property value as text: strings as they are, numbers through their text.
Text VariantText(const VARIANT& value);

// IUnknown for one interface plus IUnknown, counted.
template <class I>
class Object : public I {
 public:
  virtual ~Object() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || Accepts(iid)) {
      *out = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual bool Accepts(REFIID iid) const = 0;

 private:
  std::atomic<ULONG> refs_{1};
};

// A dispatch interface that only Invoke answers.
class Dispatch : public Object<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

 protected:
  bool Accepts(REFIID iid) const override { return iid == IID_IDispatch; }
};

// The container's own ambient properties: user mode and message
// reflection on, everything else (the download-control answer included)
// left to the control's defaults. A host's ambient dispatch falls back on
// it for what it does not answer itself.
class BaseAmbient : public Dispatch {
 public:
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override;
};

// Asks the host's ambient dispatch for the download-control answer, as a
// control does before each navigation; nullopt when it gives none.
std::optional<int32_t> AskDownloadControl(IDispatch* ambient);

}  // namespace webctl::com
