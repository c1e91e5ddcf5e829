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

// The find window, the replace-operand window and the compare result list, and their controls.
constexpr unsigned IDD_FIND = 217;
constexpr unsigned IDD_REPLACE_OPERAND = 218;
constexpr unsigned IDD_COMPARE_RESULT = 517;
constexpr int IDC_FIND_BY_ELEMENT = 1163;  // the radio group of what is sought
constexpr int IDC_FIND_BY_COMMENT = 1118;
constexpr int IDC_FIND_UP = 1165;  // the radio group of the direction
constexpr int IDC_FIND_DOWN = 1166;
constexpr int IDC_FIND_NEXT = 1167;
constexpr int IDC_FIND_ELEMENT = 1168;
constexpr int IDC_FIND_COMMENT = 1169;
constexpr int IDC_FIND_ALL = 1219;
constexpr int IDC_FIND_LIST = 1221;
constexpr int IDC_REPLACE_SEARCH = 1170;
constexpr int IDC_REPLACE_WITH = 1171;
constexpr int IDC_REPLACE_UP = 1165;  // the radio group of the direction
constexpr int IDC_REPLACE_DOWN = 1166;
constexpr int IDC_REPLACE_DOWN_WRAP = 1167;
constexpr int IDC_REPLACE_ALL = 1175;
constexpr int IDC_COMPARE_LIST = 1308;

// The print options dialog: the range of rows, the five switches and the sixth, the preview button.
constexpr unsigned IDD_PRINT_OPTIONS = 220;
constexpr int IDC_PRINT_FIRST_SWITCH = 1185;  // 1185 + k is switch k: title block, element comments,
                                              // comment rows, block parameters, text screens
constexpr int IDC_PRINT_FROM = 1190;
constexpr int IDC_PRINT_TO = 1191;
constexpr int IDC_PRINT_PREVIEW = 1192;
constexpr int IDC_PRINT_OPTION8 = 1193;

// The title block dialog: the eight slots' fields in slot order, and the ninth field.
constexpr unsigned IDD_PROJECT_INFO = 219;
inline constexpr int IDC_TITLE_SLOTS[8] = {1176, 1177, 1178, 1179, 1180, 1182, 1183, 1184};
constexpr int IDC_TITLE_SHEET = 1181;  // starts as "  /"; neither stored nor printed

// The I/O status and force panel: its buttons by element, the page lists and the state pictures.
// The analog input panels and the AT value panel, with the controls of channel k at first + k (the
// preset buttons at first + 2k). The A05..A08 and AT panels share their edits' ids.
constexpr unsigned IDD_ANALOG_SIM = 2000;
constexpr int IDC_ANALOG_EDIT = 2001;
constexpr int IDC_ANALOG_SPIN = 2005;
constexpr int IDC_ANALOG_SLIDER = 2009;
constexpr int IDC_ANALOG_PRESET_ON = 2013;
constexpr int IDC_ANALOG_PRESET_OFF = 2014;
constexpr unsigned IDD_ANALOG_SIM_EXT = 846;
constexpr unsigned IDD_ANALOG_VALUE = 892;
constexpr int IDC_ANALOG_EXT_EDITS[4] = {1366, 1004, 1005, 1006};
constexpr int IDC_ANALOG_EXT_SPIN = 1362;
constexpr int IDC_ANALOG_EXT_SLIDER = 1146;
constexpr int IDC_ANALOG_EXT_SCALED = 1385;
constexpr int IDC_ANALOG_EXT_RANGE = 1390;  // the scaled range, shown in the expanded layout only
constexpr int IDC_ANALOG_EXT_MARK = 1389;   // the compact layout ends at its left edge
constexpr int IDC_ANALOG_EXT_LAYOUT = 1384;

constexpr unsigned IDD_IO_PANEL = 555;
constexpr int IDC_IO_FIRST_I = 1145;  // I01..I0C: 1145..1156
constexpr int IDC_IO_FIRST_X = 1157;  // X01..X0C: 1157..1168
constexpr int IDC_IO_FIRST_Z = 1184;  // Z01..Z04: 1184..1187
constexpr int IDC_IO_FIRST_M = 1216;  // the M page: 1216..1231
constexpr int IDC_IO_FIRST_N = 3100;  // the N page: 3100..3115

