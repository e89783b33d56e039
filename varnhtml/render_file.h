// The message pipeline's outside steps, replaceable in tests: the iconv
// binding, Tidy and what it does to the viewer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "varnhtml/tidy_file.h"
#include "varnhtml/utf8_convert.h"

class THVChild;

// The viewer as the pipeline uses it: the form's own, or a test's stand-in.
class MessageViewer {
 public:
  virtual ~MessageViewer() = default;
  virtual std::string CurrentFile() = 0;
  virtual void Clear() = 0;
  virtual void SetDefBackground(uint32_t color) = 0;
  virtual void LoadFromFile(const std::string& file) = 0;
  virtual void SetVScrollBarPosition(int32_t position) = 0;
  virtual void SetCaretPos(int32_t position) = 0;
  virtual void SetSelStart(int32_t position) = 0;
  virtual void ShowForm() = 0;
};

struct PipelineSteps {
  std::function<const IconvApi*()> iconv = varn_iconv;
  std::function<int(std::string_view charset, const TidyFilePair* files)> tidy = TidyFile;
  // Null: the form's own viewer.
  MessageViewer* viewer = nullptr;
};
PipelineSteps& pipeline_steps();
