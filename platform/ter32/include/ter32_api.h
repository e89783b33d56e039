// The call interface of the editor control (TER32.DLL) and its HTML add-on
// (HTS32.DLL): records, notification numbers and every export, stdcall.
// Lines and columns are 0-based; a selection end is exclusive; a column
// past a line's end means its end, a line past the last means the last.
// "repaint" is 0 or 1. Font and paragraph ids are small numbers the
// control hands out (0 is the default of each); -1 as an id means the
// current one. Global blocks the control returns come from
// GlobalAlloc(GMEM_MOVEABLE) and are freed by the caller with GlobalFree;
// blocks passed in stay the caller's. The number after each name is its
// ordinal.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Hand-aligned: the ordinals and notes stand in columns.
// clang-format off

#define TER_CLASS_NAME L"Ter18Class"

// Notifications sent to the control's parent.
enum : UINT {
  TERN_LINK = 2726,           // lParam: TerLinkRecord*
  TERN_POSITION = 2729,       // caret or format changed
  TERN_KEY_COMMAND = 2731,    // wParam 1: command number; 4: virtual key
  TERN_EVENT = 2732,          // wParam 4: character; 6: right click (x | y << 16); 12: event
  TERN_OBJECT_FILE = 3240,    // lParam: MAX_PATH buffer, object number in, path out; answer 1
  TERN_LINK_TEXT = 3275,      // lParam: the target text
  TERN_GET_PICTURE = 3276,    // lParam: 256-byte buffer, name in, path out; answer a type
  TERN_FILE_LINK = 3286,      // lParam: 255-byte path buffer
  TERN_LINK_QUERY = 3337,     // wParam: the control; lParam: the link text
};

// Output formats (48) and picture types (answer of TERN_GET_PICTURE).
enum : int { TER_FORMAT_DEFAULT = 1, TER_FORMAT_NATIVE = 3, TER_FORMAT_HTML = 5 };

// Command numbers for TerCommand (175).
enum : int {
  TER_CMD_PAGE_UP = 600, TER_CMD_PAGE_DOWN = 601, TER_CMD_LEFT = 604, TER_CMD_RIGHT = 605,
  TER_CMD_DELETE = 606, TER_CMD_TAB = 608, TER_CMD_BACK_TAB = 609, TER_CMD_END_OF_LINE = 611,
  TER_CMD_TOP = 612, TER_CMD_END = 613, TER_CMD_DELETE_LINE = 617, TER_CMD_618 = 618,
  TER_CMD_CUT = 628, TER_CMD_COPY = 629, TER_CMD_PASTE = 630, TER_CMD_UNDO = 638,
  TER_CMD_BEFORE_PRINT = 645, TER_CMD_BOLD = 648, TER_CMD_UNDERLINE = 649, TER_CMD_ITALIC = 650,
  TER_CMD_INDENT = 659, TER_CMD_INSERT_TAB = 662, TER_CMD_READ_ONLY_SETUP = 699, TER_CMD_710 = 710,
  TER_CMD_BULLET = 729, TER_CMD_REDO = 747, TER_CMD_ENTER = 763, TER_CMD_PLAIN_PASTE = 787,
};

// Alignment values for TerSetAlignment (19).
enum : int { TER_ALIGN_CENTRE = 1, TER_ALIGN_RIGHT = 2, TER_ALIGN_LEFT = 1024, TER_ALIGN_JUSTIFY = 2048 };

// Style bits (11, 44).
enum : UINT { TER_STYLE_UNDERLINE = 0x1, TER_STYLE_BOLD = 0x2, TER_STYLE_ITALIC = 0x4, TER_STYLE_LINK = 0x4000 };

// Table scopes for 130, 468 and 193; what 155 deletes.
enum : int { TER_SCOPE_CELL = 1, TER_SCOPE_ROW = 3, TER_SCOPE_TABLE = 4 };
enum : int { TER_DELETE_COLUMN = 2, TER_DELETE_ROW = 3 };
enum : int { TER_MAX_TABLE_ROWS = 1000, TER_MAX_TABLE_COLUMNS = 64 };

