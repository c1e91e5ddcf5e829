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
constexpr unsigned IDS_BLOCK_NOT_ON_MODEL = 61626;  // the model lacks a block kind; %c its letter

// The model catalogue and the model dialog (reslib/strings/catalogue.txt).
constexpr unsigned IDS_CATALOGUE_TEXTS = 61501;  // base name of the description file
constexpr unsigned IDS_CATALOGUE_TYPES = 61503;  // base name of the type files
constexpr unsigned IDS_END_MONITORING = 61630;   // question: end monitoring first?
constexpr unsigned IDS_END_SIMULATION = 61631;   // question: end the simulation first?

// The dialogs' data-exchange messages for a whole-number field (reslib/strings/messages.txt).
constexpr unsigned IDS_PARSE_INT = 61712;        // the field does not hold a whole number
constexpr unsigned IDS_PARSE_INT_RANGE = 61713;  // the number is outside %d..%d

// The registration of the program file type with the desktop (reslib/strings/shell.txt).
constexpr unsigned IDS_SHELL_COMMENT = 61461;      // one line on what the editor does
constexpr unsigned IDS_PROGRAM_TYPE_NAME = 61462;  // the program file type's name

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

// The link's own messages.
constexpr unsigned IDS_STATION_DIFFERS = 61585;  // %.2d twice: the station that answered
constexpr unsigned IDS_DEVICE_NO_ANSWER = 61586;
constexpr unsigned IDS_PORT_IN_USE = 61588;
constexpr unsigned IDS_PASSWORD_REFUSED = 61592;    // the relay did not accept the password
constexpr unsigned IDS_CONNECTED = 61705;           // the relay is connected
constexpr unsigned IDS_PORT_MISSING = 62040;        // %s: a remembered device that is not there now
constexpr unsigned IDS_PORT_INDEX_MISSING = 62041;  // %d: a remembered port index that names no device
constexpr unsigned IDS_REPLY_UNREADABLE = 62010;

}  // namespace res
