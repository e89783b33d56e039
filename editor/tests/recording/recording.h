// What the recording control offers its tests, beside the control's own
// calls (found with GetProcAddress on "TER32.DLL").
#pragma once

#define RECORDING_API __declspec(dllexport)

struct TerInfoBlock;

extern "C" {
using RecordingReset = void (*)();
using RecordingTrace = const char* (*)();
using RecordingLines = void (*)(const char* const* lines, int count);
using RecordingCaret = void (*)(int line, int column);
using RecordingInfo = void (*)(const TerInfoBlock* info);
using RecordingText = void (*)(const char* text);
using RecordingFont = void (*)(const char* face, int points, unsigned style);
using RecordingPara = void (*)(int value, int tag);
using RecordingLink = void (*)(const char* text, const char* target);
using RecordingAnswer = void (*)(const char* name, long value);
}
