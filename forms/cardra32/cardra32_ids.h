// Controls, pictures and strings of the "BCARD0" to "BCARD2" templates.
#pragma once

#define IDC_CARD_ADD_TO_BOOK 100
#define IDC_CARD_FROM 101
#define IDC_CARD_DATE 102
#define IDC_CARD_NAME 120
#define IDC_CARD_ADDRESS1 121
#define IDC_CARD_ADDRESS2 122
#define IDC_CARD_PHONE 123
#define IDC_CARD_FAX 124
#define IDC_CARD_EMAIL 125
#define IDC_CARD_NOTES 126
#define IDC_CARD_ORGANISATION 127
#define IDC_CARD_NEXT 261
#define IDC_CARD_PREVIOUS 262
#define IDC_CARD_PERSON 500
#define IDC_CARD_COMPANY 550
#define IDC_CARD_GLOBE 551
#define IDC_CARD_PLACEHOLDER 65534

// A picture button's bitmap: 1000 + its id.
#define IDB_CARD_PICTURE_BASE 1000

#define IDS_CARD_CAPTION 1
