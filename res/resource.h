// Resource identifiers shared by the resource script and the code.
#pragma once

#define IDD_ABOUT 100
#define IDD_CAPTURE_DIALOG 102
#define IDS_ABOUT_ITEM 101
#define IDI_APP 128
#define IDR_GIF_ANIMATION 129
#define IDB_BUTTON_SKIN 130
#define IDR_TRAYMENU 131
#define IDR_TRAYTOOLBAR 134

#define IDC_CAPTURE 1000
#define IDC_ABOUT 1001
#define IDC_USAGE 1002
#define IDC_HIDE 1003
#define IDC_HINT 1004
#define IDC_SAVE 1005

#define IDC_MAIL_LINK 1000
#define IDC_ANIMATION 1001

#define ID_TRAY_SHOWHIDE 32771
#define ID_TRAY_EXIT 32773
#define ID_TRAY_CAPTURE 32774
#define ID_TRAY_SAVE 32775
#define ID_TRAY_ABOUT 32779

#define IDM_SYS_ABOUT 0x0010