constexpr unsigned IDD_INPUT_SWITCH_PANEL = 569;
constexpr int IDC_SWITCH_FIRST = 1145;  // the 64 link values: 1145..1208
constexpr int IDC_SWITCH_NOTE = 1361;
constexpr int IDC_IO_M_PAGE = 1131;
constexpr int IDC_IO_N_PAGE = 1408;
constexpr int IDC_IO_BMP_ON = 1265;
constexpr int IDC_IO_BMP_OFF = 1266;
constexpr int IDC_IO_BMP_SPARE1 = 1267;
constexpr int IDC_IO_BMP_SPARE2 = 1268;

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
// The clock, comparator and text display pages.
constexpr int IDC_MODE_PICTURE = 1218;  // the frame of a block page's mode picture
constexpr int IDC_PAGE_MODE = 1019;     // the mode list and its description
constexpr int IDC_PAGE_MODE_TEXT = 1020;
constexpr int IDC_PAGE_MODE_RANGE = 1043;
constexpr int IDC_RTC_HEAD = 1021;
constexpr int IDC_RTC_WEEKDAY = 1025;
constexpr int IDC_RTC_WEEKDAY2 = 1034;
constexpr int IDC_RTC_ON_HOUR = 1048;    // on hour or month
constexpr int IDC_RTC_ON_MINUTE = 1049;  // on minute or day
constexpr int IDC_RTC_OFF_HOUR = 1050;
constexpr int IDC_RTC_OFF_MINUTE = 1051;
constexpr int IDC_RTC_SECOND = 1052;
constexpr int IDC_RTC_ON_YEAR = 1056;
constexpr int IDC_RTC_OFF_YEAR = 1045;
constexpr int IDC_RTC_ON_LABEL = 1028;
constexpr int IDC_RTC_OFF_LABEL = 1041;
constexpr int IDC_RTC_SEP_ON = 1053;
constexpr int IDC_RTC_SEP_OFF = 1054;
constexpr int IDC_RTC_SEP_SECOND = 1055;
constexpr int IDC_RTC_HINT = 1046;
constexpr int IDC_RTC_NOW = 1008;
constexpr int IDC_RTC_NOW_LABEL = 1217;
constexpr int IDC_COMPARE_KIND1 = 1025;  // input 1: kind list, number edit, constant edit
constexpr int IDC_COMPARE_NUMBER1 = 1010;
constexpr int IDC_COMPARE_CONST1 = 1003;
constexpr int IDC_COMPARE_KIND2 = 1034;  // input 2
constexpr int IDC_COMPARE_NUMBER2 = 1007;
constexpr int IDC_COMPARE_CONST2 = 1230;
constexpr int IDC_COMPARE_VALUE_KIND = 1026;  // the compare value
constexpr int IDC_COMPARE_VALUE_NUMBER = 1004;
constexpr int IDC_COMPARE_VALUE_CONST = 1009;
constexpr int IDC_COMPARE_OPTION = 1275;  // the list stored in the low nibble of byte 1
constexpr int IDC_COMPARE_LIVE1 = 1008;
constexpr int IDC_COMPARE_LIVE2 = 1035;
constexpr int IDC_COMPARE_INPUTS_LABEL = 1028;
constexpr int IDC_COMPARE_LABEL2 = 1040;
constexpr int IDC_COMPARE_LABEL3 = 1024;

