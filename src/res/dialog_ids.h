// Resource ids: dialog templates and frame resources of the resource library (XRC object names).
#pragma once

namespace res {

constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDD_PROGRESS =
    755;  // the modeless progress window  // main frame: menu, icon, top tool bar, accelerators

// The message windows and the two-value panel, and the controls of those and the progress window.
constexpr unsigned IDD_MESSAGE = 158;    // one-button notice
constexpr unsigned IDD_TEXT_MSG = 775;   // OK / Cancel question
constexpr unsigned IDD_TWO_VALUE = 784;  // the two values typed while simulating
constexpr int IDC_MSG_OK = 1;            // the template buttons IDOK and IDCANCEL
constexpr int IDC_MSG_CANCEL = 2;
constexpr int IDC_PROGRESS_TEXT = 1281;
constexpr int IDC_PROGRESS_BAR = 1282;
constexpr int IDC_TWO_VALUE1 = 1003;
constexpr int IDC_TWO_VALUE2 = 1007;
constexpr int IDC_TWO_VALUE_APPLY = 1208;
constexpr int IDC_TWO_VALUE_CLOSE = 1145;  // also where Enter leaves the focus

// The model selection dialog and its controls.
constexpr unsigned IDD_MODEL_SELECT = 132;
constexpr int IDC_MODEL_LIST = 1001;
constexpr int IDC_MODEL_TEXT = 1003;  // the selected model's description
constexpr int IDC_MODEL_EXPANSION = 1209;
constexpr int IDC_MODEL_EXPANSION_RANGE = 1303;  // the X and Y ranges of the expansion
constexpr int IDC_MODEL_SERIES = 1310;
constexpr int IDC_MODEL_PICTURE = 1292;
constexpr int IDC_MODEL_PICTURE_COPY = 1269;

// The rung-comment dialog and its four lines, in their order.
constexpr unsigned IDD_RUNG_COMMENT = 169;
constexpr int IDC_RUNG_LINE1 = 1042;
constexpr int IDC_RUNG_LINE2 = 1044;
constexpr int IDC_RUNG_LINE3 = 1010;
constexpr int IDC_RUNG_LINE4 = 1011;

// The port dialog and the station search.
constexpr unsigned IDD_COMM_PORT = 522;
constexpr int IDC_PORT_LIST = 1011;          // the serial devices present; a path may be typed
constexpr int IDC_PORT_USE_STATION = 1332;   // find the relay at the program's station
constexpr int IDC_PORT_SEARCH_RANGE = 1333;  // search the range
constexpr int IDC_PORT_FIRST_STATION = 1003;
constexpr int IDC_PORT_LAST_STATION = 1007;
constexpr int IDC_PORT_DISCONNECT = 1141;
constexpr unsigned IDD_STATION_SEARCH = 789;
constexpr int IDC_SEARCH_PROGRESS = 1327;

// The device password dialogs.
constexpr unsigned IDD_DEVICE_PASSWORD = 750;  // asks for the password of a protected relay
constexpr int IDC_DEVICE_PASSWORD_SKIP = 1273;
constexpr int IDC_DEVICE_PASSWORD_EDIT = 1274;
constexpr unsigned IDD_PASSWORD_CHANGE = 751;
constexpr int IDC_PASSWORD_OLD = 1170;
constexpr int IDC_PASSWORD_NEW = 1171;
constexpr unsigned IDD_PASSWORD_SET = 779;
constexpr int IDC_PASSWORD_SET_EDIT = 1324;

}  // namespace res
