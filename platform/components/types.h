// The root object and the events. Events are callables; a raiser presets
// every by-reference result (Cancel and Handled false, texts empty) before
// the call, and an unassigned event is simply not called.
#pragma once

#include <functional>
#include <string>

namespace comp {

class TObject {
 public:
  virtual ~TObject() = default;
  // The window class name of a control is its class name.
  virtual const wchar_t* ClassName() const { return L"TObject"; }
};

template <class Signature>
using TEvent = std::function<Signature>;
using TNotifyEvent = TEvent<void(TObject* Sender)>;

// An event bound to a member function of an object.
template <class C, class R, class... A>
std::function<R(A...)> Method(C* object, R (C::*member)(A...)) {
  return [object, member](A... args) -> R { return (object->*member)(std::forward<A>(args)...); };
}

inline std::wstring to_wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
inline std::u16string to_u16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace comp
