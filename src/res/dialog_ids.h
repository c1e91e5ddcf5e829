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

// The element parameter dialog, its pages' templates and the controls the pages share.
constexpr unsigned IDD_FUNCTION_BLOCK = 5762;
constexpr unsigned IDD_Q_COIL_PAGE = 5764;
constexpr unsigned IDD_Y_COIL_PAGE = 5765;
constexpr unsigned IDD_M_COIL_PAGE = 5766;
constexpr unsigned IDD_N_COIL_PAGE = 5779;
constexpr unsigned IDD_TIMER_PAGE = 5771;
constexpr unsigned IDD_COUNTER_PAGE = 5772;
constexpr unsigned IDD_RTC_PAGE = 5773;
constexpr unsigned IDD_ANALOG_COMPARE_PAGE = 5767;
constexpr unsigned IDD_HMI_PAGE = 5768;
constexpr unsigned IDD_PWM_PAGE = 5778;
constexpr unsigned IDD_LINK_PAGE = 5770;
constexpr unsigned IDD_SHIFT_PAGE = 5780;
constexpr unsigned IDD_AS_PAGE = 235;
constexpr unsigned IDD_MD_PAGE = 5774;
constexpr unsigned IDD_PI_PAGE = 5775;
constexpr unsigned IDD_MX_PAGE = 5776;
constexpr unsigned IDD_AR_PAGE = 5777;
constexpr unsigned IDD_DATA_REG_PAGE = 5781;
constexpr unsigned IDD_MU_PAGE = 5782;
constexpr int IDC_ELEM_TABS = 1033;    // the dialog's tabs
constexpr int IDC_PAGE_NUMBER = 1013;  // every page's number list, "%.2X", entry i = number i + 1
constexpr int IDC_PAGE_RANGE = 1014;   // the range label beside it
constexpr int IDC_COIL_NORMAL = 1015;  // the coil modes, a radio group in the order 1015, 1017, 1016, 1018
constexpr int IDC_COIL_RESET = 1016;
constexpr int IDC_COIL_SET = 1017;
constexpr int IDC_COIL_TOGGLE = 1018;
constexpr int IDC_KIND_TEXT = 1211;    // a page's description of its kind
constexpr int IDC_SHIFT_FIRST = 1277;  // the shift page's first control, which takes the focus

}  // namespace res
