// The host's side of an editor: a frame window with a Scrivel editor in
// it, a file loaded into it, its requests answered (no pictures, links
// printed), and what it holds reported, saved or photographed.
#pragma once

#include <cstdio>
#include <string>

struct EditorSession {
  std::wstring module;      // Scrivel.dll
  std::string file;         // ANSI path
  bool html = false;        // format 5, else plain text
  bool mark_links = false;  // TWM_COMMAND 9 after the load
  std::string save_to;      // ANSI path, same format
  std::string shot_to;      // ANSI path of a BMP of the frame's client area
};

// 0 done, 1 the file could not be loaded or saved, 2 the module or its
// exports are missing.
int run_editor_session(const EditorSession& session, FILE* out);
