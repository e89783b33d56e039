// kvhost's help mode: KVHelp.dll loaded by name shows a help file's topic
// in its help window, as the mail client does, and a screenshot of the
// window can be saved.
#pragma once

#include <cstdio>
#include <string>

struct HelpSessionOptions {
  std::string file;   // the .KHC file, in the ANSI code page
  std::string topic;  // empty: the start page
  std::string shot;   // a BMP file for the window's picture, or empty
  int seconds = 0;    // how long the window stays; 0: until it is closed
};

// 0 when the topic was shown; 1 when the file or topic could not be
// opened; 2 when KVHelp.dll does not load.
int run_help_session(const HelpSessionOptions& options, std::FILE* out);
