#include "platform/components/streams.h"

#include <algorithm>
#include <cstring>

namespace comp {

int64_t TStream::Size() {
  int64_t here = Position();
  int64_t size = Seek(0, TSeekOrigin::soEnd);
  SetPosition(here);
  return size;
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  uint8_t buffer[16384];
  int64_t done = 0;
  while (done < count) {
    size_t want = static_cast<size_t>(std::min<int64_t>(count - done, sizeof buffer));
    size_t got = source.Read(buffer, want);
    if (got == 0) break;
    if (Write(buffer, got) != got) break;
    done += static_cast<int64_t>(got);
  }
  return done;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  size_t n = position_ < data_.size() ? std::min(count, data_.size() - position_) : 0;
  if (n) std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (position_ + count > data_.size()) data_.resize(position_ + count);
  if (count) std::memcpy(data_.data() + position_, buffer, count);
  position_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::soBeginning ? 0
                 : origin == TSeekOrigin::soCurrent ? static_cast<int64_t>(position_)
                                                    : static_cast<int64_t>(data_.size());
  int64_t p = base + offset;
  position_ = p < 0 ? 0 : static_cast<size_t>(p);
  return static_cast<int64_t>(position_);
}

void TMemoryStream::SetSize(size_t size) {
  data_.resize(size);
  if (position_ > size) position_ = size;
}

void TMemoryStream::LoadFromFile(const std::filesystem::path& path) {
  TFileStream file(path, TFileMode::fmOpenRead);
  Clear();
  CopyFrom(file, 0);
  position_ = 0;
}

namespace {

// The path as the system names files: UTF-16 on Windows, bytes elsewhere.
#ifdef _WIN32
std::FILE* open_file(const std::filesystem::path& path, const char* how) {
  const std::wstring wide_how(how, how + std::strlen(how));
  return _wfopen(path.c_str(), wide_how.c_str());
}
int64_t seek_file(std::FILE* file, int64_t offset, int how) {
  _fseeki64(file, offset, how);
  return _ftelli64(file);
}
#else
std::FILE* open_file(const std::filesystem::path& path, const char* how) { return std::fopen(path.c_str(), how); }
int64_t seek_file(std::FILE* file, int64_t offset, int how) {
  fseeko(file, offset, how);
  return ftello(file);
}
#endif

}  // namespace

void TMemoryStream::SaveToFile(const std::filesystem::path& path) const {
  TFileStream file(path, TFileMode::fmCreate);
  if (file.Write(data_.data(), data_.size()) != data_.size()) throw std::runtime_error("cannot write the file");
}

TFileStream::TFileStream(const std::filesystem::path& path, TFileMode mode) {
  file_ = open_file(path, mode == TFileMode::fmCreate ? "w+b" : mode == TFileMode::fmOpenRead ? "rb" : "r+b");
  if (!file_) throw EFOpenError("cannot open the file");
}

TFileStream::~TFileStream() { std::fclose(file_); }

size_t TFileStream::Read(void* buffer, size_t count) { return std::fread(buffer, 1, count, file_); }

size_t TFileStream::Write(const void* buffer, size_t count) { return std::fwrite(buffer, 1, count, file_); }

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int how = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
  return seek_file(file_, offset, how);
}

}  // namespace comp