#pragma pack(push, 4)

// Creation record of TerCreate (28).
struct TerCreateRecord {
  RECT rect;            // in the parent's client coordinates
  HWND parent;
  HINSTANCE module;
  int32_t id;           // child window id
  DWORD style;          // extra window styles (WS_VISIBLE, WS_TABSTOP...)
  char font_face[32];   // default font, "" = Arial
  int32_t point_size;   // 0 = 10
  int32_t border;       // Scrivel option 0x4
  int32_t scroll_bars;  // Scrivel option 0x8
  int32_t fit_window;   // Scrivel option 0x80: wrap at the window's width
  int32_t plain_text;   // Scrivel option 0x200
  char reserved[452 - 84];
};

// Information block of TerGetInfo (32) and TerSetInfo (60).
struct TerInfoBlock {
  int32_t line_count;
  int32_t content_count;   // grows whenever content is added
  int32_t selection_mark;  // nonzero while a selection exists
  int32_t first_line, first_column, last_line, last_column;  // the selection, in order
  int32_t width;           // wrap width in twips (written by 60)
  COLORREF text_colour;    // written by 60
  COLORREF background;     // written by 60
  int32_t setup;           // written by 60
  int32_t caret_line, caret_column;
  int32_t modified;        // written by 60
  int32_t text_length;     // characters, two for every line break
  int32_t reserved;
};

// lParam of TERN_LINK.
struct TerLinkRecord {
  int32_t picture;     // picture id of a picture link, else 0
  char target[1002];   // NUL-terminated
  char text[1000];     // display text, NUL-terminated
};

#pragma pack(pop)

static_assert(sizeof(TerInfoBlock) == 64);
static_assert(offsetof(TerInfoBlock, content_count) == 4);
static_assert(offsetof(TerInfoBlock, setup) == 40);
static_assert(offsetof(TerLinkRecord, target) == 4);
static_assert(offsetof(TerLinkRecord, text) == 1006);
static_assert(sizeof(TerLinkRecord) == 2008);
#if !defined(_WIN64)
static_assert(sizeof(TerCreateRecord) == 452);
static_assert(offsetof(TerCreateRecord, parent) == 16);
static_assert(offsetof(TerCreateRecord, font_face) == 32);
static_assert(offsetof(TerCreateRecord, plain_text) == 80);
#endif

#define TER_API extern "C" __declspec(dllimport)
#ifdef TER32_BUILD
#undef TER_API
#define TER_API extern "C"
#endif

// Creation and options.
TER_API HWND WINAPI TerCreate(const TerCreateRecord* record);                        // 28
TER_API BOOL WINAPI TerSetFlags(HWND w, BOOL set, DWORD flags);                       // 223
TER_API BOOL WINAPI TerSetFlags2(HWND w, BOOL set, DWORD flags);                      // 348
TER_API BOOL WINAPI TerSetFlags3(HWND w, BOOL set, DWORD flags);                      // 536
TER_API BOOL WINAPI TerSetFlags4(HWND w, BOOL set, DWORD flags);                      // 595
TER_API BOOL WINAPI TerSetFlags5(HWND w, BOOL set, DWORD flags);                      // 668
TER_API BOOL WINAPI TerSetFlags6(HWND w, BOOL set, DWORD flags);                      // 135; 0x80 read-only
TER_API BOOL WINAPI TerSetAccelerators(HWND w, HACCEL table);                         // 219
TER_API BOOL WINAPI TerSetReadOnly(HWND w, BOOL on);                                  // 55
TER_API BOOL WINAPI TerGetInfo(HWND w, TerInfoBlock* info);                           // 32
TER_API BOOL WINAPI TerSetInfo(HWND w, const TerInfoBlock* info);                     // 60

