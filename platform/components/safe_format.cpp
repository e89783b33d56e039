/*
 * Expands a format string in one left-to-right pass. Each specifier is parsed into flags, width
 * and conversion, its argument is turned into text by number_text and digits, and the text is
 * padded and appended. The argument's own kind is checked before use, so a mismatch between format
 * and argument leads to a conversion.
 */
#include "platform/components/safe_format.h"

namespace comp {
namespace {

constexpr int kMaxWidth = 1024;  // a width from a file cannot blow up memory

// Digits come out lowest first and are inserted at the front: 26 in base 16 gives 'a', then "1a".
// The loop body runs once even for 0, which gives "0".
std::u16string digits(uint64_t v, unsigned base) {
  std::u16string out;
  do {
    unsigned d = static_cast<unsigned>(v % base);
    out.insert(out.begin(), static_cast<char16_t>(d < 10 ? u'0' + d : u'a' + d - 10));
    v /= base;
  } while (v);
  return out;
}

std::u16string number_text(const TFormatArg& arg, char16_t conv) {
  if (arg.IsText()) return arg.Text();
  int64_t n = arg.Number();
  if (conv == u'd') {
    // Negating as unsigned keeps the smallest int64_t from overflowing.
    if (n < 0) return u"-" + digits(0 - static_cast<uint64_t>(n), 10);
    return digits(static_cast<uint64_t>(n), 10);
  }
  // So -1 prints as 4294967295 with %u and ffffffff with %x, while %d keeps 64 bits.
  uint64_t u = static_cast<uint32_t>(n);  // 32-bit as the callers' integers are
  return digits(u, conv == u'x' ? 16 : 10);
}

}  // namespace

std::u16string safe_format(const std::u16string& format, std::initializer_list<TFormatArg> args) {
  return safe_format(format, args.begin(), args.size());
}

std::u16string safe_format(const std::u16string& format, const TFormatArg* args, size_t count) {
  std::u16string out;
  size_t next = 0, n = format.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t c = format[i];
    if (c != u'%') {
      out += c;
      continue;
    }
    size_t start = i++;
    bool left = false, zero = false;
    for (; i < n && (format[i] == u'-' || format[i] == u'0'); ++i) (format[i] == u'-' ? left : zero) = true;
    int width = 0;
    // Digits past the limit are still consumed, so they do not show up as text. For "%99999d"
    // width stops growing at 9999 and is then cut to 1024.
    for (; i < n && format[i] >= u'0' && format[i] <= u'9'; ++i)
      if (width < kMaxWidth) width = width * 10 + (format[i] - u'0');
    if (width > kMaxWidth) width = kMaxWidth;
    if (i >= n) {
      out.append(format, start, std::u16string::npos);
      break;
    }
    char16_t conv = format[i];
    if (conv == u'%') {
      out += u'%';
      continue;
    }
    if (conv != u's' && conv != u'd' && conv != u'u' && conv != u'x') {
      out.append(format, start, i - start + 1);
      continue;
    }
    std::u16string value;
    if (next < count) {
      const TFormatArg& arg = args[next];
      value = conv == u's' ? (arg.IsText() ? arg.Text() : number_text(arg, u'd')) : number_text(arg, conv);
    }
    // Counts even when the argument is missing. "%%" and unknown conversions never get here and
    // use up no argument.
    ++next;
    if (static_cast<int>(value.size()) < width) {
      size_t pad = width - value.size();
      if (left) value.append(pad, u' ');
      else if (zero && conv != u's' && !value.empty() && value[0] == u'-') value.insert(1, pad, u'0');
      else value.insert(0, pad, zero && conv != u's' ? u'0' : u' ');
    }
    out += value;
  }
  return out;
}

}  // namespace comp
