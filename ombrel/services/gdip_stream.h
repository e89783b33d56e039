// A stream over a compound file in movable global memory, for GDI+ to read
// loaded bytes from (lazily, as long as the picture lives) and to encode
// into.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <string>

namespace GdiPlus {

class TIStream {
 public:
  // Initialises COM for the thread; a silent abort when any part cannot be made.
  TIStream();
  ~TIStream();
  TIStream(const TIStream&) = delete;
  TIStream& operator=(const TIStream&) = delete;

  IStream* Stream() const { return stream_; }
  HRESULT StreamError() const { return error_; }
  uint64_t Size();
  // The stream holds exactly bytes, from position 0, and stands there.
  bool Assign(const std::string& bytes);
  // Every byte it holds; false when fewer can be read.
  bool ReadAll(std::string& bytes);
  bool Clear() { return Assign({}); }

 private:
  bool Check(HRESULT result);
  void Free();

  HRESULT error_ = S_OK;
  HRESULT com_ = E_FAIL;
  ILockBytes* lock_bytes_ = nullptr;
  IStorage* storage_ = nullptr;
  IStream* stream_ = nullptr;
};

}  // namespace GdiPlus
