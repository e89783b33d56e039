#include "base/text_reflow.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kShortLineMargin = 5;
constexpr int kLineBuffer = 512;
constexpr int kPrefixStored = 77;
constexpr int kRingFactor = 4;

// Look-ahead ring: characters read once from the callback can be pushed
// back and read again. Holds -1 for the end of input.
class CharRing {
 public:
  CharRing(void* user, ReflowReadFn read, int32_t* entries, int size)
      : user_(user), read_(read), entries_(entries), size_(size) {}

  int get() {
    int c;
    if (read_pos_ == write_pos_) {
      c = ended_ ? -1 : read_(user_);
      if (c < 0) {
        c = -1;
        ended_ = true;
      } else {
        c &= 0xFF;
      }
      entries_[write_pos_] = c;
      write_pos_ = (write_pos_ + 1) % size_;
    } else {
      c = entries_[read_pos_];
    }
    read_pos_ = (read_pos_ + 1) % size_;
    return c;
  }

  void push_back(int count) { read_pos_ = ((read_pos_ - count) % size_ + size_) % size_; }

 private:
  void* user_;
  ReflowReadFn read_;
  int32_t* entries_;
  int size_;
  int read_pos_ = 0;
  int write_pos_ = 0;
  bool ended_ = false;
};

class Reflow {
 public:
  Reflow(void* user, ReflowEmitFn emit, CharRing& ring, const char* quotes, int width)
      : user_(user), emit_(emit), ring_(ring), quotes_(quotes ? quotes : ""), width_(width) {}

  void run() {
    int c = -1;
    for (;;) {
      new_paragraph();
      // Line start: indentation, quote prefix or text.
      c = ring_.get();
      if (c == -1) return;
      if (c == '\n') {
        emit_line("");
        continue;
      }
      if (c == ' ' || c == '\t') {
        while (c == ' ' || c == '\t') {
          ++indent_;
          c = ring_.get();
        }
        if (c == -1) return;
        if (c == '\n') {
          emit_line("");
          continue;
        }
      } else if (is_quote(c)) {
        while (is_quote(c) || c == ' ') {
          if (prefix_length_ < kPrefixStored) prefix_[prefix_length_++] = static_cast<char>(c);
          c = ring_.get();
        }
        if (c == -1) return;
      }
      if (!run_paragraph(c)) return;
    }
  }

 private:
  void new_paragraph() {
    length_ = 0;
    prefix_length_ = 0;
    indent_ = 0;
    first_line_ = true;
  }

  bool is_quote(int c) const { return c > 0 && std::strchr(quotes_, c); }

  void emit_line(const char* line) { emit_(user_, line); }

  void emit_current(int length) {
    line_[length] = 0;
    emit_(user_, line_);
  }

  // Starts an output line with the indentation or the prefix.
  void begin_line() {
    if (indent_ >= width_) indent_ = width_ / 2;
    if (indent_) {
      std::memset(line_, ' ', indent_);
      protected_ = indent_;
    } else {
      std::memcpy(line_, prefix_, prefix_length_);
      protected_ = prefix_length_;
    }
    length_ = protected_;
  }

  // Collects one paragraph starting with c. Returns false at the end of input.
  bool run_paragraph(int c) {
    begin_line();
    for (;;) {
      // Collect up to the line feed, wrapping at the width.
      while (c != '\n') {
        if (c == -1) {
          emit_current(length_);
          return false;
        }
        line_[length_++] = static_cast<char>(c);
        if (length_ > limit()) {
          c = wrap();
          continue;
        }
        c = ring_.get();
      }
      // Line end: the next line decides whether the paragraph goes on.
      if (first_line_ && length_ < width_ - kShortLineMargin) {
        emit_current(length_);
        return true;
      }
      int next = prefix_length_ ? join_quoted() : join_plain();
      if (next == kEndParagraph) return true;
      if (next == kEndInput) return false;
      if (length_ > protected_ && line_[length_ - 1] != ' ') line_[length_++] = ' ';
      c = next;
      if (length_ > limit()) {
        // The joining blank itself overflowed: it is where the line breaks.
        emit_current(length_ - 1);
        first_line_ = false;
        begin_line();
      }
    }
  }

  // Longest line: the width, or the protected start and one character when
  // a prefix fills the width, so that every line takes some input.
  int limit() const { return width_ > protected_ ? width_ : protected_ + 1; }

  // The line has one character too many: emit up to the last blank (or the
  // first limit() characters) and return the character to go on with.
  int wrap() {
    first_line_ = false;
    const int full = limit();
    for (int i = full; i > protected_; --i) {
      if (line_[i] == ' ') {
        int after = length_ - i - 1;
        emit_current(i);
        ring_.push_back(after);
        begin_line();
        return ring_.get();
      }
    }
    int current = static_cast<unsigned char>(line_[full]);
    emit_current(full);
    begin_line();
    return current;
  }

  static constexpr int kEndParagraph = -2;
  static constexpr int kEndInput = -3;

  // Without a prefix the next line joins when its leading white space
  // matches the indentation. Returns the character to go on with.
  int join_plain() {
    int c = ring_.get();
    if (c == -1) {
      emit_current(length_);
      return kEndInput;
    }
    if (first_line_ && c != ' ') {
      indent_ = 0;
      first_line_ = false;
    }
    int read = 1;
    int white = 0;
    // More white space than the indentation cannot join; stop counting
    // there, the next paragraph reads the rest again.
    while ((c == ' ' || c == '\t') && white <= indent_) {
      ++white;
      c = ring_.get();
      ++read;
    }
    if (c == '\n' || c == -1) {
      emit_current(length_);
      if (c == -1) return kEndInput;
      emit_line("");
      return kEndParagraph;
    }
    if (white == indent_) return c;
    ring_.push_back(read);
    emit_current(length_);
    return kEndParagraph;
  }

  // With a prefix the next line joins when it starts with the same prefix
  // followed by text.
  int join_quoted() {
    int read = 0;
    bool same = true;
    for (int i = 0; i < prefix_length_ && same; ++i) {
      int c = ring_.get();
      ++read;
      same = c == static_cast<unsigned char>(prefix_[i]);
    }
    if (same) {
      int c = ring_.get();
      ++read;
      if (c != -1 && c != '\n' && c != ' ' && !is_quote(c)) return c;
    }
    ring_.push_back(read);
    emit_current(length_);
    return kEndParagraph;
  }

  void* user_;
  ReflowEmitFn emit_;
  CharRing& ring_;
  const char* quotes_;
  int width_;
  char line_[kLineBuffer];
  int length_ = 0;
  int protected_ = 0;
  char prefix_[80];
  int prefix_length_ = 0;
  int indent_ = 0;
  bool first_line_ = true;
};

}  // namespace

int reflow_paragraphs(void* user, ReflowEmitFn emit, ReflowReadFn read, const char* quote_chars, int reserved,
                      int width) {
  if (!emit || !read) return 1;
  if (width == 0) width = REFLOW_DEFAULT_WIDTH;
  if (width < REFLOW_MIN_WIDTH) width = REFLOW_MIN_WIDTH;
  if (width > REFLOW_MAX_WIDTH) width = REFLOW_MAX_WIDTH;
  int32_t entries[kRingFactor * REFLOW_MAX_WIDTH];
  CharRing ring(user, read, entries, kRingFactor * width);
  Reflow(user, emit, ring, quote_chars, width).run();
  return 1;
}
