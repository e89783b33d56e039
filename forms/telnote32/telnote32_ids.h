// Controls and strings of the "TM" form template.
#pragma once

// Numbers the controls and strings of the form, with the radio groups in unbroken runs: the code
// scans 107 to 109, 110 to 112 and strings 1 to 4 as ranges, so a renumbering must keep each run
// together and in order.
#define IDC_TM_TO 101
#define IDC_TM_CALLER 102
#define IDC_TM_ORGANISATION 103
#define IDC_TM_AREA_CODE 104
#define IDC_TM_NUMBER 105
#define IDC_TM_EXTENSION 106
#define IDC_TM_CALLED 107
#define IDC_TM_WANTS_MEETING 108
#define IDC_TM_CALLED_BACK 109
#define IDC_TM_CALLS_BACK 110
#define IDC_TM_CALL_BACK_PLEASE 111
#define IDC_TM_NOTHING_NEEDED 112
#define IDC_TM_DATE 113
#define IDC_TM_MEMO 114
#define IDC_TM_NUMBER_TYPE 115
#define IDC_TM_PICK_TO 116
#define IDC_TM_PICK_CC 117
#define IDC_TM_CC 118
#define IDC_TM_URGENT 119
#define IDC_TM_COPY_SELF 120
#define IDC_TM_SEND 139
#define IDC_TM_CANCEL 140
#define IDC_TM_PICTURE 512
#define IDC_TM_PLACEHOLDER 65534

// Number types, strings 1 to 4.
#define IDS_TM_FIRST_NUMBER_TYPE 1
#define IDS_TM_NUMBER_TYPES 4
