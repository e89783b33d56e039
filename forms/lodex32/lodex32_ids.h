// Controls, dialogs and strings of Lodex32's resources.
#pragma once

// The form "LDAP".
#define IDC_LDAP_TEXT 101
#define IDC_LDAP_SERVER 102
#define IDC_LDAP_DETAILS 105
#define IDC_LDAP_ATTRIBUTE 106
#define IDC_LDAP_MODE 107
#define IDC_LDAP_AND 110
#define IDC_LDAP_ATTRIBUTE2 120
#define IDC_LDAP_MODE2 121
#define IDC_LDAP_TEXT2 122
#define IDC_LDAP_GROUP 87
#define IDC_LDAP_QUERY 139
#define IDC_LDAP_INSERT 140
#define IDC_LDAP_SETUP 141
#define IDC_LDAP_HELP 142
// Labels keep the template's font (enum_children leaves 7001-7050 alone).
#define IDC_LDAP_LABEL_FIRST 7001
#define IDC_LDAP_PLACEHOLDER 65534

// The server dialog "SETUP".
#define IDC_SETUP_TITLE 100
#define IDC_SETUP_HOST 101
#define IDC_SETUP_PORT 102
#define IDC_SETUP_ANONYMOUS 103
#define IDC_SETUP_AUTHENTICATED 104
#define IDC_SETUP_BIND_NAME 105
#define IDC_SETUP_PASSWORD 106
#define IDC_SETUP_ROOT 107
#define IDC_SETUP_HELP 25

// Strings: status texts 70-76, attribute names 101-106, modes 201-203.
#define IDS_STATUS_CONNECTING 70
#define IDS_STATUS_BINDING 71
#define IDS_STATUS_BIND_FAILED 72
#define IDS_STATUS_SEARCH_ERROR 73
#define IDS_STATUS_RECEIVING 74
#define IDS_STATUS_DISCONNECTING 75
#define IDS_STATUS_SEARCHING 76
#define IDS_ATTRIBUTE_FIRST 101
#define IDS_MODE_FIRST 201
