// Ladder editor: the drawing palette's commands, the tool each chooses, and when a tool is offered.
#pragma once

#include "model/element_kinds.h"
#include "res/command_ids.h"

struct PaletteTool {
    int nCommand;
    int nTool;  // the ElementKind it chooses
};

inline constexpr PaletteTool PALETTE_TOOLS[] = {
    {res::ID_TOOL_INPUT, ekInput},
    {res::ID_TOOL_EXP_INPUT, ekExpInput},
    {res::ID_TOOL_Z_INPUT, ekZInput},
    {res::ID_TOOL_EDGE, ekEdge},
    {res::ID_TOOL_OUTPUT, ekOutput},
    {res::ID_TOOL_EXP_OUTPUT, ekExpOutput},
    {res::ID_TOOL_MARKER, ekMarker},
    {res::ID_TOOL_TIMER, ekTimer},
    {res::ID_TOOL_COUNTER, ekCounter},
    {res::ID_TOOL_RTC, ekRtc},
    {res::ID_TOOL_ANALOG_COMPARE, ekAnalogCompare},
    {res::ID_TOOL_TEXT_SCREEN, ekTextScreen},
    {res::ID_TOOL_PWM, ekPwm},
    {res::ID_TOOL_LINK, ekLink},
    {res::ID_TOOL_LINE, ekLine},
    {res::ID_TOOL_V_LINK, ekVLink},
    {res::ID_TOOL_DELETE, ekDelete},
    {res::ID_TOOL_INSERT_LINE, ekInsertLine},
    {res::ID_TOOL_COMMENT_ROW, ekCommentRow},
    {res::ID_TOOL_AS, ekAS},
    {res::ID_TOOL_MD, ekMD},
    {res::ID_TOOL_PI, ekPI},
    {res::ID_TOOL_MX, ekMX},
    {res::ID_TOOL_AR, ekAR},
    {res::ID_TOOL_N_MARKER, ekNMarker},
    {res::ID_TOOL_DR, ekDR},
    {res::ID_TOOL_SHIFT, ekShift},
    {res::ID_TOOL_MU, ekMU},
};

constexpr const PaletteTool* FindPaletteTool(int nCommand) {
    for (const PaletteTool& tool : PALETTE_TOOLS)
        if (tool.nCommand == nCommand)
            return &tool;
    return nullptr;
}

// A tool is offered while the program is neither monitored nor simulated, when the program's model has
// its block kind and its series has the kind at all.
constexpr bool PaletteToolAvailable(int nTool, int nModelCode, bool bLimit200, bool bRunning) {
    return !bRunning && ProgramMayHoldKind(nTool, nModelCode, bLimit200);
}
