// Resource ids: the commands of menus, tool bars, accelerators and the view's buttons.
// A command's tool tip is the string keyed by its resource number (reslib/strings/commands.txt).
#pragma once

#include <wx/defs.h>

namespace res {

// wxWidgets keeps menu and tool ids below 32768, while the resource library numbers the editor's own
// commands from 32771 up (and the framework's few commands without a stock id from 57608 up). So a
// command's id here is its resource number less CMD_ID_SHIFT (32801 becomes 2801), below the stock
// range; its tool tip string and its picture keep the resource number.
constexpr int CMD_ID_SHIFT = 30000;
constexpr int CommandId(int nResNumber) {
    return nResNumber - CMD_ID_SHIFT;
}
// The resource number of a command id: a stock id is its own.
constexpr unsigned ResNumber(int nCommand) {
    return static_cast<unsigned>(
        nCommand >= wxID_LOWEST && nCommand <= wxID_HIGHEST ? nCommand : nCommand + CMD_ID_SHIFT);
}

// A command is named after the handler that carries it out (OnConnect gives ID_CONNECT). A palette tool
// is named after the element kind it places (ID_TOOL_ plus the ElementKind name), and a button of the
// operand strip after the comment table it opens (ID_SHOW_LIST_ plus the element letter).

// Framework commands take the stock ids of wxWidgets, so stock labels, stock accelerators and the
// document manager's own handlers (save, print set-up, recent files) come with them; their strings and
// pictures are keyed by the stock id. The few without a stock id are shifted like the editor's own.
constexpr int ID_FILE_NEW = wxID_NEW;                   // new program; asks for the model
constexpr int ID_FILE_OPEN = wxID_OPEN;                 // open a program file
constexpr int ID_FILE_SAVE = wxID_SAVE;                 // save, after the program check
constexpr int ID_FILE_SAVE_AS = wxID_SAVEAS;            // save under a new name
constexpr int ID_FILE_PRINT = wxID_PRINT;               // print options, then print or preview
constexpr int ID_FILE_PRINT_DIRECT = CommandId(57608);  // print with the stored options, no dialog
constexpr int ID_FILE_PRINT_PREVIEW = wxID_PREVIEW;     // preview with the stored options
constexpr int ID_FILE_PRINT_SETUP = wxID_PRINT_SETUP;   // printer and paper set-up
constexpr int ID_APP_ABOUT = wxID_ABOUT;                // the About box
constexpr int ID_APP_EXIT = wxID_EXIT;                  // close the program and the editor
constexpr int ID_EDIT_UNDO = wxID_UNDO;                 // back one step of the undo ring
constexpr int ID_EDIT_REDO = wxID_REDO;                 // forward one step of the undo ring
// Cut, copy and paste are bound to keys only: the ladder's clipboard works on whole lines, through
// ID_CUT_LINES, ID_COPY_LINES and ID_PASTE_LINES.
constexpr int ID_EDIT_CUT = wxID_CUT;
constexpr int ID_EDIT_COPY = wxID_COPY;
constexpr int ID_EDIT_PASTE = wxID_PASTE;
constexpr int ID_EDIT_FIND = wxID_FIND;  // the find dialog
// The replace-operand dialog. Its stock id would bring the toolkit's own Ctrl+R, which belongs to Run.
constexpr int ID_EDIT_REPLACE = CommandId(57641);
constexpr int ID_NEXT_PANE = CommandId(57680);  // F6 and Shift+F6 move between panes
constexpr int ID_PREV_PANE = CommandId(57681);
// Recent files: the editor's list holds eight entries, the stock range has room for nine.
constexpr int ID_FILE_MRU_FILE1 = wxID_FILE1;
constexpr int ID_FILE_MRU_FILE2 = wxID_FILE2;
constexpr int ID_FILE_MRU_FILE3 = wxID_FILE3;
constexpr int ID_FILE_MRU_FILE4 = wxID_FILE4;
constexpr int ID_FILE_MRU_FILE5 = wxID_FILE5;
constexpr int ID_FILE_MRU_FILE6 = wxID_FILE6;
constexpr int ID_FILE_MRU_FILE7 = wxID_FILE7;
constexpr int ID_FILE_MRU_FILE8 = wxID_FILE8;
constexpr int ID_FILE_MRU_FILE9 = wxID_FILE9;

// Application and main frame.
constexpr int ID_NEW_CONNECT = CommandId(32856);  // empty program, then connect to a device
constexpr int ID_HELP_FILE = CommandId(32857);    // the whole help book
constexpr int ID_HELP_TOPIC = CommandId(32811);   // help on the marked element (F1)

// Display modes and parts of the ladder window.
constexpr int ID_PANEL_MODE = CommandId(32771);        // show the simulated front panel; checked in that mode
constexpr int ID_LADDER_MODE = CommandId(32772);       // show the ladder diagram; checked in that mode
constexpr int ID_SHOW_USAGE_STRIP = CommandId(32802);  // operand-usage strip on or off
constexpr int ID_SHOW_EXTRA = CommandId(32803);        // block information boxes on or off
constexpr int ID_SHOW_CELL_COUNT = CommandId(32804);   // free-cell count on or off
constexpr int ID_TOGGLE_CONTROL_BARS = CommandId(32810);  // the three bottom tool bars on or off

// Program and its tables.
constexpr int ID_SELECT_MODEL = CommandId(32812);           // change the program's device model
constexpr int ID_TRIM_PROGRAM = CommandId(32813);           // remove all comment rows
constexpr int ID_TEXT_SCREENS = CommandId(32773);           // text-screen editor
constexpr int ID_SHOW_ELEM_TABLE = CommandId(32774);        // element comment table, opened on the inputs
constexpr int ID_DATA_REG_TABLE = CommandId(32870);         // data-register table
constexpr int ID_ANALOG_GAIN_SETTING = CommandId(32815);    // gain and offset of the analog inputs
constexpr int ID_ANALOG_OUTPUT_SETTING = CommandId(32872);  // sources and modes of the analog outputs

// Line editing (the ladder's own clipboard and row selection).
constexpr int ID_MARK_START = CommandId(32822);   // first row of the selection
constexpr int ID_MARK_END = CommandId(32821);     // last row of the selection
constexpr int ID_CUT_LINES = CommandId(32823);    // cut the selected rows
constexpr int ID_COPY_LINES = CommandId(32820);   // copy the selected rows
constexpr int ID_PASTE_LINES = CommandId(32819);  // paste rows above the cursor row

// Printing.
constexpr int ID_PRINT_TITLE = CommandId(32824);  // title block of the printed pages

// Drawing palette: each chooses the tool that the next click in the grid applies.
constexpr int ID_TOOL_INPUT = CommandId(32789);           // I contact
constexpr int ID_TOOL_EXP_INPUT = CommandId(32791);       // X contact (expansion input)
constexpr int ID_TOOL_Z_INPUT = CommandId(32793);         // Z contact
constexpr int ID_TOOL_EDGE = CommandId(32790);            // D contact (rising or falling edge)
constexpr int ID_TOOL_OUTPUT = CommandId(32776);          // Q output
constexpr int ID_TOOL_EXP_OUTPUT = CommandId(32778);      // Y expansion output
constexpr int ID_TOOL_MARKER = CommandId(32780);          // M marker
constexpr int ID_TOOL_N_MARKER = CommandId(32869);        // N marker
constexpr int ID_TOOL_TIMER = CommandId(32782);           // T timer
constexpr int ID_TOOL_COUNTER = CommandId(32784);         // C counter
constexpr int ID_TOOL_RTC = CommandId(32786);             // R real-time-clock switch
constexpr int ID_TOOL_ANALOG_COMPARE = CommandId(32788);  // G analog comparator
constexpr int ID_TOOL_TEXT_SCREEN = CommandId(32792);     // H text display
constexpr int ID_TOOL_PWM = CommandId(32794);             // P PWM output
constexpr int ID_TOOL_LINK = CommandId(32795);            // L link block
constexpr int ID_TOOL_SHIFT = CommandId(32862);           // S shift register
constexpr int ID_TOOL_AS = CommandId(32864);              // AS add/subtract
constexpr int ID_TOOL_MD = CommandId(32865);              // MD multiply/divide
constexpr int ID_TOOL_PI = CommandId(32866);              // PI PID controller
constexpr int ID_TOOL_MX = CommandId(32867);              // MX multiplexer
constexpr int ID_TOOL_AR = CommandId(32868);              // AR ramp
constexpr int ID_TOOL_DR = CommandId(32880);              // DR data register
constexpr int ID_TOOL_MU = CommandId(32882);              // MU block
constexpr int ID_TOOL_LINE = CommandId(32796);            // horizontal wire
constexpr int ID_TOOL_V_LINK = CommandId(32797);          // vertical link
constexpr int ID_TOOL_DELETE = CommandId(32798);          // delete tool, or delete the selected rows at once
constexpr int ID_TOOL_INSERT_LINE = CommandId(32799);     // insert a program line
constexpr int ID_TOOL_COMMENT_ROW = CommandId(32800);     // insert a comment row

// Buttons of the operand strip: each toggles the element comment table on its kind. 32874 is created
// with the others but never shown; it opens the N table like 32883, the one the strip shows.
constexpr int ID_SHOW_LIST_M = CommandId(32873);
constexpr int ID_SHOW_LIST_N_SPARE = CommandId(32874);
constexpr int ID_SHOW_LIST_N = CommandId(32883);
constexpr int ID_SHOW_LIST_T = CommandId(32875);
constexpr int ID_SHOW_LIST_C = CommandId(32876);
constexpr int ID_SHOW_LIST_R = CommandId(32877);
constexpr int ID_SHOW_LIST_G = CommandId(32878);
constexpr int ID_SHOW_LIST_H = CommandId(32879);

// Device link.
constexpr int ID_CONNECT = CommandId(32801);              // open the port and find the relay
constexpr int ID_WRITE_PROGRAM = CommandId(32787);        // write the program into the relay
constexpr int ID_READ_PROGRAM = CommandId(32785);         // read the relay's program into the editor
constexpr int ID_COMPARE_WITH_DEVICE = CommandId(32871);  // list the differences to the relay's program
constexpr int ID_RUN = CommandId(32779);                  // offline: simulate; online: start monitoring
constexpr int ID_STOP_DEVICE = CommandId(32781);          // end simulation or monitoring and stop the relay
constexpr int ID_MONITOR = CommandId(32775);              // monitoring on or off
constexpr int ID_END_MONITOR = CommandId(32783);          // leave monitoring, the relay keeps running
constexpr int ID_RTC_SETTING = CommandId(32814);          // the relay's clock and summer-time rule
constexpr int ID_DEVICE_PASSWORD = CommandId(32816);      // set or change the relay's password
constexpr int ID_LCD_LANGUAGE = CommandId(32817);         // language of the relay's display
constexpr int ID_SET_STATION_NO = CommandId(32818);       // system settings and station number

// Simulation and its floating panels.
constexpr int ID_SIMULATION = CommandId(32777);              // simulation on or off
constexpr int ID_PAUSE_SIMULATION = CommandId(32861);        // pause or resume the simulated scan
constexpr int ID_STOP_SIMULATION = CommandId(32863);         // end the simulation
constexpr int ID_SIM_EVENT_RULES = CommandId(32859);         // input-event rules
constexpr int ID_IO_PANEL = CommandId(32805);                // I/O status and force panel
constexpr int ID_STATUS_PANEL = CommandId(32806);            // input switches of the link network
constexpr int ID_ANALOG_INPUT_PANEL = CommandId(32807);      // analog inputs A01..A04
constexpr int ID_ANALOG_INPUT_PANEL_EXT = CommandId(32808);  // analog inputs A05..A08
constexpr int ID_VALUE_PANEL = CommandId(32809);             // the two pulse-rate values of the fast inputs
constexpr int ID_ANALOG_VALUE_PANEL = CommandId(32881);      // the AT values AT01..AT04

// One row per command that a menu or a tool bar shows: its tool tip (and menu help) string, and its
// picture in the resource library, 0 for a command that appears in menus only. Both carry the
// command's resource number.
struct CommandRes {
    int nCommand;
    unsigned nTipString;
    unsigned nPicture;
};

constexpr CommandRes CommandWithPicture(int nCommand) {
    return {nCommand, ResNumber(nCommand), ResNumber(nCommand)};
}
constexpr CommandRes CommandInMenuOnly(int nCommand) {
    return {nCommand, ResNumber(nCommand), 0};
}

inline constexpr CommandRes COMMAND_TABLE[] = {
    // File
    CommandWithPicture(ID_FILE_NEW),
    CommandWithPicture(ID_FILE_OPEN),
    CommandWithPicture(ID_FILE_SAVE),
    CommandInMenuOnly(ID_FILE_SAVE_AS),
    CommandInMenuOnly(ID_NEW_CONNECT),
    CommandWithPicture(ID_FILE_PRINT),
    CommandWithPicture(ID_FILE_PRINT_PREVIEW),
    CommandInMenuOnly(ID_FILE_PRINT_DIRECT),
    CommandInMenuOnly(ID_PRINT_TITLE),
    CommandInMenuOnly(ID_FILE_PRINT_SETUP),
    CommandInMenuOnly(ID_FILE_MRU_FILE1),
    CommandInMenuOnly(ID_APP_EXIT),
    // Edit
    CommandWithPicture(ID_EDIT_UNDO),
    CommandWithPicture(ID_EDIT_REDO),
    CommandWithPicture(ID_CUT_LINES),
    CommandWithPicture(ID_COPY_LINES),
    CommandWithPicture(ID_PASTE_LINES),
    CommandInMenuOnly(ID_MARK_START),
    CommandInMenuOnly(ID_MARK_END),
    CommandWithPicture(ID_EDIT_FIND),
    CommandInMenuOnly(ID_EDIT_REPLACE),
    CommandInMenuOnly(ID_TRIM_PROGRAM),
    // View
    CommandWithPicture(ID_LADDER_MODE),
    CommandWithPicture(ID_PANEL_MODE),
    CommandInMenuOnly(ID_SHOW_USAGE_STRIP),
    CommandInMenuOnly(ID_SHOW_EXTRA),
    CommandInMenuOnly(ID_SHOW_CELL_COUNT),
    CommandInMenuOnly(ID_TOGGLE_CONTROL_BARS),
    // Program
    CommandInMenuOnly(ID_SELECT_MODEL),
    CommandInMenuOnly(ID_SHOW_ELEM_TABLE),
    CommandInMenuOnly(ID_TEXT_SCREENS),
    CommandInMenuOnly(ID_DATA_REG_TABLE),
    CommandInMenuOnly(ID_ANALOG_GAIN_SETTING),
    CommandInMenuOnly(ID_ANALOG_OUTPUT_SETTING),
    // Online
    CommandWithPicture(ID_CONNECT),
    CommandWithPicture(ID_WRITE_PROGRAM),
    CommandWithPicture(ID_READ_PROGRAM),
    CommandWithPicture(ID_COMPARE_WITH_DEVICE),
    CommandWithPicture(ID_RUN),
    CommandWithPicture(ID_STOP_DEVICE),
    CommandWithPicture(ID_MONITOR),
    CommandInMenuOnly(ID_END_MONITOR),
    CommandInMenuOnly(ID_RTC_SETTING),
    CommandInMenuOnly(ID_DEVICE_PASSWORD),
    CommandInMenuOnly(ID_LCD_LANGUAGE),
    CommandInMenuOnly(ID_SET_STATION_NO),
    // Simulation
    CommandWithPicture(ID_SIMULATION),
    CommandWithPicture(ID_PAUSE_SIMULATION),
    CommandInMenuOnly(ID_STOP_SIMULATION),
    CommandInMenuOnly(ID_SIM_EVENT_RULES),
    CommandInMenuOnly(ID_IO_PANEL),
    CommandInMenuOnly(ID_STATUS_PANEL),
    CommandInMenuOnly(ID_ANALOG_INPUT_PANEL),
    CommandInMenuOnly(ID_ANALOG_INPUT_PANEL_EXT),
    CommandInMenuOnly(ID_VALUE_PANEL),
    CommandInMenuOnly(ID_ANALOG_VALUE_PANEL),
    // Help
    CommandWithPicture(ID_HELP_TOPIC),
    CommandInMenuOnly(ID_HELP_FILE),
    CommandInMenuOnly(ID_APP_ABOUT),
    // Drawing palette (bottom tool bars)
    CommandWithPicture(ID_TOOL_INPUT),
    CommandWithPicture(ID_TOOL_EXP_INPUT),
    CommandWithPicture(ID_TOOL_Z_INPUT),
    CommandWithPicture(ID_TOOL_EDGE),
    CommandWithPicture(ID_TOOL_LINE),
    CommandWithPicture(ID_TOOL_V_LINK),
    CommandWithPicture(ID_TOOL_DELETE),
    CommandWithPicture(ID_TOOL_INSERT_LINE),
    CommandWithPicture(ID_TOOL_COMMENT_ROW),
    CommandWithPicture(ID_TOOL_OUTPUT),
    CommandWithPicture(ID_TOOL_EXP_OUTPUT),
    CommandWithPicture(ID_TOOL_MARKER),
    CommandWithPicture(ID_TOOL_N_MARKER),
    CommandWithPicture(ID_TOOL_TIMER),
    CommandWithPicture(ID_TOOL_COUNTER),
    CommandWithPicture(ID_TOOL_RTC),
    CommandWithPicture(ID_TOOL_ANALOG_COMPARE),
    CommandWithPicture(ID_TOOL_TEXT_SCREEN),
    CommandWithPicture(ID_TOOL_PWM),
    CommandWithPicture(ID_TOOL_LINK),
    CommandWithPicture(ID_TOOL_SHIFT),
    CommandWithPicture(ID_TOOL_AS),
    CommandWithPicture(ID_TOOL_MD),
    CommandWithPicture(ID_TOOL_PI),
    CommandWithPicture(ID_TOOL_MX),
    CommandWithPicture(ID_TOOL_AR),
    CommandWithPicture(ID_TOOL_DR),
    CommandWithPicture(ID_TOOL_MU),
};

// Menus and tool bars assert on ids outside 1..32767.
constexpr bool CommandIdsFitMenus() {
    for (const CommandRes& cmd : COMMAND_TABLE)
        if (cmd.nCommand <= 0 || cmd.nCommand >= 0x8000)
            return false;
    return true;
}
static_assert(CommandIdsFitMenus());

// The row of a command, or nullptr for a command that no menu or bar shows.
constexpr const CommandRes* FindCommandRes(int nCommand) {
    for (const CommandRes& cmd : COMMAND_TABLE)
        if (cmd.nCommand == nCommand)
            return &cmd;
    return nullptr;
}

}  // namespace res
