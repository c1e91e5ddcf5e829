// Fuzz targets: the panel-script target's steps, each a line of the panel runner's script, shared by
// the target and its seed writer. A step is one byte, its operation in the low four bits and a count
// n (0..15) in the high four, and the operation's argument bytes after it:
//   0..7  key ESC, OK, UP, DOWN, LEFT, RIGHT, SEL, DEL, pressed n + 1 times
//   8     hold               the long-press mode toggled
//   9     run, or stop while the simulation runs
//   10    scan, n + 1 times while the simulation runs (nothing while it is stopped)
//   11    ms 100 * (n + 1)
//   12    set; one byte, modulo 36: I01..I0C, X01..X0C, Z01..Z04 to n's lowest bit, or A01..A08 to
//         n * 0.66 V
//   13    show
//   14    click; two bytes: x / 4 and y * 5 / 12 of a point of the 1024-pixel screen's panel
//   15    clock 2026-03-DDTHH:MM:00; one byte b: DD 1 + b / 24 (1..11), HH b % 24, MM 59 * n / 15
// Every step but run, stop, scan and show is one the runner always takes: those four may be refused
// (a program whose references nest too deep, a glyph without a picture).
#pragma once

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "input_script.h"

constexpr int PANEL_LINES_LAST = 200;        // the script lines one input plays
constexpr int PANEL_MS_TOTAL_LAST = 60'000;  // the time one input steps; later ms steps are left out
constexpr int PANEL_MS_UNIT = 100;
constexpr int PANEL_CLICK_X_UNIT = 4;
constexpr int PANEL_CLICK_Y_UNITS = 12, PANEL_CLICK_Y_PER = 5;  // y = byte * 12 / 5: 0..612
constexpr double PANEL_VOLTS_UNIT = 0.66;

enum class PanelOp : uint8_t {
    Esc,
    Ok,
    Up,
    Down,
    Left,
    Right,
    Sel,
    Del,
    Hold,
    RunStop,
    Scan,
    Ms,
    Set,
    Show,
    Click,
    Clock
};

constexpr const char* PANEL_KEY_WORDS[] = {"ESC", "OK", "UP", "DOWN", "LEFT", "RIGHT", "SEL", "DEL"};

// The elements a set step names, a family and its count each, in the order of the step's byte.
struct PanelSetFamily {
    char cLetter;
    int nCount;
};
constexpr PanelSetFamily PANEL_SET_FAMILIES[] = {{'I', 12}, {'X', 12}, {'Z', 4}, {'A', 8}};
constexpr int PANEL_SET_NAMES = 36;

// One step's line and how often it runs; a step that runs no line has a count of 0.
struct PanelStep {
    std::string strLine;
    int nTimes = 1;
    int nMs = 0;              // the time an ms step moves on
    bool bMayRefuse = false;  // the runner may refuse the line with no fault of its own
};

inline std::string PanelSetLine(uint8_t byName, int n) {
    int nIndex = byName % PANEL_SET_NAMES;
    for (const PanelSetFamily& family : PANEL_SET_FAMILIES) {
        if (nIndex >= family.nCount) {
            nIndex -= family.nCount;
            continue;
        }
        char szName[4];
        std::snprintf(szName, sizeof szName, "%c%02X", family.cLetter, nIndex + 1);
        if (family.cLetter != 'A')
            return std::string("set ") + szName + " " + std::to_string(n & 1);
        char szVolts[8];
        std::snprintf(szVolts, sizeof szVolts, "%.2f", n * PANEL_VOLTS_UNIT);
        return std::string("set ") + szName + " " + szVolts;
    }
    return {};  // not reached: the families hold PANEL_SET_NAMES names
}

inline std::string PanelClockLine(uint8_t byTime, int n) {
    char szLine[40];
    std::snprintf(szLine, sizeof szLine, "clock 2026-03-%02dT%02d:%02d:00", 1 + byTime / 24, byTime % 24,
                  59 * n / 15);
    return szLine;
}

// The next step of the input, as the simulation's run state makes it; nothing at the input's end.
inline std::optional<PanelStep> ReadPanelStep(CInputScript& script, bool bRunning) {
    if (script.AtEnd())
        return std::nullopt;
    const uint8_t byOp = script.Take();
    const PanelOp op = PanelOp(byOp & 0x0F);
    const int n = byOp >> 4;
    PanelStep step;
    if (op <= PanelOp::Del) {
        step.strLine = std::string("key ") + PANEL_KEY_WORDS[int(op)];
        step.nTimes = n + 1;
        return step;
    }
    switch (op) {
        case PanelOp::Hold:
            step.strLine = "hold";
            break;
        case PanelOp::RunStop:
            step.strLine = bRunning ? "stop" : "run";
            step.bMayRefuse = true;
            break;
        case PanelOp::Scan:
            step.strLine = "scan";
            step.nTimes = bRunning ? n + 1 : 0;
            step.bMayRefuse = true;
            break;
        case PanelOp::Ms:
            step.nMs = PANEL_MS_UNIT * (n + 1);
            step.strLine = "ms " + std::to_string(step.nMs);
            break;
        case PanelOp::Set:
            step.strLine = PanelSetLine(script.Take(), n);
            break;
        case PanelOp::Show:
            step.strLine = "show";
            step.bMayRefuse = true;
            break;
        case PanelOp::Click: {
            const int x = PANEL_CLICK_X_UNIT * script.Take();
            const int y = script.Take() * PANEL_CLICK_Y_UNITS / PANEL_CLICK_Y_PER;
            step.strLine = "click " + std::to_string(x) + " " + std::to_string(y);
            break;
        }
        default:
            step.strLine = PanelClockLine(script.Take(), n);
            break;
    }
    return step;
}

// The step bytes of an operation with its count and arguments, for the seed writer.
inline void AppendPanelStep(std::vector<uint8_t>& bytes, PanelOp op, int n = 0,
                            std::initializer_list<uint8_t> args = {}) {
    bytes.push_back(uint8_t(int(op) | (n << 4)));
    bytes.insert(bytes.end(), args.begin(), args.end());
}
