#include "varnhtml/varn_log.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "varnhtml/text_lines.h"
#include "boundary/guard.h"
#include "base/local_time.h"

namespace {

std::string local_clock() {
  const std::tm parts = local_time(std::time(nullptr));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

}  // namespace

VarnLog& varn_log() {
  static VarnLog log;
  return log;
}

void VarnLog::LogMessage(std::string_view message) {
  // A log that cannot be written costs the message, nothing else.
  boundary::GuardVoid("VarnLog", [&] {
    // Before the home directory is known nothing is written: never into
    // the process's current directory.
    if (message.empty() || message[0] > level || home.empty()) return;
    const std::string log_path = home + "varnhtml.log";
    if (!file_exists(log_path)) return;
    if (file_size(log_path) > kRotateSize) {
      const std::string backup = home + "varnhtml.bck";
      std::remove(backup.c_str());
      // A log that cannot be moved aside keeps its lines.
      if (std::rename(log_path.c_str(), backup.c_str()) == 0)
        std::ofstream(log_path, std::ios::binary | std::ios::trunc);
    }
    path = log_path;
    std::ofstream out(log_path, std::ios::binary | std::ios::app);
    if (!out) return;
    out << (clock ? clock() : local_clock()) << ' ' << message.substr(1) << "\r\n";
    out.close();
    if (out) active = true;
  });
}
