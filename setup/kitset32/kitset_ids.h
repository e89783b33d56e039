// Resource and control numbers of Kitset32's dialogs.
#pragma once

#define IDB_KITSET 1500  // the picture at the left of the message dialogs
#define IDC_PICTURE 1500

#define IDC_TEXT1 1001  // message dialogs: first and second text, whole
#define IDC_TEXT2 1002
#define IDC_CUT1 2001  // the same texts cut to the static's width
#define IDC_CUT2 2002
#define IDC_WEB_SITE 7002
#define IDC_NETWARE_TIPS 750
#define IDC_SETUP_INFO 751
#define IDC_NEW_INSTALL 45

#define IDC_SPLASH_FILE 101
#define IDC_SPLASH_TARGET 102
#define IDC_SPLASH_NOTE 21
#define IDC_GAUGE_FRAME 87
#define IDC_GAUGE 201

#define IDC_PAGE1 100
#define IDC_PAGE1_INFO 101
#define IDC_PAGE2 200
#define IDC_PAGE2U 299
#define IDC_BASE_DIR 201
#define IDC_BROWSE 202
#define IDC_PAGE3 300
#define IDC_GROUP 303
#define IDC_MAILTO 304
#define IDC_DESKTOP 305
#define IDC_MAILBOX 306
#define IDC_ROAMING 307
#define IDC_PAGE4 400
#define IDC_NO_NETWARE 401
#define IDC_BINDERY 402
#define IDC_NDS 403
#define IDC_PAGE5 500

#define IDS_SHEET_CAPTION 749
#define IDS_PAGE_TITLE 750
#define IDS_PICK_FOLDER 751
#define IDS_BASE_TOO_LONG 752
#define IDS_FINISHING 753
