// Control numbers of Wkset's dialogs.
#pragma once

#define IDC_DESKTOP_ICON 101
#define IDC_CREATE_GROUP 102
#define IDC_MAILTO 103
#define IDC_SENDTO 104
#define IDC_USER_NAME 105
#define IDC_HELP_BUTTON 25

#define IDS_BAD_USER 200
