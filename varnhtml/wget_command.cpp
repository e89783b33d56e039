#include "varnhtml/wget_command.h"

std::string QuoteArgument(std::string_view argument) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quotation mark escape it; doubled they stand for themselves.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, '\\');
  out.push_back('"');
  return out;
}

std::string EscapeQuotes(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (char c : url) {
    if (c == '"') out += "%22";
    else out.push_back(c);
  }
  return out;
}

std::string BuildWgetCommand(const WgetRequest& r) {
  std::string command = QuoteArgument(r.base + "wget");
  if (r.loglevel != '5') command += " -nv";
  // One try, bounded: the wait for wget is bounded by the same time.
  command += " --tries=1 --timeout=" + std::to_string(r.maxfetchtime > 0 ? r.maxfetchtime : 1);
  if (r.log_exists) command += " " + QuoteArgument("--append-output=" + r.home + "varnhtml.log");
  command += " " + QuoteArgument("--output-document=" + r.target);
  command += " -- " + QuoteArgument(EscapeQuotes(r.url));
  return command;
}
