// The form-extension interface between the mail client (the host) and the
// extensions it shows in its frames: the FORMINIT entry, the host-to-form
// messages, the form-to-host requests and the records they carry. The host,
// the test host and every extension include this one header.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#endif

// Host to form (sent to the form window, or to the procedure whose name
// FORMINIT wrote into its name buffer).
enum : unsigned {
  WM_FM_INIT = 2825,
  WM_FM_SIZE = 2826,           // wParam size type, lParam LOWORD width, HIWORD height
  WM_FM_GETMINMAXINFO = 2827,  // lParam MINMAXINFO*
  WM_FM_GETPOSITION = 2828,    // lParam POINT*; 1 = x left and y top written
  WM_FM_SHOW = 2829,
  WM_FM_ACTIVATE = 2830,
  WM_FM_COMMAND = 2831,  // wParam one of FMC_*
  WM_FM_EVENT = 2833,    // wParam FME_*, lParam value
  WM_FM_GETFOCUSWND = 2835,
  WM_FM_CLOSE = 2836,
};

enum : unsigned {
  FMC_HELP = 10,
  FMC_SEND = 55,
  FMC_UNDO = 131,
  FMC_CUT = 132,
  FMC_COPY = 133,
  FMC_PASTE = 134,
};

enum : unsigned {
  FME_NETWORK = 29,  // value 1 loaded, 0 released
  FME_REDRAW = 31,
};

// Form to host: sent to the frame window given to FORMINIT, on the host's
// user-interface thread. Texts are NUL-terminated in the ANSI code page;
// buffers belong to the sender.
enum : unsigned {
  WM_F_PICKADDRESS = 3025,
  WM_F_NEWMESSAGE = 3026,
  WM_F_SETTO = 3027,
  WM_F_SETCC = 3028,
  WM_F_SETSUBJECT = 3030,
  WM_F_SETCOPYSELF = 3031,
  WM_F_SETCONFIRMDELIVERY = 3032,
  WM_F_SETURGENT = 3034,
  WM_F_SETMIME = 3035,
  WM_F_SETBODYFILE = 3040,
  WM_F_SETBODYTEXT = 3041,
  WM_F_SENDMESSAGE = 3044,
  WM_F_GETNEWMAILDIR = 3045,
  WM_F_GETMAILBOXDIR = 3046,
  WM_F_GETTEMPFILE = 3048,
  WM_F_GETDATETIME = 3049,  // five bytes: year - 1900 (two-digit below 100), month 1-12, day, hour, minute
  WM_F_TCPCONNECT = 3053,   // wParam port, lParam host name; > 0 = connected
  WM_F_FREETEXT = 3055,
  WM_F_GETDLGITEMTEXT = 3056,
  // One line without its line end (CR and LF removed). An empty line is a
  // result > 0 with an empty buffer; 0 or less only on failure or end of
  // stream. A line longer than wParam - 1 bytes comes in pieces.
  WM_F_TCPREADLINE = 3058,
  WM_F_TCPSEND = 3059,  // > 0 = sent
  WM_F_TCPCLOSE = 3060,
  WM_F_HAVETCPIP = 3061,
  WM_F_SELECTADDRESSBOOK = 3063,
  WM_F_GETSETTING = 3064,
  WM_F_OPENMESSAGE = 3066,
  WM_F_READMESSAGELINE = 3067,  // lines as WM_F_TCPREADLINE; 0 after the last line
  WM_F_CLOSEMESSAGE = 3068,
  WM_F_SETSTATUS = 3075,
  WM_F_INSERTADDRESS = 3078,
  WM_F_GETWINDOW = 3081,
  WM_F_GETUSERNAME = 3082,
  WM_F_GETBASEDIR = 3089,
  WM_F_CREATEMESSAGE = 3090,
  WM_F_NEXTMESSAGE = 3092,  // posted
  WM_F_PREVMESSAGE = 3093,  // posted
  WM_F_BROWSEFILE = 3096,
  WM_F_ADDTOOLBARBUTTON = 3097,
  WM_F_GETVERSION = 3099,
  WM_F_LOADWINSOCK = 3100,
  WM_F_ABOOKBEGIN = 3102,
  WM_F_ABOOKSETFIELD = 3103,
  WM_F_ABOOKSAVE = 3104,
  WM_F_ABOOKEND = 3105,
  WM_F_EXTRACTADDRESS = 3106,
  WM_F_PREPAREDIALOG = 3109,  // lParam the dialog; "BB:" placeholders become buttons
  WM_F_ADDRESSCHANGED = 3110,
  WM_F_SETBATCHSEND = 3111,
  WM_F_GETBUILD = 3113,
};
constexpr unsigned WM_F_FIRST = 3025;
constexpr unsigned WM_F_LAST = 3113;