// Caret, selection and text.
TER_API BOOL WINAPI TerSetCaret(HWND w, int line, int column, BOOL repaint);         // 17
TER_API BOOL WINAPI TerGetCaret(HWND w, int* line, int* column);                      // 18
// A column of -1 makes its line argument an absolute character offset
// (line breaks count two): (0, -1, 0x7FFFFFFF, -1) selects everything.
TER_API BOOL WINAPI TerSelect(HWND w, int line1, int col1, int line2, int col2, BOOL repaint);  // 16
TER_API BOOL WINAPI TerDeleteSelection(HWND w, BOOL repaint);                         // 161
TER_API HGLOBAL WINAPI TerGetSelectionText(HWND w, long* length);                     // 164, ANSI, CR LF
TER_API BOOL WINAPI TerHitTest(HWND w, int x, int y, int* line, int* column);         // 170
TER_API BOOL WINAPI TerSettleSelection(HWND w);                                       // 178
// The line without an end mark; at most size - 1 bytes and a NUL are
// written; the answer is the bytes written, the whole length for a NULL
// buffer, -1 past the last line.
TER_API int WINAPI TerReadLine(HWND w, int line, char* buffer, int size);             // 162
TER_API BOOL WINAPI TerInsertText(HWND w, const char* text, int font, int para, BOOL repaint);   // 82
TER_API BOOL WINAPI TerInsertText2(HWND w, const char* text, int font, int para, int a, int b, int c);  // 139
TER_API BOOL WINAPI TerAppendText(HWND w, const char* text, int font, int para, BOOL repaint);   // 79
TER_API BOOL WINAPI TerInsertLine(HWND w, const char* text, int font, int para, BOOL repaint);   // 154
TER_API BOOL WINAPI TerInsertTextW(HWND w, const wchar_t* text, int font, int para, BOOL repaint);  // 541
// RTF (starting "{\rtf") or plain text; length -1 = NUL-terminated.
TER_API BOOL WINAPI TerInsertBuffer(HWND w, const char* data, long length, int a, int b, BOOL repaint);  // 10
// Replaces the content with the block's RTF or text; a zero first byte empties it.
TER_API BOOL WINAPI TerSetContent(HWND w, HGLOBAL block, int a, int b, BOOL repaint);           // 31

// Fonts and paragraphs.
TER_API int WINAPI TerMakeFont(HWND w, int id, int flag, const char* face, int points, UINT style,
                               COLORREF colour, COLORREF background, int reserved, int tag);     // 80
TER_API int WINAPI TerMakePara(HWND w, int id, int flag, int left, int right, int first, int before,
                               int after, int tag, int align, UINT attribute, int r1, int r2, int r3,
                               int r4);                                                          // 81
TER_API BOOL WINAPI TerSetDefaultPara(HWND w, BOOL repaint);                          // 207: caret's paragraphs to id 0
TER_API BOOL WINAPI TerSetCurrentFont(HWND w, int font);                              // 104
TER_API int WINAPI TerGetCurrentFont(HWND w);                                         // 109
TER_API BOOL WINAPI TerGetFontData(HWND w, int font, char* face, int face_size, int* points, UINT* style);  // 44
TER_API int WINAPI TerGetFontTag(HWND w, int font);                                   // 88
// value: the paragraph's attribute bits; line -1 = the caret's.
TER_API BOOL WINAPI TerGetParaData(HWND w, int line, int* value, int* tag);           // 156
TER_API BOOL WINAPI TerApplyPara(HWND w, int para, BOOL repaint);                     // 152
TER_API BOOL WINAPI TerClearParaAttribute(HWND w, UINT attribute, BOOL repaint);      // 205
TER_API BOOL WINAPI TerSetStyle(HWND w, UINT mask, BOOL on, BOOL repaint);            // 11
TER_API BOOL WINAPI TerSetColour(HWND w, COLORREF colour, BOOL repaint);              // 12
TER_API BOOL WINAPI TerSetFace(HWND w, const char* face, BOOL repaint);               // 13
TER_API BOOL WINAPI TerSetSize(HWND w, int points, BOOL repaint);                     // 14
TER_API BOOL WINAPI TerSetAlignment(HWND w, int align, BOOL repaint);                 // 19
TER_API BOOL WINAPI TerIndentStep(HWND w, BOOL up, BOOL repaint);                     // 20
TER_API BOOL WINAPI TerHangingStep(HWND w, BOOL up, BOOL repaint);                    // 22

