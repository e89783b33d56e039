// Byte streams: a growable memory stream and a file stream. Reads past the
// end return what there is; failures to open throw EFOpenError.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace comp {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class EFOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TStream {
 public:
  virtual ~TStream() = default;
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t p) { Seek(p, TSeekOrigin::soBeginning); }
  virtual int64_t Size();
  // Copies count bytes (0: all from the start) from source; returns the bytes copied.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// Memory grows through Realloc, which SetCapacity calls: a derived stream
// may keep its bytes elsewhere (in a string) by overriding it.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(size_); }
  void SetSize(size_t size);
  size_t Capacity() const { return capacity_; }
  void SetCapacity(size_t capacity);
  void Clear();
  const uint8_t* Memory() const { return memory_; }
  std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(memory_, memory_ + size_); }
  void LoadFromFile(const std::filesystem::path& path);
  void SaveToFile(const std::filesystem::path& path) const;

 protected:
  // Returns memory for new_capacity bytes holding the first Size() bytes of
  // the old; may raise new_capacity (rounding). 0 releases the memory.
  virtual uint8_t* Realloc(size_t& new_capacity);
  // Adopts memory the derived stream already holds; the position goes to 0.
  void SetPointer(uint8_t* memory, size_t size, size_t capacity);

 private:
  std::vector<uint8_t> own_;  // the default Realloc's memory
  uint8_t* memory_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t position_ = 0;
};

enum class TFileMode { fmCreate, fmOpenRead, fmOpenReadWrite };

class TFileStream : public TStream {
 public:
  TFileStream(const std::filesystem::path& path, TFileMode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace comp
