// A received message's HTML turned into the page the browser control
// shows: read, brought to UTF-8 through HTML Tidy and the character-set
// conversions, cleared of what would fetch or run something the user did
// not ask for, and written into the viewer's cache under a name made from
// the viewer and a digest of the page. Also two plain Tidy passes, over a
// text and over a file.
#pragma once

#include <cstdint>
#include <string>

namespace TidyTools {

// What the message viewer allows for frames (not the frame list's record
// of the browser host, which has the same name there).
struct TFrameInfo {
  int32_t AllowFrames = 0;
  std::string WarnPage;  // the local page that stands in for a remote frame
};

// Never fails: every failure ends in the red error page. Target is the
// cache folder (the page goes under its cache name there; ResultFile is
// empty when that cannot be written) or a file (ResultFile is Target when
// written, else stays SourceFile). MessageHash is the page's 24-digit
// digest, empty for an empty SourceFile.
void PrepareHtmlFile(const std::u16string& source_file, const std::u16string& target, const std::string& charset,
                     std::u16string& result_file, std::u16string& message_hash, uint32_t viewer,
                     const TFrameInfo& frame_info);

// The page of a message text under a normalised charset name, before the
// markers are blanked (for tests and the viewer's parts).
std::string BuildPage(const std::string& text, const std::string& charset, const TFrameInfo& frame_info);

// Cleaned HTML, the body only with body_only; the input on any failure.
std::u16string TidyHtmlText(const std::u16string& html, bool body_only);
// The cleaned file written to target_file (source_file when empty).
bool TidyHtmlFile(const std::u16string& source_file, const std::u16string& target_file);

}  // namespace TidyTools