// Commands, files and formats.
TER_API BOOL WINAPI TerCommand(HWND w, int command);                                  // 175
TER_API BOOL WINAPI TerSetOutputFormat(HWND w, int format);                           // 48
TER_API BOOL WINAPI TerLoadFile(HWND w, const char* path);                            // 49
TER_API BOOL WINAPI TerSaveFile(HWND w, const char* path);                            // 50
TER_API BOOL WINAPI TerInsertFile(HWND w, const char* path, int mode);                // 177
TER_API BOOL WINAPI TerSetHtmlOption(HWND w, BOOL on);                                // 411

// Layout and printing.
TER_API BOOL WINAPI TerSetWrapWidth(HWND w, int twips, BOOL repaint);                 // 85
TER_API BOOL WINAPI TerSetTextWidth(HWND w, int width, BOOL repaint);                 // 202
TER_API BOOL WINAPI TerSetMargins(HWND w, int left, int right, BOOL repaint);         // 67
TER_API BOOL WINAPI TerGetPageGeometry(HWND w, int* width, int* left);                // 412
TER_API BOOL WINAPI TerRelayout(HWND w);                                              // 97
TER_API BOOL WINAPI TerSetRepaint(HWND w, BOOL on);                                   // 147
TER_API BOOL WINAPI TerPrint(HWND w, int mode);                                       // 40

// Pictures, objects, rules and links.
TER_API int WINAPI TerLoadPicture(HWND w, const char* file, int a, int b, BOOL insert);    // 126 -> id
TER_API BOOL WINAPI TerPlacePicture(HWND w, int picture, int where, BOOL repaint);         // 125; 2 = background
TER_API HWND WINAPI TerInsertChildWindow(HWND w, const char* window_class, DWORD style, int id,
                                         int width, int height);                           // 91 (twips)
TER_API BOOL WINAPI TerInsertRule(HWND w, int a, int b, int c, int d, int e, int f, BOOL repaint);  // 745
TER_API BOOL WINAPI TerInsertCustomRule(HWND w, int a, int b, int c, int d);               // 206
TER_API BOOL WINAPI TerInsertLink(HWND w, const char* text, const char* target, int picture, BOOL repaint);  // 463
TER_API BOOL WINAPI TerGetLinkAt(HWND w, int line, int column, char* text, int text_size, char* target,
                                 int target_size);                                         // 241
TER_API BOOL WINAPI TerSetLinkTarget(HWND w, const char* target, BOOL repaint);            // 523
TER_API int WINAPI TerProbe(HWND w, int what);                                             // 39; 128: objects held

// Tables (the caret's table, row or cell).
TER_API BOOL WINAPI TerCreateTable(HWND w, int rows, int columns);                   // 71
TER_API BOOL WINAPI TerSelectCells(HWND w, int row1, int col1, int row2, int col2);  // 112
TER_API BOOL WINAPI TerSetCellWidth(HWND w, int twips);                              // 127
TER_API int WINAPI TerGetCellWidth(HWND w);                                          // 680; -999999 outside
TER_API BOOL WINAPI TerSetBorders(HWND w, int scope, int top, int left, int bottom, int right);   // 130
TER_API BOOL WINAPI TerSetBorderColours(HWND w, int scope, COLORREF top, COLORREF left, COLORREF bottom,
                                        COLORREF right);                             // 468
TER_API BOOL WINAPI TerSetShading(HWND w, int scope, COLORREF colour);               // 193
TER_API BOOL WINAPI TerPrepareCell(HWND w, int mode);                                // 214
TER_API BOOL WINAPI TerInsertRow(HWND w, BOOL before);                               // 129
TER_API BOOL WINAPI TerInsertColumn(HWND w, BOOL before);                            // 128
TER_API BOOL WINAPI TerDeleteCells(HWND w, int what);                                // 155
TER_API BOOL WINAPI TerInTable(HWND w);                                              // 351

