// Controls of the "FINGER" form template.
#pragma once

#define IDC_FINGER_HOST 101
#define IDC_FINGER_SEARCH 102
#define IDC_FINGER_OUTPUT 103
#define IDC_FINGER_FRAME 104
#define IDC_FINGER_QUERY 139
#define IDC_FINGER_PLACEHOLDER 65534