// The link, shift and PWM pages' own controls.
constexpr int IDC_LINK_MODE = 1019;       // mode list, entry 0 send, 1 receive
constexpr int IDC_LINK_MODE_TEXT = 1020;  // the mode's description
constexpr int IDC_LINK_LIST_A = 1069;     // send: the bit ranges; receive: the word areas
constexpr int IDC_LINK_LIST_B = 1070;     // send: the station's word area; receive: the bit ranges
constexpr int IDC_LINK_COUNT = 1071;
constexpr int IDC_LINK_FIRST_BIT = 1025;
constexpr int IDC_LINK_LABEL = 1028;
constexpr int IDC_SHIFT_KIND = 1069;          // output kinds Q, Y, M, N
constexpr int IDC_SHIFT_FIRST_OUTPUT = 1003;  // two hex digits
constexpr int IDC_SHIFT_COUNT = 1071;
constexpr int IDC_SHIFT_INPUT = 1277;  // the shift-pulse input: Low and the contact letters
constexpr int IDC_SHIFT_INPUT_NUMBER = 1007;
constexpr int IDC_PWM_MODE = 1019;
constexpr int IDC_PWM_MODE_TEXT = 1020;
constexpr int IDC_PWM_MODE_RANGE = 1043;
constexpr int IDC_PWM_STEP = 1025;
constexpr int IDC_PWM_STEP_LABEL = 1021;
constexpr int IDC_PWM_KIND1 = 1026;  // value 1 (T, or PF): kind list, reference number, constant
constexpr int IDC_PWM_NUMBER1 = 1003;
constexpr int IDC_PWM_CONST1 = 1009;
constexpr int IDC_PWM_KIND2 = 1037;  // value 2 (t, or PN)
constexpr int IDC_PWM_NUMBER2 = 1007;
constexpr int IDC_PWM_CONST2 = 1036;
constexpr int IDC_PWM_NAME1 = 1038;
constexpr int IDC_PWM_NAME2 = 1039;
constexpr int IDC_PWM_UNIT1A = 1027;
constexpr int IDC_PWM_UNIT1B = 1028;
constexpr int IDC_PWM_UNIT2A = 1040;
constexpr int IDC_PWM_UNIT2B = 1041;
constexpr int IDC_PWM_SELECT3 = 1063;  // select input 3, the most significant step bit, and its number
constexpr int IDC_PWM_SELECT3_NUMBER = 1064;
constexpr int IDC_PWM_SELECT2 = 1065;
constexpr int IDC_PWM_SELECT2_NUMBER = 1066;
constexpr int IDC_PWM_SELECT1 = 1067;
constexpr int IDC_PWM_SELECT1_NUMBER = 1068;
constexpr int IDC_PWM_SELECT_LABEL = 1062;
constexpr int IDC_PWM_SELECT_LABEL2 = 1215;
constexpr int IDC_PWM_CLOCK = 1008;
constexpr int IDC_PWM_CLOCK2 = 1035;
constexpr int IDC_PWM_LIVE_STEP = 1045;
constexpr int IDC_PWM_BLOCK = 1232;  // a second list of the block's index

// The counter page (template 5772).
constexpr int IDC_COUNTER_MODE = 1019;         // the mode list, 0..8
constexpr int IDC_COUNTER_MODE_RANGE = 1043;   // "(0~8)"
constexpr int IDC_COUNTER_MODE_TEXT = 1020;    // the mode's description
constexpr int IDC_COUNTER_PRESET_KIND = 1026;  // the preset, value A in mode 8: kind, number, constant
constexpr int IDC_COUNTER_PRESET_NUMBER = 1003;
constexpr int IDC_COUNTER_PRESET_CONST = 1009;
constexpr int IDC_COUNTER_B_KIND = 1037;  // value B (mode 8)
constexpr int IDC_COUNTER_B_NUMBER = 1007;
constexpr int IDC_COUNTER_B_CONST = 1036;
constexpr int IDC_COUNTER_C_KIND = 1025;  // the period C (mode 8)
constexpr int IDC_COUNTER_C_NUMBER = 1230;
constexpr int IDC_COUNTER_C_CONST = 1045;
constexpr int IDC_COUNTER_FIRST_INPUT = 1029;  // the direction input, or the fast input in modes 7 and 8
constexpr int IDC_COUNTER_FIRST_NUMBER = 1030;
constexpr int IDC_COUNTER_FIRST_LABEL = 1058;
constexpr int IDC_COUNTER_SECOND_INPUT = 1031;  // the reset input
constexpr int IDC_COUNTER_SECOND_NUMBER = 1032;
constexpr int IDC_COUNTER_CURRENT = 1008;  // the live count
constexpr int IDC_COUNTER_ELAPSED = 1035;  // the live time into the period (mode 8)
constexpr int IDC_COUNTER_A_LABEL = 1021;  // the labels of the mode 8 rows
constexpr int IDC_COUNTER_B_LABEL = 1046;
constexpr int IDC_COUNTER_C_LABEL = 1047;
constexpr int IDC_COUNTER_ELAPSED_LABEL = 1041;
constexpr int IDC_COUNTER_PICTURE = 1218;  // the mode picture's frame

