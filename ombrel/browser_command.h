// The text rules of the installed web browsers: a browser's command line
// split into program and arguments, its menu line, its icon
// specification, and the parameters it is started with for a URL.
#pragma once

#include <cstdint>
#include <string>

namespace Ombrel {

struct TBrowserCommand {
  std::u16string Program;
  // The rest after the program, trimmed, with one blank after it; empty
  // without a rest.
  std::u16string Arguments;
};

// A value starting with a double quote: the program up to the next one;
// otherwise up to the first blank.
TBrowserCommand SplitBrowserCommand(const std::u16string& value);

// "&" + name with its first character upper-cased (unless it is "=") +
// "=" + the program in double quotes.
std::u16string BrowserLine(const std::u16string& display_name, const std::u16string& program);
// A line's name (with its "&") and its command line.
std::u16string BrowserLineName(const std::u16string& line);
std::u16string BrowserLineCommand(const std::u16string& line);

// An icon specification split at its last ",": the file, without enclosing
// quotes, and the icon index (0 when missing or not a number).
void SplitIconSpec(const std::u16string& spec, std::u16string& file, int32_t& index);

// Without one pair of enclosing double quotes (an opening quote alone:
// the text up to the next one), trimmed.
std::u16string Dequoted(const std::u16string& text);

// The URL as a browser gets it: percent-decoded (a web URL then read as
// UTF-8), with double quotes and control characters escaped again, in
// double quotes after the entry's arguments. Nothing in the URL can end
// its argument and add options of its own.
std::u16string LaunchParameters(const std::u16string& arguments, const std::u16string& url, bool file_url);
// The decoded URL before quoting.
std::u16string DecodeLaunchUrl(const std::u16string& url, bool file_url);

}  // namespace Ombrel
