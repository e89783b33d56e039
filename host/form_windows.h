// Window classes of the test host's form side and where its windows sit on
// the screen, so that tests can aim WindowFromPoint at them.
#pragma once

#include <windows.h>

constexpr char kHostFrameClass[] = "kvhost_frame";
constexpr char kHostPlainClass[] = "kvhost_window";
constexpr char kHostEditorClass[] = "kvhost_editor";
// Every window below is a child of one process-wide top-level window at 0, 0.
constexpr int kDesktopWidth = 1280, kDesktopHeight = 1024;
constexpr int kFrameX = 10, kFrameY = 10, kFrameWidth = 640, kFrameHeight = 480;

// Drop fixtures, right of the frame.
constexpr int kFixtureX = 700;
constexpr int kAbookY = 20, kAbookDialogY = 160, kOtherParentY = 300, kEditY = 440, kMultilineEditY = 500;
constexpr int kFixtureWidth = 200, kFixtureHeight = 120;
// The MDI frame, below the form's frame.
constexpr int kMdiX = 10, kMdiY = 500, kMdiWidth = 660, kMdiHeight = 500;

void register_host_window_classes(HINSTANCE instance, WNDPROC frame_proc);