// The timer page: the timer shown, and the second timer of a pair (shown in mode 7 only).
constexpr int IDC_TIMER_MODE = 1019;  // "0".."6", or the single "7" of a pair
constexpr int IDC_TIMER_MODE_TEXT = 1020;
constexpr int IDC_TIMER_SINGLE = 1015;  // the radio group: single or paired
constexpr int IDC_TIMER_PAIRED = 1018;
constexpr int IDC_TIMER_BASE = 1025;
constexpr int IDC_TIMER_UNIT1 = 1027;
constexpr int IDC_TIMER_UNIT2 = 1028;
constexpr int IDC_TIMER_PRESET_KIND = 1026;
constexpr int IDC_TIMER_PRESET_REF = 1003;
constexpr int IDC_TIMER_PRESET = 1009;  // the constant
constexpr int IDC_TIMER_VALUE = 1008;   // the live value
constexpr int IDC_TIMER_INPUT_KIND = 1031;
constexpr int IDC_TIMER_INPUT_NUMBER = 1032;
constexpr int IDC_TIMER_LABEL = 1038;
constexpr int IDC_TIMER2_LABEL = 1039;
constexpr int IDC_TIMER2_BASE = 1034;
constexpr int IDC_TIMER2_UNIT1 = 1040;
constexpr int IDC_TIMER2_UNIT2 = 1041;
constexpr int IDC_TIMER2_PRESET_KIND = 1037;
constexpr int IDC_TIMER2_PRESET_REF = 1007;
constexpr int IDC_TIMER2_PRESET = 1036;
constexpr int IDC_TIMER2_VALUE = 1035;
constexpr int IDC_TIMER_HIDDEN = 1047;

