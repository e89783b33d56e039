// Dialogs, controls and strings of Clipline32.
#pragma once

// The countdown before a hang-up.
#define IDD_COUNTDOWN 101
#define IDC_COUNTDOWN_PROMPT 1002
#define IDC_COUNTDOWN_ICON 1003
#define IDC_COUNTDOWN_COUNTER 1004
#define IDC_COUNTDOWN_HANG_UP 1
#define IDC_COUNTDOWN_STAY 2

// The options window.
#define IDD_OPTIONS 102
#define IDC_OPTIONS_RESTORE 3
#define IDC_OPTIONS_SPIN 1005
#define IDC_OPTIONS_TIME_OUT 1006
#define IDC_OPTIONS_DISABLE 1008
#define IDC_OPTIONS_SUPPORT 1009
#define IDC_OPTIONS_NEVER 1010
#define IDC_OPTIONS_AT_ONCE 1011
#define IDC_OPTIONS_COUNTDOWN 1012
#define IDC_OPTIONS_ON_TOP 1014
#define IDC_OPTIONS_STATE 1017
#define IDC_OPTIONS_SOUND 1019
#define IDC_OPTIONS_HANG_UP 1020

// The maker's support address for the support button.
#define IDS_SUPPORT_ADDRESS 1
