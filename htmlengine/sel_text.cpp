#include "htmlengine/sel_text.h"

#include "htmlengine/engine_platform.h"
#include "htmlengine/html_text.h"

namespace htmlengine {

void SelTextCount::AddText(const char16_t* text, int count) {
  for (int i = 0; i < count; ++i)
    if (text[i] != kControlMark && text[i] != kImageMark) ++length_;
}

int SelTextCount::Terminate() { return length_; }

void SelTextCount::AddTextCR(const char16_t* text, int count) {
  AddText(text, count);
  static const char16_t crlf[] = {u'\r', u'\n'};
  AddText(crlf, 2);
}

void SelTextBuf::AddText(const char16_t* text, int count) {
  for (int i = 0; i < count && length_ < bufSize_ - 1; ++i) {
    char16_t c = text[i];
    if (c != kControlMark && c != kImageMark && c != kBreakMark) buffer_[length_++] = c;
  }
}

int SelTextBuf::Terminate() {
  if (bufSize_ > 0) buffer_[length_] = 0;
  return length_ + 1;
}

ClipBuffer::ClipBuffer(int size) : SelTextBuf(nullptr, size < 1 ? 1 : size) {
  owned_ = std::make_unique<char16_t[]>(bufSize_);
  buffer_ = owned_.get();
}

int ClipBuffer::Terminate() {
  buffer_[length_] = 0;
  IClipboard* clip = EnginePlatform().clipboard;
  bool ok = false;
  if (clip) {
    if (ScreenFacts().noWideCharSupport) {
      int cp = EnginePlatform().codePages->SystemCodePage();
      ok = clip->PutAnsiText(HTMLUn2::WideToMultibyte(cp, std::u16string_view(buffer_, length_)));
    } else {
      // The whole buffer, two bytes per character.
      ok = clip->PutUnicodeText(buffer_, static_cast<std::size_t>(bufSize_));
    }
  }
  if (!ok) throw EClipboardError("the clipboard did not take the text");
  return length_ + 1;
}

}  // namespace htmlengine
