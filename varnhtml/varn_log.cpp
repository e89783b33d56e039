#include "varn_log.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string local_clock() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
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
  try {
    if (message.empty() || message[0] > level) return;
    const fs::path log_path = fs::path(home + "varnhtml.log");
    std::error_code ec;
    if (!fs::exists(log_path, ec)) return;
    const auto size = fs::file_size(log_path, ec);
    if (!ec && static_cast<long long>(size) > kRotateSize) {
      const fs::path backup = fs::path(home + "varnhtml.bck");
      fs::remove(backup, ec);
      fs::rename(log_path, backup, ec);
      std::ofstream(log_path, std::ios::binary | std::ios::trunc);
    }
    path = log_path.string();
    std::ofstream out(log_path, std::ios::binary | std::ios::app);
    if (!out) return;
    out << (clock ? clock() : local_clock()) << ' ' << message.substr(1) << "\r\n";
    out.close();
    if (out) active = true;
  } catch (...) {
  }
}
