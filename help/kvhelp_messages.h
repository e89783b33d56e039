// The help dialog's private messages and child ids.
#pragma once

#include <windows.h>

constexpr UINT WM_KVHELP_PAGE_SHOWN = 5068;
constexpr UINT WM_KVHELP_BACK = 5069;
constexpr UINT WM_KVHELP_FORWARD = 5070;
constexpr UINT WM_KVHELP_ENABLE_NEXT = 5071;  // 1 | 0
constexpr UINT WM_KVHELP_SHOW_PAGE = 5072;    // history flag, the full page id
constexpr UINT WM_KVHELP_EXPAND_BOOKS = 5073;

constexpr int KVHELP_ID_SPLITTER = 50;
constexpr int KVHELP_ID_PANES = 55;
constexpr int KVHELP_ID_PAGE = 60;
constexpr int KVHELP_ID_TOOLBAR = 65;
constexpr int KVHELP_ID_PLACEHOLDER = 87;
constexpr int KVHELP_ID_EDITOR = 101;
constexpr int KVHELP_ID_LIST = 101;

constexpr int KVHELP_CMD_BACK = 300;
constexpr int KVHELP_CMD_FORWARD = 301;
constexpr int KVHELP_CMD_PRINT = 302;
constexpr int KVHELP_CMD_NEXT = 303;

constexpr const char KVHELP_PAGE_CLASS[] = "ZT_KVHELP";