// To other host windows.
enum : unsigned {
  WM_F_ABOOKDROP = 1142,    // wParam 0, lParam abook_entry*
  WM_F_EDITORFIELD = 1152,  // wParam EDF_*, lParam text
};

enum : unsigned {
  EDF_TO = 0,
  EDF_SUBJECT = 1,
  EDF_CC = 2,
  EDF_BODY = 3,
  EDF_BCC = 10,
  EDF_FOCUSSUBJECT = 101,  // lParam 0
  EDF_FOCUSBODY = 103,     // lParam 0
};

enum : unsigned {
  ABF_NAME = 1,
  ABF_ORGANISATION = 2,
  ABF_KEY = 3,
  ABF_ADDRESS1 = 4,
  ABF_ADDRESS2 = 5,
  ABF_PHONE = 6,
  ABF_FAX = 7,
  ABF_NOTES = 8,
  ABF_EMAIL = 9,
};

// WM_F_GETWINDOW kinds (wParam, masked to 7 bits).
enum : unsigned { FGW_FRAME = 0, FGW_MDICLIENT = 1, FGW_TOPMDICHILD = 2 };

enum TSBSection : unsigned { sbsShort = 0, sbsUser = 1, sbsNewMail = 2, sbsLong = 3 };

// Placeholder statics that the host turns into buttons carry this id.
constexpr unsigned FORM_PLACEHOLDER_ID = 65534;

#pragma pack(push, 1)
// Address-book record of WM_F_ABOOKDROP: zero-filled, each text field cut so
// that it keeps at least one NUL.
struct abook_entry {
  uint16_t zero;
  char name[40];
  char organisation[40];
  char key[12];
  char address1[60];
  char address2[60];
  char phone[24];
  char fax[24];
  char notes[80];
  char email[100];
  char zero_tail[16];
};

// WM_F_ADDTOOLBARBUTTON record: the two texts (NUL-terminated, cut to
// 127 and 63 characters), then the window the button sends its message to
// with that message's three values.
struct toolbar_button {
  char bitmap_file[128];
  char title[64];
  uint32_t form_window;
  uint32_t message;
  uint32_t wparam;
  uint32_t lparam;
};

// The font of a WM_F_GETSETTING font setting, filled by the host.
struct font_def {
  char name[32];  // NUL-terminated
  int16_t size;   // points
  int16_t style;
};
#pragma pack(pop)

static_assert(sizeof(abook_entry) == 458);
static_assert(offsetof(abook_entry, name) == 2);
static_assert(offsetof(abook_entry, organisation) == 42);
static_assert(offsetof(abook_entry, key) == 82);
static_assert(offsetof(abook_entry, address1) == 94);
static_assert(offsetof(abook_entry, address2) == 154);
static_assert(offsetof(abook_entry, phone) == 214);
static_assert(offsetof(abook_entry, fax) == 238);
static_assert(offsetof(abook_entry, notes) == 262);
static_assert(offsetof(abook_entry, email) == 342);
static_assert(offsetof(abook_entry, zero_tail) == 442);

static_assert(sizeof(toolbar_button) == 208);
static_assert(offsetof(toolbar_button, title) == 128);
static_assert(offsetof(toolbar_button, form_window) == 192);
static_assert(offsetof(toolbar_button, message) == 196);
static_assert(offsetof(toolbar_button, wparam) == 200);
static_assert(offsetof(toolbar_button, lparam) == 204);

static_assert(sizeof(font_def) == 36);
static_assert(offsetof(font_def, size) == 32);
static_assert(offsetof(font_def, style) == 34);

// The version word: only its low 16 bits count, high byte major. The
// extensions that test it refuse a major version above 1.
constexpr unsigned form_major_version(uint32_t version) { return (version & 0xFFFF) >> 8; }
static_assert(form_major_version(0x01FF) == 1 && form_major_version(0xFFFF0200) == 2);

#ifdef _WIN32
// FORMINIT(version, mode, frame, form data or null, out window, name buffer):
// 1 = created, 0 = refused; callers read only the low 16 bits.
using FORMINIT_fn = WORD(WINAPI*)(DWORD version, DWORD mode, HWND frame, LPCSTR data, HWND* window, LPSTR proc_name);
using FORMPROC_fn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
#endif
