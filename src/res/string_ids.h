// Resource ids: the string table of the resource library.
// Every user-visible text is one of these; the texts themselves live in reslib/strings/*.txt.
#pragma once

namespace res {

constexpr unsigned IDS_FRAME_TITLE = 128;      // the main frame's title
constexpr unsigned IDS_FILE_CAPTION = 61456;   // caption of the file messages
constexpr unsigned IDS_PANE_FIRMWARE = 61520;  // status bar indicators: label and width of a pane
constexpr unsigned IDS_PANE_MODE = 61521;
constexpr unsigned IDS_PANE_MODEL = 61522;
constexpr unsigned IDS_PANE_STATION = 61523;
constexpr unsigned IDS_NEW_PROGRAM = 61524;  // a new program's name, and the file pane's indicator
constexpr unsigned IDS_LINK_OFFLINE = 61525;
constexpr unsigned IDS_LINK_ONLINE = 61587;
constexpr unsigned IDS_SAVE_CHANGES = 61622;
constexpr unsigned IDS_UNNAMED_PROGRAM = 61443;
constexpr unsigned IDS_FILE_FILTER = 61455;  // the file dialogs' filter; it carries the program extension
constexpr unsigned IDS_WRONG_FILE_TYPE = 61457;
constexpr unsigned IDS_LINK_CLOSED = 61632;
constexpr unsigned IDS_SAVE_CHANGES_OF = 61699;   // %1 the program's name
constexpr unsigned IDS_FILE_OPEN_FAILED = 62001;  // %s the path
constexpr unsigned IDS_FILE_SAVE_FAILED = 62002;  // %s the path

constexpr unsigned IDS_PROGRAM_HEADER = 61458;      // 14 characters, the last two the file format version
constexpr unsigned IDS_FILE_MISSING = 61502;        // a file the program needs is missing
constexpr unsigned IDS_BRAND_CODE = 61504;          // the edition's brand code
constexpr unsigned IDS_OUTPUT_USED_TWICE = 61518;   // an output driven by two coils; %s the coil's name
constexpr unsigned IDS_PROGRAM_CHECK = 61519;       // the caption of the program check's messages
constexpr unsigned IDS_APP_NAME = 61623;            // the edition's application name and help base name
constexpr unsigned IDS_BLOCK_NOT_ON_MODEL = 61626;  // the model or series lacks a kind; %s its letters

// The model catalogue and the model dialog (reslib/strings/catalogue.txt).
constexpr unsigned IDS_CATALOGUE_TEXTS = 61501;  // base name of the description file
constexpr unsigned IDS_CATALOGUE_TYPES = 61503;  // base name of the type files
constexpr unsigned IDS_END_MONITORING = 61630;   // question: end monitoring first?
constexpr unsigned IDS_END_SIMULATION = 61631;   // question: end the simulation first?

// The dialogs' data-exchange messages for a whole-number field (reslib/strings/messages.txt).
// They are the system's own, not the edition's: 61712 and 61713 are the compare list's.
constexpr unsigned IDS_PARSE_INT = 62003;        // the field does not hold a whole number
constexpr unsigned IDS_PARSE_INT_RANGE = 62004;  // the number is outside %d..%d

// The registration of the program file type with the desktop (reslib/strings/shell.txt).
constexpr unsigned IDS_SHELL_COMMENT = 62005;      // one line on what the editor does
constexpr unsigned IDS_PROGRAM_TYPE_NAME = 62006;  // the program file type's name

// The ladder page: header labels, strip captions, the free-cell band and the mode
// (reslib/strings/ladder.txt).
constexpr unsigned IDS_LADDER_ELEMENT_LABEL = 61446;  // before the element under the cursor
constexpr unsigned IDS_LADDER_COMMENT_LABEL = 61447;  // before its comment
constexpr unsigned IDS_STRIP_USAGE_CAPTION = 61448;   // the operand strip while editing
constexpr unsigned IDS_STRIP_LIVE_CAPTION = 61621;    // the operand strip while monitoring or simulating
constexpr unsigned IDS_FREE_CELLS_BEFORE = 61449;     // before the free-cell count
constexpr unsigned IDS_FREE_CELLS_AFTER = 61450;      // after it
constexpr unsigned IDS_MODE_LABEL = 61451;
constexpr unsigned IDS_MODE_EDITING = 61452;
constexpr unsigned IDS_MODE_MONITORING = 61453;
constexpr unsigned IDS_MODE_SIMULATING = 61454;
// The weekday names of the clock-switch boxes, Sunday first: IDS_WEEKDAY_FIRST + 0 .. 6.
constexpr unsigned IDS_WEEKDAY_FIRST = 61486;

// The ladder editor's questions and refusals (reslib/strings/editing.txt).
constexpr unsigned IDS_DELETE_ROW = 61516;          // %d the display row, counted from 1
constexpr unsigned IDS_DELETE_ROW_CAPTION = 61517;  // its caption
constexpr unsigned IDS_NO_ROOM_FOR_ROWS = 61545;    // paste or a comment row refused; names the 300 lines

// The view's hidden list buttons (reslib/strings/view.txt).
constexpr unsigned IDS_LIST_N_CAPTION = 61725;    // the N button of the operand strip
constexpr unsigned IDS_LIST_BUTTON_MORE = 61790;  // the other list buttons

// What the old firmware's reduced element set lacks (reslib/strings/link.txt).
constexpr unsigned IDS_RANGE_TIMER = 61562;       // the timers, as a finding names them
constexpr unsigned IDS_RANGE_COUNTER = 61563;     // the counters
constexpr unsigned IDS_RANGE_IN_PROGRAM = 61670;  // %s an element of the lines or the text screens
constexpr unsigned IDS_RANGE_IN_BLOCKS = 61671;   // %s a block parameter

// Find, replace and the result lists (reslib/strings/find.txt). A message is joined from the parts before
// and after the text it names.
constexpr unsigned IDS_NOT_FOUND_BEFORE = 61533;
constexpr unsigned IDS_NOT_FOUND_AFTER = 61534;
constexpr unsigned IDS_FIND_CAPTION = 61535;
// The system's own ends of the not-found message for a search that went one way from the cursor only.
constexpr unsigned IDS_NOT_FOUND_BELOW = 62060;
constexpr unsigned IDS_NOT_FOUND_ABOVE = 62061;
constexpr unsigned IDS_NO_COMMENT_BEFORE = 61536;  // before a comment that no element carries
constexpr unsigned IDS_OPERAND_BEFORE = 61537;     // an operand that cannot be used
constexpr unsigned IDS_OPERAND_AFTER = 61538;
constexpr unsigned IDS_OPERAND_CAPTION = 61540;       // between the two in the caption
constexpr unsigned IDS_OPERAND_NOT_ON_MODEL = 61541;  // %s the kind's letters
constexpr unsigned IDS_REPLACE_ASK = 61543;           // %s the operand sought, %s the replacement
constexpr unsigned IDS_REPLACE_REFUSED = 61544;       // likewise
constexpr unsigned IDS_FIND_COL_ELEMENT = 61655;      // the find list's columns
constexpr unsigned IDS_FIND_COL_ROW = 61656;
constexpr unsigned IDS_DIFF_COL_NUMBER = 61727;  // the compare list's columns
constexpr unsigned IDS_DIFF_COL_ROW = 61645;
constexpr unsigned IDS_DIFF_COL_KIND = 61711;
constexpr unsigned IDS_DIFF_CONTACT = 61712;  // the kinds of difference
constexpr unsigned IDS_DIFF_COIL = 61713;
constexpr unsigned IDS_DIFF_BLOCK = 61714;
constexpr unsigned IDS_DIFF_VERTICAL_LINK = 61715;
constexpr unsigned IDS_NO_DIFFERENCES = 61726;

// The texts of the relay's error codes '1'..'9', 'A' ('9' and 'A' share one string).
constexpr unsigned IDS_DEVICE_ERROR_FRAME = 61575;
constexpr unsigned IDS_DEVICE_ERROR_RUN_MODE = 61576;
constexpr unsigned IDS_DEVICE_ERROR_SECRET_MODE = 61577;
constexpr unsigned IDS_DEVICE_ERROR_RANGE = 61578;
constexpr unsigned IDS_DEVICE_ERROR_ROM = 61579;
constexpr unsigned IDS_DEVICE_ERROR_NO_RTC = 61580;
constexpr unsigned IDS_DEVICE_ERROR_OTHER = 61581;
constexpr unsigned IDS_DEVICE_ERROR_EDIT_MODE = 61582;
constexpr unsigned IDS_DEVICE_ERROR_ID = 61584;

// The printed pages (reslib/strings/printing.txt).
constexpr unsigned IDS_PRINT_TITLE_PROJECT = 61546;  // title block labels 61546 .. 61552, in order:
constexpr unsigned IDS_PRINT_TITLE_PAGE = 61552;    // project, drawn by, customer, notes, date, version, page
constexpr unsigned IDS_PRINT_LINE_HEADING = 61554;  // over the line numbers of a ladder page
constexpr unsigned IDS_PRINT_LADDER_HEADING = 61553;
constexpr unsigned IDS_PRINT_APPENDIX_HEADING = 61556;
constexpr unsigned IDS_PRINT_COLUMN_ITEM = 61555;  // also the text-screen pages' heading
constexpr unsigned IDS_PRINT_COLUMN_BLOCK = 61557;
constexpr unsigned IDS_PRINT_COLUMN_MODE = 61558;
constexpr unsigned IDS_PRINT_COLUMN_PARAMS = 61559;
constexpr unsigned IDS_PRINT_COLUMN_USED = 61560;
constexpr unsigned IDS_PRINT_DATE_ROW = 61561;
constexpr unsigned IDS_PRINT_SECTION_T = 61562;  // the timers' and counters' words of the range check
constexpr unsigned IDS_PRINT_SECTION_C = 61563;
constexpr unsigned IDS_PRINT_SECTION_R = 61564;
constexpr unsigned IDS_PRINT_SECTION_G = 61565;
constexpr unsigned IDS_PRINT_SECTION_H = 61566;
constexpr unsigned IDS_PRINT_RESET_INPUT = 61567;
constexpr unsigned IDS_PRINT_DIRECTION_INPUT = 61568;
constexpr unsigned IDS_PRINT_FAST_INPUT = 61569;
constexpr unsigned IDS_PRINT_USED = 61570;
constexpr unsigned IDS_PRINT_NOT_USED = 61571;

// The printed labels by index: weekday 0 (Sunday) .. 6, then the mode names of T (7 + mode), C (15 +
// mode), R (24 + mode), G (29 + mode) and H (37 + mode).
inline constexpr unsigned g_printLabelIds[40] = {
    61486, 61487, 61488, 61489, 61490, 61491, 61492,                // weekdays
    61467, 61460, 61461, 61462, 61463, 61464, 61465, 61466,         // T modes 0..7
    61467, 61468, 61469, 61470, 61471, 61472, 61473, 61474, 61475,  // C modes 0..8
    61467, 61480, 61481, 61482, 61483,                              // R modes 0..4
    61493, 61494, 61495, 61496, 61497, 61498, 61685, 61686,         // G modes 0..7
    61493, 61499, 61500,                                            // H modes 0..2
};
constexpr int PRINT_LABEL_WEEKDAY = 0;
constexpr int PRINT_LABEL_T = 7;
constexpr int PRINT_LABEL_C = 15;
constexpr int PRINT_LABEL_R = 24;
constexpr int PRINT_LABEL_G = 29;
constexpr int PRINT_LABEL_H = 37;

// The simulation (reslib/strings/simulation.txt).
constexpr unsigned IDS_MODE_RUN = 61617;            // the mode pane while simulating or monitoring
constexpr unsigned IDS_MODE_STOP = 61618;           // the mode pane once neither runs (the relay may)
constexpr unsigned IDS_ANALOG_LAYOUT_LESS = 61619;  // the A05..A08 panel's layout button, expanded
constexpr unsigned IDS_ANALOG_LAYOUT_MORE = 61620;  // ... and compact
constexpr unsigned IDS_REFS_TOO_DEEP = 61684;  // a block's references nest too deep; %s name, %02X number

// The element parameter dialog's refusals on OK (reslib/strings/params.txt); their caption is 61519.
constexpr unsigned IDS_BLOCK_NUMBER_USED = 61663;      // a two-letter block's number is used; %c%c%s its name
constexpr unsigned IDS_FAST_INPUT_SHARED = 61690;      // two fast counters on one input; %d the input number
constexpr unsigned IDS_FAST_INPUT_RESET_SAME = 61717;  // a fast counter reset by its own input

// The link's own messages.
constexpr unsigned IDS_STATION_DIFFERS = 61585;  // %.2d twice: the station that answered
constexpr unsigned IDS_DEVICE_NO_ANSWER = 61586;
constexpr unsigned IDS_PORT_IN_USE = 61588;
constexpr unsigned IDS_PASSWORD_REFUSED = 61592;    // the relay did not accept the password
constexpr unsigned IDS_CONNECTED = 61705;           // the relay is connected
constexpr unsigned IDS_PORT_MISSING = 62040;        // %s: a remembered device that is not there now
constexpr unsigned IDS_PORT_INDEX_MISSING = 62041;  // %d: a remembered port index that names no device
constexpr unsigned IDS_TRYING_RELAY = 62042;        // status bar text while a connect waits for the relay
constexpr unsigned IDS_REPLY_UNREADABLE = 62010;

// Reading the relay's program (reslib/strings/upload.txt): its messages and the progress texts of its
// sections.
constexpr unsigned IDS_UPLOAD_NOT_READY = 61603;      // the relay's status does not allow the read
constexpr unsigned IDS_UPLOAD_SAVE_FIRST = 61604;     // offer to save the modified program first
constexpr unsigned IDS_MONITOR_UPLOAD_OFFER = 61616;  // monitoring on: read the relay's program first?
constexpr unsigned IDS_UPLOAD_FAILED = 62012;         // the read stopped; the open program is unchanged
constexpr unsigned IDS_UPLOAD_LINES = 61606;
constexpr unsigned IDS_UPLOAD_T = 61607;
constexpr unsigned IDS_UPLOAD_C = 61608;
constexpr unsigned IDS_UPLOAD_G = 61609;
constexpr unsigned IDS_UPLOAD_R = 61610;
constexpr unsigned IDS_UPLOAD_H = 61611;
constexpr unsigned IDS_UPLOAD_ANALOG_IN = 61612;
constexpr unsigned IDS_UPLOAD_P = 61613;
constexpr unsigned IDS_UPLOAD_L = 61614;
constexpr unsigned IDS_UPLOAD_GLYPHS = 61615;
constexpr unsigned IDS_UPLOAD_S = 61664;
constexpr unsigned IDS_UPLOAD_AS = 61665;
constexpr unsigned IDS_UPLOAD_MD = 61666;
constexpr unsigned IDS_UPLOAD_AR = 61667;
constexpr unsigned IDS_UPLOAD_PI = 61668;
constexpr unsigned IDS_UPLOAD_MX = 61669;
constexpr unsigned IDS_UPLOAD_DR_VALUES = 61678;  // the one text of the register sections both ways
constexpr unsigned IDS_UPLOAD_DR = 61679;
constexpr unsigned IDS_UPLOAD_AQ = 61681;
constexpr unsigned IDS_UPLOAD_MU = 61704;
// Writing the program into the relay (reslib/strings/download.txt).
constexpr unsigned IDS_WRITE_MONITORING = 61589;
constexpr unsigned IDS_WRITE_NO_RELAY = 61572;         // the panel's WRITE and READ without a relay
constexpr unsigned IDS_SCREEN_VALUE_NOT_SENT = 62014;  // a text-screen value the relay's PW cannot carry
constexpr unsigned IDS_WRITE_MODEL_MISMATCH = 61590;
constexpr unsigned IDS_WRITE_STATUS_CHANGED = 61591;  // question: the settings go with the program
constexpr unsigned IDS_WRITE_CONFIRM = 61593;         // question: the final confirmation
constexpr unsigned IDS_WRITE_LINES = 61594;           // the progress texts of the sections
constexpr unsigned IDS_WRITE_TIMERS = 61595;
constexpr unsigned IDS_WRITE_COUNTERS = 61596;
constexpr unsigned IDS_WRITE_COMPARATORS = 61597;
constexpr unsigned IDS_WRITE_CLOCKS = 61598;
constexpr unsigned IDS_WRITE_SCREENS = 61599;
constexpr unsigned IDS_WRITE_ANALOG_IN = 61600;
constexpr unsigned IDS_WRITE_PWM = 61601;
constexpr unsigned IDS_WRITE_LINKS = 61602;
constexpr unsigned IDS_WRITE_GLYPHS = 61605;
constexpr unsigned IDS_WRITE_SHIFT = 61672;
constexpr unsigned IDS_WRITE_ADD_SUB = 61673;
constexpr unsigned IDS_WRITE_MUL_DIV = 61674;
constexpr unsigned IDS_WRITE_MUX = 61675;
constexpr unsigned IDS_WRITE_PID = 61676;
constexpr unsigned IDS_WRITE_RAMP = 61677;
constexpr unsigned IDS_WRITE_DATA_REGS = 61678;
constexpr unsigned IDS_WRITE_ANALOG_OUT = 61680;
constexpr unsigned IDS_WRITE_MOVE = 61703;
constexpr unsigned IDS_FIRMWARE_NO_RTC_MODE_4 = 61691;  // what the firmware text lacks, bits 4, 2, 1
constexpr unsigned IDS_FIRMWARE_NO_Z = 61692;
constexpr unsigned IDS_FIRMWARE_NO_NEW_SOURCES = 61693;
constexpr unsigned IDS_WRITE_STOP_RUNNING = 61706;  // question: stop the running relay
constexpr unsigned IDS_WRITE_RESTART = 61707;       // question: start the written program
constexpr unsigned IDS_WRITE_DONE = 61708;
constexpr unsigned IDS_BLOCK_MODE_FIRMWARE = 61730;       // %c%02X the block whose mode the firmware lacks
constexpr unsigned IDS_WRITE_ANALOG_OUT_REFUSED = 61732;  // the cause of a stop: the analog outputs refused
constexpr unsigned IDS_WRITE_CUT = 62013;  // the write stopped; the relay's program may be gone

// The clock, comparator and text display pages (reslib/strings/params.txt): labels and the refusals
// of the clock page's OK. The mode descriptions are R 61479 + mode, G 61493 + mode (61685, 61686 for
// modes 6 and 7), H 61498 + mode.
constexpr unsigned IDS_RTC_HEAD_RANGE = 61478;  // the fields' heading: weekday range, on and off time
constexpr unsigned IDS_RTC_MODE_FIRST = 61479;
constexpr unsigned IDS_RTC_HEAD_PULSE = 61484;  // weekday and time to the second
constexpr unsigned IDS_RTC_HEAD_DATE = 61485;   // on and off date
constexpr unsigned IDS_RTC_BAD_DATE = 61514;
constexpr unsigned IDS_RTC_BAD_TIME = 61515;
constexpr unsigned IDS_RTC_KIND = 61641;  // the pages' descriptions of their kinds
constexpr unsigned IDS_COMPARE_KIND = 61642;
constexpr unsigned IDS_HMI_KIND = 61647;
constexpr unsigned IDS_COMPARE_INPUTS = 61650;  // the heading of the comparator's inputs
constexpr unsigned IDS_RTC_NOW_TIME = 61688;    // the label of the clock now: a time, or a date
constexpr unsigned IDS_RTC_NOW_DATE = 61689;
constexpr unsigned IDS_COMPARE_MODE_FIRST = 61493;
constexpr unsigned IDS_COMPARE_MODE_6 = 61685;
constexpr unsigned IDS_COMPARE_MODE_7 = 61686;
constexpr unsigned IDS_HMI_MODE_1 = 61499;
constexpr unsigned IDS_HMI_MODE_2 = 61500;

// The link and PWM pages.
constexpr unsigned IDS_LINK_WORDS = 61508;      // the link page's label of the word areas
constexpr unsigned IDS_LINK_SEND = 61509;       // the description of mode 1
constexpr unsigned IDS_LINK_RECEIVE = 61510;    // the description of mode 2
constexpr unsigned IDS_LINK_KIND_TEXT = 61648;  // the link page's description of its kind
constexpr unsigned IDS_PWM_KIND_TEXT = 61649;
constexpr unsigned IDS_PWM_MODE1 = 61657;
constexpr unsigned IDS_PWM_MODE2 = 61658;

// The counter page (reslib/strings/printing.txt, params.txt). Its mode descriptions are 61459 for mode
// 0 and the printed mode names 61468..61475 for modes 1 to 8.
constexpr unsigned IDS_BLOCK_MODE_NONE = 61459;          // a block without a function
constexpr unsigned IDS_COUNTER_MODE_BASE = 61467;        // + mode 1..8: the mode's name
constexpr unsigned IDS_COUNTER_FAST_INPUT = 61627;       // the first input row's label in modes 7 and 8
constexpr unsigned IDS_COUNTER_DIRECTION_INPUT = 61628;  // its label in modes 1 to 6
constexpr unsigned IDS_COUNTER_DESCRIPTION = 61640;      // the page's description of the C kind

// The timer page (reslib/strings/params.txt): the description of mode m is string 61459 + m; modes 1
// to 7 share their texts with the printed parameter tables.
constexpr unsigned IDS_TIMER_MODE_FIRST = 61459;
constexpr unsigned IDS_TIMER_KIND_TEXT = 61639;  // the page's description of the timers

// The contact dialog's descriptions of its tabs (reslib/strings/contact.txt). M and N share one; the
// wire's is not 61645, which the compare list's column title holds.
constexpr unsigned IDS_CONTACT_DESC_I = 61634;
constexpr unsigned IDS_CONTACT_DESC_X = 61635;
constexpr unsigned IDS_CONTACT_DESC_Q = 61636;
constexpr unsigned IDS_CONTACT_DESC_Y = 61637;
constexpr unsigned IDS_CONTACT_DESC_M = 61638;
constexpr unsigned IDS_CONTACT_DESC_T = 61639;
constexpr unsigned IDS_CONTACT_DESC_C = 61640;
constexpr unsigned IDS_CONTACT_DESC_R = 61641;
constexpr unsigned IDS_CONTACT_DESC_G = 61642;
constexpr unsigned IDS_CONTACT_DESC_D = 61643;
constexpr unsigned IDS_CONTACT_DESC_Z = 61644;
constexpr unsigned IDS_CONTACT_DESC_WIRE = 61633;
constexpr unsigned IDS_CONTACT_DESC_BLANK = 61646;

// The column headers of the element comment table and the data-register table
// (reslib/strings/tables.txt; the first three are shared with the find list and the ladder page).
constexpr unsigned IDS_ELEM_TABLE_COL_NAME = IDS_FIND_COL_ELEMENT;
constexpr unsigned IDS_ELEM_TABLE_COL_COMMENT = IDS_LADDER_COMMENT_LABEL;
constexpr unsigned IDS_ELEM_TABLE_COL_USED = IDS_STRIP_USAGE_CAPTION;
constexpr unsigned IDS_ELEM_TABLE_COL_LIVE = 61683;
constexpr unsigned IDS_DR_TABLE_COL_NAME = 61721;
constexpr unsigned IDS_DR_TABLE_COL_KIND = 61718;
constexpr unsigned IDS_DR_TABLE_COL_VALUE = 61719;
constexpr unsigned IDS_DR_TABLE_COL_RANGE = 61720;
// The arithmetic and analog block pages (reslib/strings/params.txt): the descriptions of modes 0..3 of
// the MX, AR and PI pages are 61659 + mode.
constexpr unsigned IDS_ANALOG_MODE_FIRST = 61659;
// The MU page's descriptions of modes 1..5. 61699 is the question whether to save, so mode 2's has an
// id of its own.
constexpr unsigned IDS_MOVE_MODE_1 = 61698;
constexpr unsigned IDS_MOVE_MODE_2 = 61745;
constexpr unsigned IDS_MOVE_MODE_3 = 61700;
constexpr unsigned IDS_MOVE_MODE_4 = 61701;
constexpr unsigned IDS_MOVE_MODE_5 = 61702;
constexpr unsigned IDS_MOVE_HINT = 61723;        // %s the second value the mode reads
constexpr unsigned IDS_MOVE_HINT_COUNT = 61724;  // %d how many values a register source spans

// The analog output settings dialog: the mode names of modes 0..3 and the unit part of a constant's
// label, whose ':' puts the value as NN.NN.
constexpr unsigned IDS_AQ_MODE_0 = 61694;
constexpr unsigned IDS_AQ_MODE_1 = 61695;
constexpr unsigned IDS_AQ_MODE_2 = 61696;
constexpr unsigned IDS_AQ_MODE_3 = 61697;
constexpr unsigned IDS_AQ_VALUE_UNIT = 61722;

}  // namespace res
