// The numbers by which the program knows its resources, controls and commands.
#pragma once

// Dialogs, menus and icons.
constexpr int IDD_MAIN = 102;
constexpr int IDR_MAIN_MENU = 134;
constexpr int IDR_MAINFRAME = 128;
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_QUICK_SAVE = 137;
constexpr int IDD_FIND = 140;
constexpr int IDD_TEXT_VIEW = 136;
constexpr int IDR_TEXT_VIEW_MENU = 137;
constexpr int IDD_NET_FILE = 138;
constexpr int IDD_NET_OVERWRITE = 139;

// Controls.
constexpr int IDC_TEXT = 1000;
constexpr int IDC_BUILD_STAMP = 1026;
constexpr int IDC_QUICK_SAVE_NAME = 1028;
constexpr int IDC_QUICK_SAVE_FOLDER = 1029;
constexpr int IDC_QUICK_SAVE_BROWSE = 1030;
constexpr int IDC_FIND_TEXT = 1050;
constexpr int IDC_STATIC = -1;  // a static control nobody addresses
constexpr int IDC_NET_BROWSE = 1040;
constexpr int IDC_NET_OK = 1042;
constexpr int IDC_NET_CANCEL = 1043;
constexpr int IDC_NET_VIEW = 1044;

// Commands of the main window's menu.
constexpr int ID_FILE_NEW = 32788;
constexpr int ID_FILE_OPEN = 1001;
constexpr int ID_FILE_RELOAD = 32789;
constexpr int ID_FILE_SAVE = 1002;
constexpr int ID_FILE_SAVE_HEX = 1027;
constexpr int ID_FILE_QUICK_SAVE = 32792;
constexpr int ID_FILE_OVER_WRITE = 32790;
constexpr int ID_FILE_SOURCE_VIEW = 32787;
constexpr int ID_FILE_EXPORT_TABLE = 32820;
constexpr int ID_FILE_NEXT = 32821;
constexpr int ID_FILE_PREVIOUS = 32822;
constexpr int ID_EDIT_FIND = 32823;
constexpr int ID_EDIT_FIND_NEXT = 32824;
constexpr int ID_EDIT_FIND_PREVIOUS = 32825;
constexpr int ID_FILE_EXIT = 1;  // IDOK
constexpr int ID_EDIT_COPY = 1003;
constexpr int ID_EDIT_HTML_TAG_CUT = 1033;
constexpr int ID_NET_GET = 1036;
constexpr int ID_NET_SET = 1037;
constexpr int ID_NET_SETTING = 32795;
constexpr int ID_WINDOW_READ_ONLY = 32786;
// Window > Encoding, radio items in this order (one range for CheckMenuRadioItem).
constexpr int ID_WINDOW_ENCODING_AUTO = 32800;
constexpr int ID_WINDOW_ENCODING_SHIFT_JIS = 32801;
constexpr int ID_WINDOW_ENCODING_UTF8 = 32802;
constexpr int ID_WINDOW_ENCODING_EUC_JP = 32803;
constexpr int ID_WINDOW_REFERENCES = 32804;
constexpr int ID_HELP_HELP = 1013;
constexpr int ID_HELP_ABOUT = 32785;
