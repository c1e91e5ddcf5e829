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

// The I/O status and force panel: its buttons by element, the page lists and the state pictures.
constexpr unsigned IDD_IO_PANEL = 555;
constexpr int IDC_IO_FIRST_I = 1145;  // I01..I0C: 1145..1156
constexpr int IDC_IO_FIRST_X = 1157;  // X01..X0C: 1157..1168
constexpr int IDC_IO_FIRST_Z = 1184;  // Z01..Z04: 1184..1187
constexpr int IDC_IO_FIRST_M = 1216;  // the M page: 1216..1231
constexpr int IDC_IO_FIRST_N = 3100;  // the N page: 3100..3115
constexpr int IDC_IO_M_PAGE = 1131;
constexpr int IDC_IO_N_PAGE = 1408;
constexpr int IDC_IO_BMP_ON = 1265;
constexpr int IDC_IO_BMP_OFF = 1266;
constexpr int IDC_IO_BMP_SPARE1 = 1267;
constexpr int IDC_IO_BMP_SPARE2 = 1268;

}  // namespace res