// The arithmetic and analog block pages. Every operand has a kind list, a constant edit and a number
// edit; the block's live output is 1246 on each page that has one.
constexpr int IDC_BLOCK_OUTPUT = 1246;
constexpr int IDC_ARITH_KIND1 = 1222;  // the AS and MD pages: operands 1, 2, 3
constexpr int IDC_ARITH_KIND2 = 1223;
constexpr int IDC_ARITH_KIND3 = 1224;
constexpr int IDC_ARITH_CONST1 = 1226;
constexpr int IDC_ARITH_CONST2 = 1227;
constexpr int IDC_ARITH_CONST3 = 1228;
constexpr int IDC_ARITH_NUMBER1 = 1003;
constexpr int IDC_ARITH_NUMBER2 = 1007;
constexpr int IDC_ARITH_NUMBER3 = 1225;
constexpr int IDC_ARITH_OUT_KIND = 1233;  // none, M, N
constexpr int IDC_ARITH_OUT_NUMBER = 1232;
// The MX, AR and PI pages: the mode (low nibble of byte 1) and its description, the operands (1..4 on
// the MX page, 1..7 on the AR page, 1..6 on the PI page), their live values, and the contact inputs
// ("Low" and the contact letters, each with its number).
constexpr int IDC_ANALOG_MODE = 1025;
constexpr int IDC_ANALOG_MODE_TEXT = 1245;
constexpr int IDC_OPERAND_KIND1 = 1026;
constexpr int IDC_OPERAND_KIND2 = 1037;
constexpr int IDC_OPERAND_KIND3 = 1238;
constexpr int IDC_OPERAND_KIND4 = 1236;
constexpr int IDC_OPERAND_KIND5 = 1251;
constexpr int IDC_OPERAND_KIND6 = 1252;
constexpr int IDC_OPERAND_KIND7 = 1253;
constexpr int IDC_OPERAND_CONST1 = 1009;
constexpr int IDC_OPERAND_CONST2 = 1036;
constexpr int IDC_OPERAND_CONST3 = 1230;
constexpr int IDC_OPERAND_CONST4 = 1239;
constexpr int IDC_OPERAND_CONST5 = 1255;
constexpr int IDC_OPERAND_CONST6 = 1257;
constexpr int IDC_OPERAND_CONST7 = 1259;
constexpr int IDC_OPERAND_NUMBER1 = 1003;
constexpr int IDC_OPERAND_NUMBER2 = 1007;
constexpr int IDC_OPERAND_NUMBER3 = 1225;
constexpr int IDC_OPERAND_NUMBER4 = 1004;
constexpr int IDC_OPERAND_NUMBER5 = 1254;
constexpr int IDC_OPERAND_NUMBER6 = 1256;
constexpr int IDC_OPERAND_NUMBER7 = 1258;
constexpr int IDC_OPERAND_VALUE1 = 1219;
constexpr int IDC_OPERAND_VALUE2 = 1220;
constexpr int IDC_OPERAND_VALUE3 = 1221;
constexpr int IDC_OPERAND_VALUE4 = 1250;
constexpr int IDC_OPERAND_VALUE5 = 1287;
constexpr int IDC_OPERAND_VALUE6 = 1288;
constexpr int IDC_OPERAND_VALUE7 = 1266;
constexpr int IDC_CONTACT_INPUT1 = 1241;
constexpr int IDC_CONTACT_INPUT1_NUMBER = 1242;
constexpr int IDC_CONTACT_INPUT2 = 1243;
constexpr int IDC_CONTACT_INPUT2_NUMBER = 1244;
// The AR and PI pages' marker output: none, M, N, and its number.
constexpr int IDC_MARKER_OUT_KIND = 1233;
constexpr int IDC_MARKER_OUT_NUMBER = 1232;
// The DR page: its source's kind list, constant and number.
constexpr int IDC_DR_SOURCE_KIND = 1026;
constexpr int IDC_DR_SOURCE_CONST = 1009;
constexpr int IDC_DR_SOURCE_NUMBER = 1004;
constexpr int IDC_MOVE_MODE = 1019;  // the MU page: mode 1..5 and its description
constexpr int IDC_MOVE_MODE_TEXT = 1020;
constexpr int IDC_MOVE_FROM_CONSTANT = 1299;  // the radio group of the source
constexpr int IDC_MOVE_FROM_REGISTER = 1298;
constexpr int IDC_MOVE_CONSTANT = 1009;         // four hex digits
constexpr int IDC_MOVE_SOURCE_REGISTER = 1300;  // DR01..DREF
constexpr int IDC_MOVE_DEST = 1289;             // DR01..DRF0
constexpr int IDC_MOVE_COUNT = 1296;            // two hex digits
constexpr int IDC_MOVE_HINT = 1309;

// The contact dialog.
constexpr unsigned IDD_CONTACT = 159;
constexpr int IDC_CONTACT_TABS = 1000;      // one tab per element
constexpr int IDC_CONTACT_NUMBER = 1002;    // the number list, "%.2X", entry i = number i + 1
constexpr int IDC_CONTACT_OPEN = 1004;      // the normally-open box (the rising edge of D)
constexpr int IDC_CONTACT_INVERTED = 1005;  // the inverted box (the falling edge of D)
constexpr int IDC_CONTACT_KIND = 1006;      // the tab's letter, or a space
constexpr int IDC_CONTACT_RANGE = 1007;     // the numbers the list offers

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

// The LCD language dialog.
constexpr unsigned IDD_LCD_LANGUAGE = 756;
constexpr int IDC_LCD_LANGUAGE_CHOICE = 1285;  // languages 1..8, then "another", which the list names
constexpr int IDC_LCD_LANGUAGE_EXT = 1307;     // the ninth and later languages

