// Ownership of a C handle: std::unique_ptr whose deleter is the handle's
// own free function, so a handle is let go however its scope ends.
//   unique_with<FILE, std::fclose> f(std::fopen(path, "rb"));
// Portable and header-only.
#pragma once

#include <memory>

template <auto Free>
struct free_with {
  template <class T>
  void operator()(T* handle) const {
    Free(handle);
  }
};

template <class T, auto Free>
using unique_with = std::unique_ptr<T, free_with<Free>>;
