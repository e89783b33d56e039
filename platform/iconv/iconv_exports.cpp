// The converter's exported entry points under GNU libiconv's names.
#include <cerrno>
#include <mutex>
#include <new>
#include <set>
#include <string>

#include "platform/iconv/charset_names.h"
#include "platform/iconv/code_pages_win32.h"
#include "platform/iconv/converter.h"
#include "platform/iconv/iconv_abi.h"
#include "boundary/guard.h"

namespace {

// Names handed out by libiconv_canonicalize stay valid for the process,
// as the library's own static names do.
const char* keep_name(const std::string& name) {
  static std::mutex lock;
  // Set nodes do not move on insert and nothing is erased, so a c_str() handed out earlier stays
  // valid; a repeated name gets the same pointer again.
  static std::set<std::string> names;
  std::lock_guard<std::mutex> guard(lock);
  return names.insert(name).first->c_str();
}

}  // namespace

extern "C" {

iconv_handle ICONV_CALL libiconv_open(const char* to_code, const char* from_code) {
  // Only a failed allocation comes out of the body as nullptr.
  iconv_handle handle = boundary::Guard("libiconv_open", iconv_handle(nullptr), [&]() -> iconv_handle {
    Charset to, from;
    const CodePageOps& ops = win32_code_pages();
    // The || order matters: supported() sees a Charset only after both names have parsed. Passing
    // true for the target is what refuses the read-only sets there.
    if (!parse_charset_name(to_code, &to) || !parse_charset_name(from_code, &from) ||
        !Converter::supported(to, ops, true) || !Converter::supported(from, ops, false)) {
      errno = EINVAL;
      // This handle is not null, so it passes the check after the guard and EINVAL is not
      // overwritten with ENOMEM.
      return iconv_failed_handle();
    }
    auto* converter = new (std::nothrow) Converter(to, from, ops);
    if (!converter) {
      errno = ENOMEM;
      return iconv_failed_handle();
    }
    return converter;
  });
  if (!handle) {
    errno = ENOMEM;
    return iconv_failed_handle();
  }
  return handle;
}

size_t ICONV_CALL libiconv(iconv_handle cd, char** in, size_t* in_left, char** out, size_t* out_left) {
  if (!cd || cd == iconv_failed_handle()) {
    errno = EBADF;
    return ICONV_FAILED;
  }
  auto out_of_memory = [] {
    errno = ENOMEM;
    return ICONV_FAILED;
  };
  return boundary::GuardChoosing<size_t>("libiconv", out_of_memory, [&]() -> size_t {
    auto* converter = static_cast<Converter*>(cd);
    int error = 0;
    size_t result;
    // A null input is a request to flush; out may be null as well, which only resets the shift
    // states.
    if (!in || !*in) {
      result = converter->flush(out, out_left, &error);
    } else {
      if (!in_left || !out || !*out || !out_left) {
        // This return skips the copy from error below, so errno is set here.
        errno = EINVAL;
        return ICONV_FAILED;
      }
      // A char** does not convert to const char**, hence the local pointer. It is copied back
      // after a failure too, since the caller resumes from where conversion stopped.
      const char* from = *in;
      result = converter->convert(&from, in_left, out, out_left, &error);
      *in = const_cast<char*>(from);
    }
    // On success errno keeps its earlier value.
    if (result == ICONV_FAILED) errno = error;
    return result;
  });
}

int ICONV_CALL libiconv_close(iconv_handle cd) {
  if (!cd || cd == iconv_failed_handle()) {
    errno = EBADF;
    return -1;
  }
  // The handle is a void*, so the cast back is what lets delete run the destructor of the
  // Converter that libiconv_open allocated.
  delete static_cast<Converter*>(cd);
  return 0;
}

const char* ICONV_CALL libiconv_canonicalize(const char* name) {
  return boundary::Guard("libiconv_canonicalize", name, [&] { return keep_name(canonical_charset_name(name)); });
}

}  // extern "C"
