// Resource names and ids of KVHelp.dll (used by kvhelp.rc too).
#pragma once

#define KVHELP_DIALOG "KVHELP"
#define KVHELP_PANE_DIALOG "KVHELPSUB"
#define KVHELP_POPUP_DIALOG "KVHP"

#define IDS_KVHELP_TIP_BACK 8800
#define IDS_KVHELP_TIP_FORWARD 8801
#define IDS_KVHELP_TIP_PRINT 8802
#define IDS_KVHELP_TIP_NEXT 8803
#define IDS_KVHELP_CONTENTS 15200
#define IDS_KVHELP_INDEX 15201
