// Copying a file-list section into the program directory.
#pragma once

#include <string>
#include <vector>

#include "setup/kitset32/install_log.h"
#include "setup/kitset32/install_ui.h"
#include "setup/kitset32/setup_script.h"

enum class list_copy_outcome {
  done,
  stopped,    // a named source was missing (ERR4): nothing was copied
  cancelled,  // the user cancelled: no part-copied file is left
};

// Sizes first (a missing source stops before any copy), then the copy pass.
list_copy_outcome copy_file_list(const std::vector<script_line>& lines, const std::string& source_dir,
                                 const std::string& top_dir, install_log& log, install_ui& ui);
