// Name expansion over arbitrary names and bases (the text up to the first
// newline is the base): whatever comes out is a remote name left as it
// was, empty, or a local drive path that names no share or device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "htmlengine/viewer_names.h"

using namespace htmlengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string in(reinterpret_cast<const char*>(data), size);
  std::size_t nl = in.find('\n');
  TNameContext context;
  context.Base = in.substr(0, nl);
  context.CurrentFile = "C:\\mail\\msg.htm";
  context.ServerRoot = size % 3 ? "" : "D:\\root";
  context.FullPath = [](const std::string& p) { return p[0] == '\\' && p.size() > 1 && p[1] != '\\' ? "C:" + p : p; };
  std::string name = nl == std::string::npos ? in : in.substr(nl + 1);
  std::string out = ExpandDocumentName(name, context);
  if (out.empty() || out == name) return 0;
  if (IsRefusedPath(out)) std::abort();
  int32_t delay = 0;
  std::string url;
  ParseMetaRefresh(name, delay, url);
  return 0;
}
