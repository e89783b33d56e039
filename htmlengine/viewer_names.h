// The viewer's rules for names: which file a name of the document stands
// for, and what a refresh meta tag asks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace htmlengine {

struct TNameContext {
  std::string ServerRoot;   // for names that start with one backslash
  std::string Base;         // the document's base, or "DosPath"
  std::string CurrentFile;  // the loaded file's full name, or empty
  // The platform's full-path expansion of a local path.
  std::function<std::string(const std::string&)> FullPath;
};

// The file (or remote name, unchanged) a name stands for. Names reach
// this from received content, so a result that would leave the machine or
// reach a device is refused with an empty result: UNC and "//" names,
// file:// with a host, device paths ("\\.\", "\\?\"), DOS device names,
// and names relative to a remote base.
std::string ExpandDocumentName(const std::string& name, const TNameContext& context);

// A local path (after expansion) that names a share or a device.
bool IsRefusedPath(const std::string& path);

// The refresh meta tag's content: the delay before the first ";" (0 is
// stored as 1) and the URL after "url="; false when the delay is no
// number or negative.
bool ParseMetaRefresh(const std::string& content, int32_t& delay, std::string& url);

}  // namespace htmlengine