// Switches and hooks whose meaning is the control's.
TER_API BOOL WINAPI TerSetLinkMarking(HWND w, BOOL on);                              // 46
TER_API BOOL WINAPI TerSetControlFlag(HWND w, BOOL on);                              // 47
TER_API BOOL WINAPI TerPassText(HWND w, const char* text, int value, int a, int b, BOOL repaint);  // 75
TER_API BOOL WINAPI TerShiftEnter(HWND w);                                           // 209
TER_API BOOL WINAPI TerPictureOption(HWND w, int picture, int a, int b);             // 237
TER_API int WINAPI TerControlQuery(HWND w);                                          // 356
// Paragraphs laid out since the control was made: an edit lays out only
// the paragraphs it touched.
TER_API int WINAPI TerLayoutCount(HWND w);                                           // 108
// Paints page `page` (from 0) of the document laid out for the DC and the
// paper (in its device units) and answers the number of pages: printing
// to a DC of the caller's, or a preview into a metafile.
TER_API int WINAPI TerPrintPage(HWND w, HDC dc, const RECT* paper, int page);       // 400
// Characters in the document, two for every line break (for tests and
// callers that want to know the control is empty).
TER_API long WINAPI TerGetTextLength(HWND w);                                        // 1001

// By name, for the HTML/RTF converter.
TER_API HWND WINAPI TerCreateWindowAlt(int x, int y, int width, int height, int id, HWND parent, DWORD style);  // 1010
TER_API BOOL WINAPI SelectTerText(HWND w, int line1, int col1, int line2, int col2, BOOL repaint);   // 1011
TER_API BOOL WINAPI TerDeleteBlock(HWND w, BOOL repaint);                            // 1012
TER_API BOOL WINAPI TerPictLinkName(HWND w, int picture, int reserved, const char* name);  // 1013
TER_API HGLOBAL WINAPI TerGetRtfSel(HWND w, long* size);                             // 1014
TER_API BOOL WINAPI InsertRtfBuf(HWND w, const char* rtf, long length, long line, long column, BOOL repaint);  // 1015
// The whole content in the native format, for the HTML add-on.
TER_API HGLOBAL WINAPI TerGetContent(HWND w, long* size);                            // 1016

// HTS32.
#define HTS_API extern "C" __declspec(dllimport)
#ifdef HTS32_BUILD
#undef HTS_API
#define HTS_API extern "C"
#endif
HTS_API BOOL WINAPI HtsGlobalInit(const char* temp_folder);                          // 106
HTS_API BOOL WINAPI HtsSetOptions(HWND w, BOOL on, DWORD flags);                     // 52; w 0 = global
HTS_API BOOL WINAPI HtsSetOptions2(HWND w, BOOL on, DWORD flags);                    // 111
HTS_API BOOL WINAPI HtsSetExportDir(const char* dir);                                // 116; NULL keeps it
HTS_API BOOL WINAPI HtsSetExportName(const char* name);                              // 115; NULL keeps it
HTS_API BOOL WINAPI HtsInitialize(HWND editor, HWND owner);                          // 1020
HTS_API BOOL WINAPI HtsRead(HWND editor, int a, int b, HGLOBAL html, long length, int c);    // 1021
HTS_API BOOL WINAPI HtsSave(HWND editor, int a, int b, HGLOBAL* html, long* size);   // 1022
// Sets the name the HTML writer gives a picture.
HTS_API BOOL WINAPI HtsSetPicture(HWND editor, int picture, const char* path);       // 1023
// The control's options (52), the global ones where it has none.
HTS_API DWORD WINAPI HtsGetOptions(HWND editor);                                     // 1024
enum : DWORD { HTS_NO_PICTURES = 0x4000 };
// clang-format on
