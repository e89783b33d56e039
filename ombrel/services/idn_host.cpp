/*
 * Turns the Punycode labels of a host into Unicode by giving DecodeIdnLabels a callback that runs
 * each label through the system's converter. An empty string from the callback signals failure and
 * makes the label stay as it is.
 */
#include "ombrel/services/idn_host.h"

#include <climits>
#include <vector>

#include "ombrel/services/idn_labels.h"
#include "ombrel/services/system_entries.h"
#include "ombrel/services/win_text.h"

namespace StrTools {

int IdnToUnicodeBuf(const char16_t* label, int length, char16_t* buffer, int room) {
  TIdnToUnicode convert = SystemEntries().IdnToUnicode;
  if (!convert || !label || length <= 0 || !buffer || room < 2) return 0;
  // One character of room is held back for the NUL: with room 64 the converter may write 63.
  int n = convert(0, reinterpret_cast<const wchar_t*>(label), length, W(buffer), room - 1);
  if (n <= 0 || n >= room) return 0;
  buffer[n] = 0;
  return n;
}

std::u16string DecodeIdnHost(const std::u16string& host) {
  if (host.empty()) return {};
  // Room for 128 characters for every character of the host.
  size_t room = host.size() > INT_MAX / 128 ? INT_MAX : host.size() * 128;
  std::vector<char16_t> buffer;
  return DecodeIdnLabels(host, [&](const std::u16string& label) -> std::u16string {
    if (label.size() > INT_MAX) return {};
    // The buffer is shared by all labels of the host, so only the first one allocates.
    buffer.resize(room + 1);
    int n = IdnToUnicodeBuf(label.data(), static_cast<int>(label.size()), buffer.data(), static_cast<int>(room));
    return std::u16string(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0);
  });
}

}  // namespace StrTools
