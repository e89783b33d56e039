// The host's commands to a viewer (ViewerCommand) and the viewer's set-up
// from the settings.
#pragma once

#include <cstdint>
#include <functional>

class THVChild;

int32_t RunViewerCommand(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam);
// Runs the renders and destroys deferred while their viewers were loading,
// for those whose load is over.
void RunPendingCommands();
void SetUpViewer(THVChild& form, uint32_t bgcolour);

// Row 1-20 of the colour-name table (lower-case names), 0 when unknown.
int ColourRow(const char* lower_name);
uint32_t ColourOfRow(int row);

// The tick source of the module's busy waits (scroll steps, status
// pauses), replaceable in tests.
std::function<uint32_t()>& scroll_clock();
