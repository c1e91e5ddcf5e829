// Resource ids: the four tool bars of the main frame and the buttons each carries, in order.
// The top bar holds the program-wide commands, the three bottom bars the drawing palette.
#pragma once

#include <span>

#include "command_ids.h"

namespace res {

// The top bar shares its id with the main frame's menu and icon; the bottom bars dock left to right
// in the order 130, 154, 156.
constexpr unsigned IDR_TOOLBAR_MAIN = 128;
constexpr unsigned IDR_TOOLBAR_DRAW = 130;    // contacts, wires and row tools
constexpr unsigned IDR_TOOLBAR_COILS = 154;   // coils and the basic function blocks
constexpr unsigned IDR_TOOLBAR_BLOCKS = 156;  // the blocks of 300-line programs only

// How a button shows its command's state. Check buttons follow a toggle (monitoring, simulation);
// consecutive radio buttons form one group of which the view's update handlers check exactly one.
enum class ToolKind { Normal, Check, Radio };

struct ToolButton {
    int nCommand;
    unsigned nPicture;  // 16-pixel picture; the 32-pixel one is its "@32" variant
    bool bSeparatorBefore;
    ToolKind kind;
};

// A button shows its command's picture from the command table. A command without a row there, or one
// whose row has no picture, is refused when the tables are compiled (the throw cannot be evaluated).
// The search compares ids only (no pointer test), so it stays a constant expression under sanitizers.
constexpr ToolButton Tool(int nCommand, bool bSeparatorBefore = false, ToolKind kind = ToolKind::Normal) {
    for (const CommandRes& cmd : COMMAND_TABLE)
        if (cmd.nCommand == nCommand && cmd.nPicture)
            return {nCommand, cmd.nPicture, bSeparatorBefore, kind};
    throw "a tool bar button needs a command with a picture";
}

constexpr bool TOOL_SEP = true;  // a separator goes before this button

inline constexpr ToolButton TOOLBAR_MAIN_BUTTONS[] = {
    Tool(ID_FILE_NEW),
    Tool(ID_FILE_OPEN),
    Tool(ID_FILE_SAVE),
    Tool(ID_FILE_PRINT, TOOL_SEP),
    Tool(ID_FILE_PRINT_PREVIEW),
    Tool(ID_EDIT_UNDO, TOOL_SEP),
    Tool(ID_EDIT_REDO),
    Tool(ID_CUT_LINES, TOOL_SEP),
    Tool(ID_COPY_LINES),
    Tool(ID_PASTE_LINES),
    Tool(ID_EDIT_FIND),
    Tool(ID_CONNECT, TOOL_SEP),
    Tool(ID_WRITE_PROGRAM),
    Tool(ID_READ_PROGRAM),
    Tool(ID_COMPARE_WITH_DEVICE),
    // Run is checked while the program runs (simulated or monitored), stop while it does not. They are
    // check buttons, not a radio pair, which always shows one pressed: with no program neither is.
    Tool(ID_RUN, TOOL_SEP, ToolKind::Check),
    Tool(ID_STOP_DEVICE, false, ToolKind::Check),
    Tool(ID_MONITOR, false, ToolKind::Check),
    Tool(ID_SIMULATION, TOOL_SEP, ToolKind::Check),
    Tool(ID_PAUSE_SIMULATION, false, ToolKind::Check),
    Tool(ID_LADDER_MODE, TOOL_SEP, ToolKind::Radio),
    Tool(ID_PANEL_MODE, false, ToolKind::Radio),
    Tool(ID_HELP_TOPIC, TOOL_SEP),
};

// The palette's buttons are plain buttons: a tool lasts only until Escape, a right click or the end of
// a key action, which a pressed-in button could not follow.
inline constexpr ToolButton TOOLBAR_DRAW_BUTTONS[] = {
    Tool(ID_TOOL_INPUT),
    Tool(ID_TOOL_EXP_INPUT),
    Tool(ID_TOOL_Z_INPUT),
    Tool(ID_TOOL_EDGE),
    Tool(ID_TOOL_LINE, TOOL_SEP),
    Tool(ID_TOOL_V_LINK),
    Tool(ID_TOOL_DELETE, TOOL_SEP),
    Tool(ID_TOOL_INSERT_LINE),
    Tool(ID_TOOL_COMMENT_ROW),
};

inline constexpr ToolButton TOOLBAR_COILS_BUTTONS[] = {
    Tool(ID_TOOL_OUTPUT),
    Tool(ID_TOOL_EXP_OUTPUT),
    Tool(ID_TOOL_MARKER),
    Tool(ID_TOOL_N_MARKER),
    Tool(ID_TOOL_TIMER, TOOL_SEP),
    Tool(ID_TOOL_COUNTER),
    Tool(ID_TOOL_RTC),
    Tool(ID_TOOL_ANALOG_COMPARE),
    Tool(ID_TOOL_TEXT_SCREEN, TOOL_SEP),
    Tool(ID_TOOL_PWM),
    Tool(ID_TOOL_LINK),
};

inline constexpr ToolButton TOOLBAR_BLOCKS_BUTTONS[] = {
    Tool(ID_TOOL_AS), Tool(ID_TOOL_MD), Tool(ID_TOOL_PI),    Tool(ID_TOOL_MX),
    Tool(ID_TOOL_AR), Tool(ID_TOOL_DR), Tool(ID_TOOL_SHIFT), Tool(ID_TOOL_MU),
};

struct ToolBarRes {
    unsigned nId;
    std::span<const ToolButton> buttons;
};

inline constexpr ToolBarRes TOOLBARS[] = {
    {IDR_TOOLBAR_MAIN, TOOLBAR_MAIN_BUTTONS},
    {IDR_TOOLBAR_DRAW, TOOLBAR_DRAW_BUTTONS},
    {IDR_TOOLBAR_COILS, TOOLBAR_COILS_BUTTONS},
    {IDR_TOOLBAR_BLOCKS, TOOLBAR_BLOCKS_BUTTONS},
};

// The buttons of a bar by resource id; empty for an id that names no bar.
constexpr std::span<const ToolButton> FindToolBar(unsigned nId) {
    for (const ToolBarRes& bar : TOOLBARS)
        if (bar.nId == nId)
            return bar.buttons;
    return {};
}

}  // namespace res
