/*
 * Implements copying between streams on top of the virtual Read, Write and Seek, then a memory and
 * a file stream. The memory stream keeps a size, a capacity and a position apart: reading stops at
 * the size, writing extends it, and Realloc supplies the storage. Loading and saving a memory
 * stream go through a temporary file stream, which closes the file when it leaves scope, also on
 * an exception.
 */
#include "platform/components/streams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace comp {

// Finds the size by seeking to the end and back, so the stream must be seekable.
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
  // A short read is not taken as the end; a read of 0 bytes is. A short write stops the copy, and
  // its partial block is not counted in the result.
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
  // The position may lie past the end after a Seek; such a read gives 0 bytes and leaves the
  // position alone.
  size_t n = position_ < size_ ? std::min(count, size_ - position_) : 0;
  if (n) std::memcpy(buffer, memory_ + position_, n);
  position_ += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // Without this test position_ + count could wrap round to a small end and the copy would run
  // outside the memory.
  if (count > SIZE_MAX - position_) throw std::bad_alloc();
  size_t end = position_ + count;
  if (end > size_) {
    if (end > capacity_) SetCapacity(end);
    // A write behind the end after a seek leaves zeros in the gap.
    if (position_ > size_) std::memset(memory_ + size_, 0, position_ - size_);
    size_ = end;
  }
  std::memcpy(memory_ + position_, buffer, count);
  position_ = end;
  return count;
}

// A result before the start becomes 0. A position past the end is kept and does not change the
// size until something is written there.
int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::soBeginning ? 0
                 : origin == TSeekOrigin::soCurrent ? static_cast<int64_t>(position_)
                                                    : static_cast<int64_t>(size_);
  int64_t p = base + offset;
  position_ = p < 0 ? 0 : static_cast<size_t>(p);
  return static_cast<int64_t>(position_);
}

void TMemoryStream::SetSize(size_t size) {
  size_t old = size_;
  SetCapacity(size);
  size_ = size;
  // Realloc promises just the old bytes, so the added part is cleared here.
  if (size > old) std::memset(memory_ + old, 0, size - old);
  if (position_ > size) position_ = size;
}

void TMemoryStream::SetCapacity(size_t capacity) {
  if (size_ > capacity) size_ = capacity;  // Realloc keeps only what fits
  // The memory may move, so pointers got from Memory() earlier become invalid. Realloc takes
  // capacity by reference, and the value it may have rounded up is the one stored.
  memory_ = Realloc(capacity);
  capacity_ = capacity;
}

void TMemoryStream::Clear() {
  SetCapacity(0);
  size_ = 0;
  position_ = 0;
}

uint8_t* TMemoryStream::Realloc(size_t& new_capacity) {
  if (new_capacity == 0) {
    // Swapping with an empty vector gives the memory back; clear() would keep it reserved.
    std::vector<uint8_t>().swap(own_);
    return nullptr;
  }
  own_.resize(new_capacity);  // grows geometrically underneath
  return own_.data();
}

void TMemoryStream::SetPointer(uint8_t* memory, size_t size, size_t capacity) {
  memory_ = memory;
  size_ = size;
  capacity_ = capacity;
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::filesystem::path& path) {
  // The file is opened before Clear, so a failure to open leaves the present contents intact.
  TFileStream file(path, TFileMode::fmOpenRead);
  Clear();
  CopyFrom(file, 0);
  position_ = 0;
}

namespace {

// The path as the system names files: UTF-16 on Windows, bytes elsewhere.
#ifdef _WIN32
std::FILE* open_file(const std::filesystem::path& path, const char* how) {
  // The mode strings are plain ASCII, so widening them character by character is enough.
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
  if (size_ && file.Write(memory_, size_) != size_) throw std::runtime_error("cannot write the file");
}

TFileStream::TFileStream(const std::filesystem::path& path, TFileMode mode) {
  // "w+b" creates the file or empties an existing one; the other two modes need the file to exist.
  // The 'b' keeps line ends from being translated.
  file_ = open_file(path, mode == TFileMode::fmCreate ? "w+b" : mode == TFileMode::fmOpenRead ? "rb" : "r+b");
  if (!file_) throw EFOpenError("cannot open the file");
}

TFileStream::~TFileStream() { std::fclose(file_); }

size_t TFileStream::Read(void* buffer, size_t count) { return std::fread(buffer, 1, count, file_); }

// On a file open for both, the C library requires a Seek between a write and a following read, and
// between a read that did not reach the end and a following write.
size_t TFileStream::Write(const void* buffer, size_t count) { return std::fwrite(buffer, 1, count, file_); }

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int how = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
  return seek_file(file_, offset, how);
}

}  // namespace comp
