// Controls and dialogs of Nomen32's resources.
#pragma once

// The form "PH".
#define IDC_PH_TEXT 101
#define IDC_PH_SERVER 102
#define IDC_PH_DETAILS 105
#define IDC_PH_GROUP 87
#define IDC_PH_FRAME 88
#define IDC_PH_QUERY 139
#define IDC_PH_INSERT 140
#define IDC_PH_SETUP 141
#define IDC_PH_HELP 142
#define IDC_PH_PLACEHOLDER 65534

// The server dialog "SETUP".
#define IDC_PH_SETUP_TITLE 100
#define IDC_PH_SETUP_HOST 101
#define IDC_PH_SETUP_PORT 102
#define IDC_PH_SETUP_HELP 25
