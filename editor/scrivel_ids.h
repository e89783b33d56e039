// Resource ids of Scrivel's module, shared by its code and its .rc file.
#pragma once

// Strings.
#define IDS_PICTURE_TITLE 1

// Find and replace (templates FIND and RPLC).
#define IDC_FIND_TEXT 101
#define IDC_FIND_WORD 102
#define IDC_FIND_CASE 103
#define IDC_FIND_UP 104
#define IDC_FIND_DOWN 105
#define IDC_FIND_REPLACEMENT 114
#define IDC_FIND_REPLACE 115
#define IDC_FIND_REPLACE_ALL 116

// Table (TABLEX).
#define IDC_TABLE_ROWS 101
#define IDC_TABLE_COLUMNS 102
#define IDC_TABLE_PERCENT 103
#define IDC_TABLE_BORDERS 110
#define IDC_TABLE_BORDER_PLACE 111
#define IDC_TABLE_BORDER_COLOUR 112
#define IDC_TABLE_SHADE 120
#define IDC_TABLE_SHADE_PLACE 121
#define IDC_TABLE_SHADE_COLOUR 122
#define IDC_TABLE_HEADER 130
#define IDC_TABLE_HEADER_PLACE 131
#define IDC_TABLE_HEADER_COLOUR 132
#define IDC_TABLE_BANDING 140
#define IDC_TABLE_BANDING_PLACE 141
#define IDC_TABLE_BANDING_COLOUR 142
#define IDC_TABLE_RIGHT 150
#define IDC_TABLE_PRESET 190
#define IDC_TABLE_PRESET_FIRST 191
#define IDC_TABLE_PRESET_LAST 195

// Link (LINK).
#define IDC_LINK_TEXT 101
#define IDC_LINK_TARGET 102
#define IDC_LINK_BROWSE 103
#define IDC_LINK_IS_TEXT 110
#define IDC_LINK_IS_PICTURE 111

// Paste choice (PASTE).
#define IDC_PASTE_FIRST 101
#define IDC_PASTE_LAST 104

// Font bar (SELFONTX).
#define IDC_FONT_FACES 101
#define IDC_FONT_SIZES 102

// Menu commands beyond the editor's command numbers.
#define IDM_TEXT_MENU_BASE 130
