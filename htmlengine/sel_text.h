// Visitors that collect the selected text of a document: count it, copy
// it into a caller's buffer, or put it on the clipboard.
#pragma once

#include <memory>
#include <stdexcept>

namespace htmlengine {

// Marks in section text: 2 form control, 4 picture or panel, 8 line break.
constexpr char16_t kControlMark = 2, kImageMark = 4, kBreakMark = 8;

class SelTextCount {
 public:
  SelTextCount(char16_t* buffer, int bufferSize) : buffer_(buffer), bufSize_(bufferSize) {}
  virtual ~SelTextCount() = default;
  virtual void AddText(const char16_t* text, int count);
  virtual int Terminate();
  void AddTextCR(const char16_t* text, int count);

 protected:
  char16_t* buffer_;
  int bufSize_;
  int length_ = 0;
};

// Copies into a buffer of bufferSize characters, terminator included.
class SelTextBuf : public SelTextCount {
 public:
  using SelTextCount::SelTextCount;
  void AddText(const char16_t* text, int count) override;
  int Terminate() override;
};

class EClipboardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Owns a buffer of size wide characters; Terminate puts it on the
// clipboard (throws EClipboardError when that fails).
class ClipBuffer : public SelTextBuf {
 public:
  explicit ClipBuffer(int size);
  int Terminate() override;

 private:
  std::unique_ptr<char16_t[]> owned_;
};

}  // namespace htmlengine