// The element comment table and the data-register table.
constexpr unsigned IDD_ELEM_TABLE = 135;  // modeless, beside the ladder
constexpr int IDC_ELEM_KIND = 999;        // the kind list
constexpr int IDC_ELEM_LIST = 1004;       // the comment grid
constexpr int IDC_ELEM_SHOW_TEXT = 1117;  // the ladder shows element texts only
constexpr int IDC_ELEM_SHOW_NOTE = 1118;  // operand comments only
constexpr int IDC_ELEM_SHOW_BOTH = 1119;  // both
constexpr int IDC_ELEM_APPLY = 1145;
constexpr unsigned IDD_DATA_REG_TABLE = 268;  // modal
constexpr int IDC_DATA_REG_LIST = 1279;       // the register grid

// The clock dialog: the date and time edits (two digits each), the weekday and the summer-time rule.
constexpr unsigned IDD_SIM_CLOCK = 752;
constexpr int IDC_CLOCK_YEAR = 1009;
constexpr int IDC_CLOCK_MINUTE = 1013;
constexpr int IDC_CLOCK_DAY = 1014;
constexpr int IDC_CLOCK_MONTH = 1015;
constexpr int IDC_CLOCK_HOUR = 1278;
constexpr int IDC_CLOCK_WEEKDAY = 1006;      // 0 Sunday .. 6 Saturday
constexpr int IDC_CLOCK_SUMMER_MODE = 1269;  // none, the two presets, the user's rule
constexpr int IDC_CLOCK_RULE_FIRST = 1270;   // 1270..1274: start month, start week, hour, end month, end week

// The system settings dialog.
constexpr unsigned IDD_SYSTEM_SET = 223;
constexpr int IDC_SYS_STATION_NOW = 1194;
constexpr int IDC_SYS_STATION_NEW = 1195;  // 0..99
constexpr int IDC_SYS_Z_SET = 1206;
constexpr int IDC_SYS_REMOTE_IO = 1200;  // 1..3
constexpr int IDC_SYS_BACKLIGHT = 1205;
constexpr int IDC_SYS_M_KEEP = 1203;  // checked: M KEEP 0
constexpr int IDC_SYS_C_KEEP = 1204;
constexpr int IDC_SYS_NO_IO_ALARM = 1199;  // checked: I/O ALARM 0
constexpr int IDC_SYS_IO_NUMBER = 1197;
constexpr int IDC_SYS_RESERVED = 1207;  // always disabled
constexpr int IDC_SYS_V_COMM_1 = 1235;
constexpr int IDC_SYS_V_COMM_2 = 1237;
constexpr int IDC_SYS_SETTING_C = 1011;
constexpr int IDC_SYS_SETTING_D = 1241;
constexpr int IDC_SYS_TIME_OFF = 1294;
constexpr int IDC_SYS_TIME_ON = 1267;
constexpr int IDC_SYS_TIME_VALUE = 1242;  // 6..90
constexpr int IDC_SYS_DATA_REG = 1244;    // 0 unsigned, 1 signed

// The analog input gain and offset dialog: channel n (1..8) has the gain edit 1139 + 2 (n - 1) and
// the offset edit beside it.
constexpr unsigned IDD_ANALOG_GAIN = 214;
constexpr int IDC_ANALOG_GAIN_FIRST = 1139;
constexpr int IDC_ANALOG_OFFSET_FIRST = 1140;

// The analog output settings dialog: output k (1..4) has the source combo 1281 + k, the mode combo
// 1291 + k, the reference-number edit 1245 + k and the description 1310 + k; its count edit is one
// of IDC_AQ_COUNT.
constexpr unsigned IDD_ANALOG_OUTPUT = 269;
constexpr int IDC_AQ_SOURCE_BASE = 1281;
constexpr int IDC_AQ_MODE_BASE = 1291;
constexpr int IDC_AQ_REF_NO_BASE = 1245;
constexpr int IDC_AQ_TEXT_BASE = 1310;
constexpr int IDC_AQ_COUNT[4] = {1003, 1007, 1230, 1286};
constexpr int IDC_AQ_FOCUS_TEXT = 1043;

}  // namespace res
