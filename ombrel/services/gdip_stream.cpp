#include "ombrel/services/gdip_stream.h"

#include <ole2.h>

#include "boundary/abort.h"

namespace GdiPlus {

TIStream::TIStream() : com_(CoInitialize(nullptr)) {
  constexpr DWORD mode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
  if (Check(CreateILockBytesOnHGlobal(nullptr, TRUE, &lock_bytes_)) &&
      Check(StgCreateDocfileOnILockBytes(lock_bytes_, mode, 0, &storage_)) &&
      Check(storage_->CreateStream(L"ISTREAM", mode, 0, 0, &stream_)))
    return;
  Free();  // a constructor that throws runs no destructor
  boundary::Abort();
}

TIStream::~TIStream() { Free(); }

// Stream, storage, lock bytes: each goes before what holds it.
void TIStream::Free() {
  if (stream_) stream_->Release();
  if (storage_) storage_->Release();
  if (lock_bytes_) lock_bytes_->Release();
  stream_ = nullptr;
  storage_ = nullptr;
  lock_bytes_ = nullptr;
  if (SUCCEEDED(com_)) CoUninitialize();
  com_ = E_FAIL;
}

bool TIStream::Check(HRESULT result) {
  error_ = result;
  return SUCCEEDED(result);
}

uint64_t TIStream::Size() {
  STATSTG stat{};
  if (!Check(stream_->Stat(&stat, STATFLAG_NONAME))) return 0;
  return stat.cbSize.QuadPart;
}

bool TIStream::Assign(const std::string& bytes) {
  ULARGE_INTEGER size;
  size.QuadPart = bytes.size();
  LARGE_INTEGER zero{};
  if (!Check(stream_->SetSize(size)) || !Check(stream_->Seek(zero, STREAM_SEEK_SET, nullptr))) return false;
  ULONG written = 0;
  if (!bytes.empty() &&
      (!Check(stream_->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) || written != bytes.size()))
    return false;
  return Check(stream_->Seek(zero, STREAM_SEEK_SET, nullptr));
}

bool TIStream::ReadAll(std::string& bytes) {
  bytes.clear();
  const uint64_t size = Size();
  LARGE_INTEGER zero{};
  if (!Check(stream_->Seek(zero, STREAM_SEEK_SET, nullptr))) return false;
  bytes.resize(static_cast<size_t>(size));
  ULONG read = 0;
  if (size && FAILED(stream_->Read(bytes.data(), static_cast<ULONG>(size), &read))) read = 0;
  const bool whole = read == size;
  bytes.resize(read);
  stream_->Seek(zero, STREAM_SEEK_SET, nullptr);
  return whole;
}

}  // namespace GdiPlus
