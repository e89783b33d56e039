// Resource and control identifiers of the limits program.
#pragma once

#define IDC_MSG_SOFT 101
#define IDC_MSG_HARD 102
#define IDC_ATTMT_SOFT 103
#define IDC_ATTMT_HARD 104
#define IDC_PICTURE 110
#define IDS_NOT_A_SIZE 201
