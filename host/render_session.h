// kvhost's renderer mode: a renderer loaded by name shows a message file in
// a viewer, as the mail client does: VarnHtml.dll inside a frame window, or
// Ombrel.dll opened first as a form extension (FORMINIT, then the form
// messages with the two WM_FM_SHOW that let it read its options) with its
// viewer in a reader window of the client's MDI frame. The host's answers
// come from a script; every callback is logged; the time from
// VC_RENDER_FILE to the first paint is printed and a picture of the
// viewer's window can be saved as a PNG.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct RenderSession {
  std::string file;                   // the message; a copy of it is rendered (the renderer rewrites its file)
  std::string script;                 // answers, or empty
  std::string shot;                   // a PNG file for the frame's picture, or empty
  std::string charset;                // passed with VC_RENDER_FILE
  int seconds = 0;                    // how long the window stays; 0: closes at once
  std::string renderer = "varnhtml";  // or "ombrel"
  int repeat = 1;                     // renderings of the message, each from a fresh copy, each timed
};

// One picture rule of the script: addresses beginning with prefix get the
// answer (0 own cache, 1 file, 2 fetch, 4 placeholder) and, for 1, the file.
struct PictureRule {
  std::string prefix;
  int answer = 4;
  std::string file;
};
// The script's answers. Lines: "home <dir>", "base <dir>", "language <code>",
// "warnings off", "pictures on|off" (the client's setting, sent as
// VC_SHOW_IMAGES once the viewer exists; without the line nothing is sent),
// "picture <prefix> <answer> [file]" (the first match wins; "*" matches
// every address). "#" starts a comment.
struct RenderScript {
  std::string home, base, language = "en";
  bool warnings = true;
  int show_pictures = -1;  // VC_SHOW_IMAGES's wParam, -1 not sent
  std::vector<PictureRule> pictures;
};
RenderScript ParseRenderScript(const std::string& text);
int PictureAnswer(const RenderScript& script, const std::string& url, std::string& file);

// 0 when the message was rendered; 1 when it was not; 2 when the renderer
// or the file could not be used.
int run_render_session(const RenderSession& session, std::FILE* out);
