// Times PrepareHtmlFile over generated messages of 100 KB and 1 MB (and
// the filters alone), to show the preparation grows linearly. Run by hand
// under Wine; prints milliseconds, asserts nothing.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/html_filters.h"
#include "ombrel/services/tidy_tools.h"

namespace {

// A message of about size bytes with what the filters look for: styles,
// pictures, frames, conditional markers and no-break spaces.
std::string Message(size_t size) {
  std::string text = "<html><head><title>t</title></head><body>\n";
  // Appended whole until the size is reached, so a message exceeds it by less than one block plus
  // the closing tags.
  const std::string block =
      "<p style=\"font-family:&quot;Arial&quot;\">Some text&nbsp;here <b>bold</b> and "
      "<img src=\"//remote.example/p.gif\" alt=\"\"> <a href=\"http://x.example/\">link</a></p>\n"
      "<!--[if gte mso 9]><xml>o</xml><![endif]--><iframe src=\"http://r.example/f\"></iframe>\n";
  while (text.size() < size) text += block;
  return text + "</body></html>\n";
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // Ticks divided by ticks per second, times 1000: 50,000 ticks at 10,000,000 per second are 5 ms.
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // wchar_t is 16 bits wide on Windows, so the cast keeps the text. GetTempPathW ends the path
  // with a backslash, which lets file names be appended directly.
  const std::u16string folder(reinterpret_cast<const char16_t*>(temp));
  TidyTools::TFrameInfo frames;
  frames.AllowFrames = 1;
  frames.WarnPage = "res://ombrel.dll/warnpage.htm";
  // Best time of the 100 KB message; 0 means that it has not been measured yet.
  double first = 0;
  for (size_t size : {100u * 1024, 1024u * 1024}) {
    const std::string text = Message(size);
    const std::u16string source = folder + u"prepare_timing.htm";
    FileTools::WriteFileStr(source, text);
    // Larger than any real time, so the first run replaces both.
    double best = 1e30, best_filters = 1e30;
    size_t prepared = 0;
    // The shortest of three runs is kept, because other load on the machine can only lengthen a
    // run.
    for (int run = 0; run < 3; ++run) {
      LARGE_INTEGER a, b, c;
      std::u16string result, hash;
      QueryPerformanceCounter(&a);
      TidyTools::PrepareHtmlFile(source, folder, "utf-8", result, hash, 1, frames);
      QueryPerformanceCounter(&b);
      prepared = FileTools::ReadFileStr(result).size();
      std::string page = TidyTools::FixPictureSources(TidyTools::RedirectFrames(
          TidyTools::ClearTitle(text), true, frames.WarnPage, [](const std::string&) { return true; }));
      TidyTools::BlankConditionalMarkers(page);
      page = TidyTools::CleanStyleAttributes(TidyTools::ReplaceNbsp(page, true));
      QueryPerformanceCounter(&c);
      // Comes after the last counter reading, so the deletion is not timed. The next run prepares
      // the page anew.
      FileTools::DeleteFileName(result);
      if (Milliseconds(a, b) < best) best = Milliseconds(a, b);
      if (Milliseconds(b, c) < best_filters) best_filters = Milliseconds(b, c);
    }
    std::printf("%7zu bytes (page %zu): PrepareHtmlFile %.1f ms, filters alone %.2f ms", text.size(), prepared, best,
                best_filters);
    // The sizes differ by a factor of 10.24, so linear growth shows a ratio near 10, while
    // quadratic growth would approach 105.
    if (first > 0) std::printf(", ratio to 100 KB %.1f", best / first);
    std::printf("\n");
    if (first == 0) first = best;
    FileTools::DeleteFileName(source);
  }
  return 0;
}
