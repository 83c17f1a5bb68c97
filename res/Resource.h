// Resource identifiers: dialog templates, their controls, pictures and strings.
#pragma once

// Strings
#define IDS_APP_TITLE 57344

// Commands
#define ID_FILE_PRINT 57607
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665

// Menus
#define IDR_PRINT_PREVIEW 3031

// Dialogs
#define IDD_ABOUTBOX 3011
#define IDD_ERROR_DIALOG 3019

// Pictures
#define IDB_ABOUT_BANNER 3056
#define IDB_ABOUT_LOGO 3057
#define IDB_ABOUT_CURVES 3069

// Error and warning list
#define IDC_ERROR_TEXT 1132

// About box
#define IDC_ABOUT_GRIDFRAME 1003
#define IDC_ABOUT_LOGO 1004
#define IDC_ABOUT_BANNER 1002
#define IDC_ABOUT_CURVES 1512
#define IDC_ABOUT_SUPPORT_HIDDEN 1001
#define IDC_ABOUT_TITLE 1027
#define IDC_ABOUT_RIGHTS 1029
#define IDC_ABOUT_MAIL 1031
#define IDC_ABOUT_DESCRIPTION 1035
#define IDC_ABOUT_VERSION 1040
#define IDC_ABOUT_DIVISION 1042
#define IDC_ABOUT_WEB 1044
#define IDC_ABOUT_SUPPORT 1515
