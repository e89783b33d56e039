// The message pipeline's two outside steps, replaceable in tests: the
// iconv binding and Tidy.
#pragma once

#include <functional>
#include <string_view>

#include "varnhtml/tidy_file.h"
#include "varnhtml/utf8_convert.h"

struct PipelineSteps {
  std::function<const IconvApi*()> iconv = varn_iconv;
  std::function<int(std::string_view charset, const TidyFilePair* files)> tidy = TidyFile;
};
PipelineSteps& pipeline_steps();
