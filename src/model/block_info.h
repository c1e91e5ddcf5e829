// Ladder editor: what the information box beside a block coil says: its frame and block symbol, the
// block's name, mode and parameters while the program is edited, and its live values while the relay
// is monitored or simulated. Window-free, so the screen and the printed page draw the same boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/program_store.h"
#include "model/run_state.h"

// The clock a clock-switch box shows as "now": the device's while one is connected, else the
// computer's. The year has two digits.
struct InfoClock {
    int nYear = 0;
    int nMonth = 1;
    int nDay = 1;
    int nHour = 0;
    int nMinute = 0;
};

// Everything a box reads besides the program.
struct BlockInfoContext {
    bool bLive = false;                     // monitoring or simulating: the run state's values are shown
    const RunState* pRunState = nullptr;    // needed while live
    const ElemState* pElemState = nullptr;  // needed while live
    int nStationNo = 1;                     // the document's station number, for the link words
    InfoClock now;
    std::array<std::string, 7> weekdays;  // the weekday names, Sunday first
};

// A line of the box, relative to the box origin (x0, 62 r): horizontal or vertical, drawn from the
// first point up to, not including, the second; 1 pixel wide (frames and leads) or 2 (symbols, stubs).
struct InfoStroke {
    int x1, y1, x2, y2;
    int nWidth;
};

// A text of the box with its top-left corner relative to the box origin, in UTF-8. Live values are
// drawn in magenta, everything else in black.
struct InfoText {
    int x, y;
    std::string strText;
    bool bMagenta;
};

struct BlockInfoBox {
    std::vector<InfoStroke> strokes;
    std::vector<InfoText> texts;
    void Clear() {
        strokes.clear();
        texts.clear();
    }
};

// The box origin of display row nRow is (x0, BLOCK_INFO_ROW_PITCH * nRow); the row itself spans
// y = 20 .. 82 from there.
constexpr int BLOCK_INFO_ROW_PITCH = 62;
// The x range of the boxes, relative to x0: the lead starts at the right rail, the second box of a
// paired block ends at 649.
constexpr int BLOCK_INFO_LEFT = 414;
constexpr int BLOCK_INFO_RIGHT = 650;

// The display rows that get a box, in order: each row of 0..799 whose hover or pin mark is 1, unless
// it is a comment row (skipped; the rows after it still get theirs) or shows no program line of the
// store's 300.
std::vector<int> BlockInfoRows(const ProgramImage& program, const int* pHoverMark, const int* pPinMark);

// The box of display row nRow into box (cleared first). False, box empty, when the row gets none: a
// comment row, a row past the 300 lines, a coil that is blank, 0, Q, Y, M or N. A coil letter of no
// block kind, or a block number that names no record of its table, gets the frame, symbol and name
// without parameters; the same holds for the second box of a paired timer whose partner has no record.
bool BuildBlockInfo(const ProgramImage& program, int nRow, const BlockInfoContext& context,
                    BlockInfoBox& box);

// A timer's live value as boxes and the timer page show it: four digits ("%.4d"), and for time base
// 1 or 2 a point before the last two or the last one (1234 reads 12.34 in hundredths).
std::string TimerValueText(int nValue, int nTimeBase);
