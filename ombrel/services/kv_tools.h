// What the settings object's update check rests on: the time stamp of a
// file's Authenticode signature, and whether a file on the web is newer
// than Ombrel's own module.
#pragma once

#include <string>

#include "ombrel/services/read_web_data.h"
#include "platform/components/date_time.h"

namespace KVTools {

// The UTC time of the legacy Authenticode countersignature; 0 without one
// (an RFC 3161 time stamp alone is not read).
comp::TDateTime GetSigningTime(const std::u16string& file_name);

// Peeks at url with list (a list of its own when nullptr): true when its
// Last-Modified is more than an hour after the module's signing time.
// A failed download gives false with its status text; a comparison made
// gives an empty error_text; no answer to compare gives the system's text
// for the generic failure.
bool IsRemoteFileNewer(ReadWebData::TDownloadList* list, const std::u16string& url, std::u16string& error_text);

// Test seam: the module whose signing time counts (nullptr: Ombrel's own).
void SetSignedModuleQuery(std::u16string (*query)());

}  // namespace KVTools
