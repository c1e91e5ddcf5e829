// Build-time tool: the mode pictures of the block pages, one timing diagram per block mode.
// Lines are whole pixels, one pixel wide, with the 5 x 7 font for the labels: nothing is blended, so
// the pictures hold only black and white and sit cleanly on a page that lets the white through.
#include "mode_pictures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "../../src/res/bitmap_ids.h"

namespace {

constexpr PicColour INK{0, 0, 0};

constexpr int PIC_W = res::MODE_PICTURE_WIDTH;
constexpr int PIC_H = res::MODE_PICTURE_HEIGHT;
constexpr int LABEL_X = 3;    // row labels stand in a column on the left
constexpr int WAVE_X0 = 36;   // where the signals start and end
constexpr int WAVE_X1 = 288;  // the names of levels stand after it
constexpr int HIGH = 10;      // height of a signal's on level above its off level

// ---- primitives -------------------------------------------------------------------------------

void HLine(CPicCanvas& c, int x0, int x1, int y) {
    if (x1 < x0)
        std::swap(x0, x1);
    c.FillRect(x0, y, x1 - x0 + 1, 1, INK);
}

void VLine(CPicCanvas& c, int x, int y0, int y1) {
    if (y1 < y0)
        std::swap(y0, y1);
    c.FillRect(x, y0, 1, y1 - y0 + 1, INK);
}

// A guide from an edge to the mark that measures it: every second pixel.
void DottedV(CPicCanvas& c, int x, int y0, int y1) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); y += 2)
        c.FillRect(x, y, 1, 1, INK);
}

// A level to compare with: two pixels on, two off.
void DashedH(CPicCanvas& c, int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x)
        if ((x - x0) % 4 < 2)
            c.FillRect(x, y, 1, 1, INK);
}

void Text(CPicCanvas& c, int x, int y, std::string_view str) {
    c.Text(x, y, str, INK);
}

// The name of a signal, beside its row whose off level is yLow.
void RowLabel(CPicCanvas& c, int yLow, std::string_view str) {
    Text(c, LABEL_X, yLow - HIGH / 2 - CPicCanvas::FONT_HEIGHT / 2, str);
}

// An on/off signal whose off level is the line yLow: off (or on) from the left end, changing at each
// of the edges, to the right end.
void Signal(CPicCanvas& c, int yLow, const std::vector<int>& edges, bool bStartOn = false) {
    int x = WAVE_X0;
    bool bOn = bStartOn;
    for (const int nEdge : edges) {
        HLine(c, x, nEdge, bOn ? yLow - HIGH : yLow);
        VLine(c, nEdge, yLow - HIGH, yLow);
        x = nEdge;
        bOn = !bOn;
    }
    HLine(c, x, WAVE_X1, bOn ? yLow - HIGH : yLow);
}

// Short pulses of nWidth pixels starting at each x.
void Pulses(CPicCanvas& c, int yLow, std::initializer_list<int> starts, int nWidth) {
    int x = WAVE_X0;
    for (const int nStart : starts) {
        HLine(c, x, nStart, yLow);
        VLine(c, nStart, yLow - HIGH, yLow);
        HLine(c, nStart, nStart + nWidth, yLow - HIGH);
        VLine(c, nStart + nWidth, yLow - HIGH, yLow);
        x = nStart + nWidth;
    }
    HLine(c, x, WAVE_X1, yLow);
}

// A measured stretch from x0 to x1 on the line y: arrowheads against both ends and its name in a gap
// in the middle, or after the right end when the stretch is too short to hold it.
void Span(CPicCanvas& c, int x0, int x1, int y, std::string_view str) {
    const int nText = CPicCanvas::TextWidth(str);
    const int yText = y - CPicCanvas::FONT_HEIGHT / 2;
    if (x1 - x0 >= nText + 12) {
        const int xText = (x0 + x1 + 1 - nText) / 2;
        HLine(c, x0, xText - 3, y);
        HLine(c, xText + nText + 2, x1, y);
        Text(c, xText, yText, str);
    } else {
        HLine(c, x0, x1, y);
        Text(c, x1 + 4, yText, str);
    }
    for (int k = 1; k <= 2; ++k) {
        VLine(c, x0 + k, y - k, y + k);
        VLine(c, x1 - k, y - k, y + k);
    }
}

// A count as steps of nStep pixels above the line yBase: 0 at the left end, then each change sets
// the count from its x on.
void Count(CPicCanvas& c, int yBase, int nStep, std::initializer_list<std::pair<int, int>> changes) {
    int x = WAVE_X0, nValue = 0;
    for (const auto& [xChange, nNew] : changes) {
        HLine(c, x, xChange, yBase - nValue * nStep);
        VLine(c, xChange, yBase - nValue * nStep, yBase - nNew * nStep);
        x = xChange;
        nValue = nNew;
    }
    HLine(c, x, WAVE_X1, yBase - nValue * nStep);
}

// A level to compare with, dashed across, its name after the right end.
void Level(CPicCanvas& c, int y, std::string_view str) {
    DashedH(c, WAVE_X0, WAVE_X1, y);
    Text(c, WAVE_X1 + 3, y - CPicCanvas::FONT_HEIGHT / 2, str);
}

// ---- timers: the coil on top, the reset input (where the mode has one), the output below --------

constexpr int TM_IN = 22, TM_RST = 50, TM_OUT = 78;  // off levels of the three rows
constexpr int TM_SPAN = 99;                          // the line of the preset marks

// Timers without a reset input show two rows, further apart.
constexpr int TM2_IN = 32;

void TimerRows(CPicCanvas& c, bool bReset) {
    RowLabel(c, bReset ? TM_IN : TM2_IN, "IN");
    if (bReset)
        RowLabel(c, TM_RST, "RST");
    RowLabel(c, TM_OUT, "OUT");
}

// A preset mark under the output between two edges, with guides down from the row whose off level
// is yFrom.
void TimeMark(CPicCanvas& c, int x0, int x1, int yFrom, std::string_view str) {
    DottedV(c, x0, yFrom + 2, TM_SPAN + 2);
    DottedV(c, x1, yFrom + 2, TM_SPAN + 2);
    Span(c, x0, x1, TM_SPAN, str);
}

// Mode 0 of timers and counters, and of clock switches: the output follows the coil. With no mark
// below, the two rows stand in the middle.
void DrawFollowsCoil(CPicCanvas& c) {
    constexpr int IN = 42, OUT = 86;
    RowLabel(c, IN, "IN");
    RowLabel(c, OUT, "OUT");
    const std::vector<int> edges = {64, 124, 176, 250};
    for (const int x : edges)
        DottedV(c, x, IN + 2, OUT - HIGH - 2);
    Signal(c, IN, edges);
    Signal(c, OUT, edges);
}

// On delay: the output comes on T after the coil, and goes with it; a shorter pulse gives nothing.
void DrawOnDelay(CPicCanvas& c) {
    TimerRows(c, false);
    Signal(c, TM2_IN, {52, 150, 178, 210, 226});
    Signal(c, TM_OUT, {108, 150, 282});
    TimeMark(c, 52, 108, TM2_IN, "T");
    TimeMark(c, 178, 210, TM2_IN, "t");
    TimeMark(c, 226, 282, TM2_IN, "T");
}

// Accumulating on delay: the times the coil is on add up to T, then the output holds until reset.
void DrawAccumulating(CPicCanvas& c) {
    TimerRows(c, true);
    Signal(c, TM_IN, {52, 92, 130, 212});
    Signal(c, TM_RST, {246, 258});
    Signal(c, TM_OUT, {170, 246});
    TimeMark(c, 52, 92, TM_IN, "t1");
    TimeMark(c, 130, 170, TM_IN, "t2");
    Text(c, 176, TM_OUT - HIGH - 11, "t1+t2=T");
}

// Off delay: the output comes on with the coil and goes T after it; a reset ends it at once.
void DrawOffDelay(CPicCanvas& c) {
    TimerRows(c, true);
    Signal(c, TM_IN, {52, 110, 198, 226});
    Signal(c, TM_RST, {250, 262});
    Signal(c, TM_OUT, {52, 170, 198, 250});
    TimeMark(c, 110, 170, TM_IN, "T");
}

// One pulse of T when the coil goes off; the coil coming on again, or a reset, ends it.
void DrawPulseAfterOff(CPicCanvas& c) {
    TimerRows(c, true);
    Signal(c, TM_IN, {52, 100, 190, 214});
    Signal(c, TM_RST, {250, 262});
    Signal(c, TM_OUT, {100, 160, 214, 250});
    TimeMark(c, 100, 160, TM_IN, "T");
}

// Flasher while the coil is on: on for T, off for T, from the coil's start to its end.
void DrawFlasher(CPicCanvas& c) {
    TimerRows(c, false);
    Signal(c, TM2_IN, {52, 262});
    Signal(c, TM_OUT, {52, 82, 112, 142, 172, 202, 232, 262});
    TimeMark(c, 52, 82, TM_OUT, "T");
    TimeMark(c, 82, 112, TM_OUT, "T");
}

// Flasher until reset: a pulse on the coil starts it, and it runs on until the reset input.
void DrawFlasherToReset(CPicCanvas& c) {
    TimerRows(c, true);
    Signal(c, TM_IN, {52, 74, 220, 236});
    Signal(c, TM_RST, {188, 200});
    Signal(c, TM_OUT, {52, 82, 112, 142, 172, 188, 220, 250, 280});
    TimeMark(c, 52, 82, TM_OUT, "T");
    TimeMark(c, 82, 112, TM_OUT, "T");
}

// The paired timer: while the coil is on, the output is on for the first timer's T1, then off for
// the second timer's T2, over and over.
void DrawPulsePair(CPicCanvas& c) {
    TimerRows(c, false);
    Signal(c, TM2_IN, {52, 272});
    Signal(c, TM_OUT, {52, 102, 132, 182, 212, 262});
    TimeMark(c, 52, 102, TM_OUT, "T1");
    TimeMark(c, 102, 132, TM_OUT, "T2");
}

// ---- counters: the pulses, the direction and reset inputs, the count and the output -------------

constexpr int CT_IN = 14, CT_DIR = 34, CT_RST = 54, CT_CNT = 86, CT_OUT = 110;
constexpr int CT_STEP = 5;    // pixels per count
constexpr int CT_PULSE = 6;   // width of a counted pulse
constexpr int CT_PRESET = 3;  // the preset the pictures count to

void CounterRows(CPicCanvas& c, std::string_view strIn, bool bDir, bool bReset) {
    RowLabel(c, CT_IN, strIn);
    if (bDir)
        RowLabel(c, CT_DIR, "DIR");
    if (bReset)
        RowLabel(c, CT_RST, "RST");
    Text(c, LABEL_X, CT_CNT - 2 * CT_STEP - CPicCanvas::FONT_HEIGHT / 2, "CNT");
    RowLabel(c, CT_OUT, "OUT");
}

// Modes 1 and 3: the count stops at the preset P with the output on; counting down, the output comes
// on at 0. A reset sets the count to 0, or to P while counting down.
void DrawCountToPreset(CPicCanvas& c) {
    CounterRows(c, "IN", true, true);
    Pulses(c, CT_IN, {46, 70, 94, 118, 162, 186, 210}, CT_PULSE);
    Signal(c, CT_DIR, {140});
    Signal(c, CT_RST, {238, 250});
    Level(c, CT_CNT - CT_PRESET * CT_STEP, "P");
    Count(c, CT_CNT, CT_STEP, {{46, 1}, {70, 2}, {94, 3}, {162, 2}, {186, 1}, {210, 0}, {238, 3}});
    Signal(c, CT_OUT, {94, 140, 210, 238});
}

// Modes 2 and 4: the output comes on at the preset P and the count goes on past it, until a reset.
void DrawCountPastPreset(CPicCanvas& c) {
    CounterRows(c, "IN", true, true);
    Pulses(c, CT_IN, {46, 70, 94, 118, 142, 204, 228}, CT_PULSE);
    Signal(c, CT_DIR, {});
    Signal(c, CT_RST, {172, 184});
    Level(c, CT_CNT - CT_PRESET * CT_STEP, "P");
    Count(c, CT_CNT, CT_STEP, {{46, 1}, {70, 2}, {94, 3}, {118, 4}, {142, 5}, {172, 0}, {204, 1}, {228, 2}});
    Signal(c, CT_OUT, {94, 172});
}

// Modes 5 and 6: the count goes up or down by the direction input, and the output is on while the
// count is at least P.
void DrawCountCompare(CPicCanvas& c) {
    CounterRows(c, "IN", true, true);
    Pulses(c, CT_IN, {46, 70, 94, 118, 162, 186, 210}, CT_PULSE);
    Signal(c, CT_DIR, {140});
    Signal(c, CT_RST, {238, 250});
    Level(c, CT_CNT - CT_PRESET * CT_STEP, "P");
    Count(c, CT_CNT, CT_STEP, {{46, 1}, {70, 2}, {94, 3}, {118, 4}, {162, 3}, {186, 2}, {210, 1}, {238, 0}});
    Signal(c, CT_OUT, {94, 186});
}

// Mode 7: while the coil is on, the pulses of the fast input count; the output comes on at the
// preset P and the count stays there until a reset.
void DrawFastCounter(CPicCanvas& c) {
    RowLabel(c, CT_IN, "EN");
    RowLabel(c, CT_DIR, "FAST");
    RowLabel(c, CT_RST, "RST");
    Text(c, LABEL_X, CT_CNT - 2 * CT_STEP - CPicCanvas::FONT_HEIGHT / 2, "CNT");
    RowLabel(c, CT_OUT, "OUT");
    constexpr int FAST_PRESET = 5, FAST_STEP = 4;
    Signal(c, CT_IN, {60});
    Pulses(c, CT_DIR, {40,  52,  64,  76,  88,  100, 112, 124, 136, 148, 160,
                       172, 184, 196, 208, 220, 232, 244, 256, 268, 280},
           4);
    Signal(c, CT_RST, {154, 178});
    Level(c, CT_CNT - FAST_PRESET * FAST_STEP, "P");
    Count(c, CT_CNT, FAST_STEP,
          {{64, 1},
           {76, 2},
           {88, 3},
           {100, 4},
           {112, 5},
           {154, 0},
           {184, 1},
           {196, 2},
           {208, 3},
           {220, 4},
           {232, 5}});
    Signal(c, CT_OUT, {112, 154, 232});
}

// Mode 8: while the coil is on, the fast pulses are counted in windows of the period C; at the end
// of a window the output comes on when the count reached A and goes off when it is no more than B.
void DrawFrequencyWindow(CPicCanvas& c) {
    RowLabel(c, CT_IN, "EN");
    RowLabel(c, CT_DIR, "FAST");
    Text(c, LABEL_X, CT_CNT - 2 * CT_STEP - CPicCanvas::FONT_HEIGHT / 2, "CNT");
    RowLabel(c, CT_OUT, "OUT");
    constexpr int STEP = 4, A = 5, B = 2;
    constexpr int WINDOWS[] = {44, 100, 156, 212, 268};
    for (const int x : WINDOWS)
        DottedV(c, x, CT_IN + 2, CT_OUT - HIGH - 2);
    Signal(c, CT_IN, {44});
    Pulses(c, CT_DIR, {70, 106, 114, 122, 130, 138, 146, 166, 178, 190, 202, 236, 276}, 3);
    Count(c, CT_CNT, STEP,
          {{70, 1},
           {100, 0},
           {106, 1},
           {114, 2},
           {122, 3},
           {130, 4},
           {138, 5},
           {146, 6},
           {156, 0},
           {166, 1},
           {178, 2},
           {190, 3},
           {202, 4},
           {212, 0},
           {236, 1},
           {268, 0},
           {276, 1}});
    Level(c, CT_CNT - A * STEP, "A");
    Level(c, CT_CNT - B * STEP, "B");
    Span(c, WINDOWS[0], WINDOWS[1], (CT_DIR + CT_CNT - 6 * STEP) / 2, "C");
    Signal(c, CT_OUT, {156, 268});
}

// ---- clock switches: the output over a time axis of days or months ------------------------------

constexpr int RT_OUT = 52;   // off level of the output
constexpr int RT_AXIS = 70;  // the time axis, its names below

constexpr std::string_view WEEKDAYS[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// The axis from the left end in nCount parts of nWidth pixels, each named below by names[i mod n].
void TimeAxis(CPicCanvas& c, int nCount, int nWidth, std::span<const std::string_view> names) {
    HLine(c, WAVE_X0, WAVE_X0 + nCount * nWidth, RT_AXIS);
    for (int i = 0; i <= nCount; ++i)
        VLine(c, WAVE_X0 + i * nWidth, RT_AXIS, RT_AXIS + 3);
    for (int i = 0; i < nCount; ++i) {
        const std::string_view str = names[size_t(i) % names.size()];
        Text(c, WAVE_X0 + i * nWidth + (nWidth + 1 - CPicCanvas::TextWidth(str)) / 2, RT_AXIS + 6, str);
    }
}

// "ON" before a rising edge and "OFF" after a falling one, above the on level.
void OnOffNames(CPicCanvas& c, int xOn, int xOff) {
    const int y = RT_OUT - HIGH - 3 - CPicCanvas::FONT_HEIGHT;
    Text(c, xOn - 1 - CPicCanvas::TextWidth("ON"), y, "ON");
    Text(c, xOff + 2, y, "OFF");
}

constexpr int DAY = 36;  // pixels per day on a one-week axis

// Mode 1: on every day of the weekday range, from the on time to the off time.
void DrawDailyWindow(CPicCanvas& c) {
    RowLabel(c, RT_OUT, "OUT");
    TimeAxis(c, 7, DAY, WEEKDAYS);
    const int nOn = 12, nOff = 26;  // 8:00 and 17:00
    Signal(c, RT_OUT,
           {WAVE_X0 + nOn, WAVE_X0 + nOff, WAVE_X0 + DAY + nOn, WAVE_X0 + DAY + nOff, WAVE_X0 + 2 * DAY + nOn,
            WAVE_X0 + 2 * DAY + nOff, WAVE_X0 + 3 * DAY + nOn, WAVE_X0 + 3 * DAY + nOff,
            WAVE_X0 + 4 * DAY + nOn, WAVE_X0 + 4 * DAY + nOff});
    OnOffNames(c, WAVE_X0 + nOn, WAVE_X0 + nOff);
}

// Mode 2: on from the on time of the first weekday to the off time of the second.
void DrawWeeklyPeriod(CPicCanvas& c) {
    RowLabel(c, RT_OUT, "OUT");
    TimeAxis(c, 7, DAY, WEEKDAYS);
    const int xOn = WAVE_X0 + DAY + 12, xOff = WAVE_X0 + 4 * DAY + 26;
    Signal(c, RT_OUT, {xOn, xOff});
    OnOffNames(c, xOn, xOff);
}

// Mode 3: on from the on date to the off date.
void DrawDatePeriod(CPicCanvas& c) {
    RowLabel(c, RT_OUT, "OUT");
    constexpr std::string_view MONTHS[] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
    constexpr int MONTH = 21;
    TimeAxis(c, 12, MONTH, MONTHS);
    const int xOn = WAVE_X0 + 2 * MONTH + 10, xOff = WAVE_X0 + 8 * MONTH + 14;
    Signal(c, RT_OUT, {xOn, xOff});
    OnOffNames(c, xOn, xOff);
}

// Mode 4: on for one second once a week, at the set weekday and time.
void DrawWeeklyMoment(CPicCanvas& c) {
    RowLabel(c, RT_OUT, "OUT");
    constexpr int HALF_DAY = 18;  // two weeks on the axis
    TimeAxis(c, 14, HALF_DAY, WEEKDAYS);
    const int x1 = WAVE_X0 + 2 * HALF_DAY + 9, x2 = WAVE_X0 + 9 * HALF_DAY + 9;
    Signal(c, RT_OUT, {x1, x1 + 2, x2, x2 + 2});
    const int y = RT_OUT - HIGH - 3 - CPicCanvas::FONT_HEIGHT;
    for (const int x : {x1, x2})
        Text(c, x + 1 - CPicCanvas::TextWidth("H:M:S") / 2, y, "H:M:S");
}

// ---- the analog comparator: the input against the level it is compared with ---------------------

constexpr int AC_LEVEL = 36;  // the compared level
constexpr int AC_OUT = 104;

// The input's curve: it starts low, swells over the level twice and ends low.
int InputCurve(int x) {
    const double t = (x - WAVE_X0) / double(WAVE_X1 - WAVE_X0);
    return int(std::lround(AC_LEVEL + 2 + 22 * std::cos(4 * std::numbers::pi * t) * (1 - 0.25 * t)));
}

// The output is on while the input Ax is at least the level Ay (input 2 or the compare value).
void DrawAnalogCompare(CPicCanvas& c) {
    Text(c, LABEL_X, InputCurve(WAVE_X0) - CPicCanvas::FONT_HEIGHT / 2, "Ax");
    RowLabel(c, AC_OUT, "OUT");
    Level(c, AC_LEVEL, "Ay");
    // The curve as runs of whole pixels, each column joined to the next without a gap.
    std::vector<int> edges;
    bool bOn = false;
    for (int x = WAVE_X0; x <= WAVE_X1; ++x) {
        const int y = InputCurve(x), yNext = x < WAVE_X1 ? InputCurve(x + 1) : y;
        VLine(c, x, y, yNext > y ? yNext - 1 : y);
        if (yNext < y)
            VLine(c, x + 1, yNext + 1, y);
        if ((y <= AC_LEVEL) != bOn) {
            bOn = !bOn;
            edges.push_back(x);
        }
    }
    for (const int x : edges)
        DottedV(c, x, AC_LEVEL + 2, AC_OUT - HIGH - 2);
    Signal(c, AC_OUT, edges);
}

// ---- the text display: its screen on the LCD while its coil is on ---------------------------------

constexpr int TD_COIL = 30;     // the coil's off level
constexpr int TD_LCD_TOP = 48;  // the LCD row: a screen of four lines
constexpr int TD_LCD_BOTTOM = 104;

// The LCD as a box from x0 to x1: the screen's name on its first row, lines standing for the text
// of the three rows below it.
void LcdBox(CPicCanvas& c, int x0, int x1, std::string_view strFirst) {
    HLine(c, x0, x1, TD_LCD_TOP);
    HLine(c, x0, x1, TD_LCD_BOTTOM);
    VLine(c, x0, TD_LCD_TOP, TD_LCD_BOTTOM);
    VLine(c, x1, TD_LCD_TOP, TD_LCD_BOTTOM);
    const int nRow = (TD_LCD_BOTTOM - TD_LCD_TOP) / 4;
    Text(c, x0 + 5, TD_LCD_TOP + 4, strFirst);
    constexpr int ROW_LENGTHS[] = {80, 60, 40};
    for (int i = 0; i < 3; ++i)
        HLine(c, x0 + 5, x0 + 5 + ROW_LENGTHS[i],
              TD_LCD_TOP + 4 + (i + 1) * nRow + CPicCanvas::FONT_HEIGHT / 2);
}

// While coil Hn is on the LCD shows text screen n; before and after it shows what it showed before.
void DrawTextDisplay(CPicCanvas& c) {
    RowLabel(c, TD_COIL, "H");
    Text(c, LABEL_X, (TD_LCD_TOP + TD_LCD_BOTTOM) / 2 - CPicCanvas::FONT_HEIGHT / 2, "LCD");
    constexpr int X_ON = 104, X_OFF = 220;
    Signal(c, TD_COIL, {X_ON, X_OFF});
    for (const int x : {X_ON, X_OFF})
        DottedV(c, x, TD_COIL + 2, TD_LCD_TOP - 2);
    LcdBox(c, X_ON + 2, X_OFF - 2, "TEXT SCREEN");
    DashedH(c, WAVE_X0, X_ON - 4, (TD_LCD_TOP + TD_LCD_BOTTOM) / 2);
    DashedH(c, X_OFF + 4, WAVE_X1, (TD_LCD_TOP + TD_LCD_BOTTOM) / 2);
}

constexpr ModePicture MODE_PICTURES[] = {
    {res::IDB_MODE_FOLLOWS_COIL, DrawFollowsCoil},
    {res::IDB_TIMER_MODES[1], DrawOnDelay},
    {res::IDB_TIMER_MODES[2], DrawAccumulating},
    {res::IDB_TIMER_MODES[3], DrawOffDelay},
    {res::IDB_TIMER_MODES[4], DrawPulseAfterOff},
    {res::IDB_TIMER_MODES[5], DrawFlasher},
    {res::IDB_TIMER_MODES[6], DrawFlasherToReset},
    {res::IDB_TIMER_MODES[7], DrawPulsePair},
    // The simulation counts alike in modes 1 and 3, 2 and 4, 5 and 6, so their pictures are alike.
    {res::IDB_COUNTER_MODES[1], DrawCountToPreset},
    {res::IDB_COUNTER_MODES[2], DrawCountPastPreset},
    {res::IDB_COUNTER_MODES[3], DrawCountToPreset},
    {res::IDB_COUNTER_MODES[4], DrawCountPastPreset},
    {res::IDB_COUNTER_MODES[5], DrawCountCompare},
    {res::IDB_COUNTER_MODES[6], DrawCountCompare},
    {res::IDB_COUNTER_MODES[7], DrawFastCounter},
    {res::IDB_COUNTER_MODES[8], DrawFrequencyWindow},
    {res::IDB_RTC_MODES[0], DrawFollowsCoil},
    {res::IDB_RTC_MODES[1], DrawDailyWindow},
    {res::IDB_RTC_MODES[2], DrawWeeklyPeriod},
    {res::IDB_RTC_MODES[3], DrawDatePeriod},
    {res::IDB_RTC_MODES[4], DrawWeeklyMoment},
    {res::IDB_ANALOG_COMPARE, DrawAnalogCompare},
    {res::IDB_TEXT_DISPLAY, DrawTextDisplay},
};

}  // namespace

std::span<const ModePicture> ModePictures() {
    return MODE_PICTURES;
}

wxImage ModePictureImage(const ModePicture& picture) {
    CPicCanvas canvas(PIC_W, PIC_H);
    picture.draw(canvas);
    const wxImage& drawn = canvas.Image();
    wxImage image(PIC_W, PIC_H);
    for (int y = 0; y < PIC_H; ++y)
        for (int x = 0; x < PIC_W; ++x) {
            const unsigned char v = drawn.GetAlpha(x, y) >= 128 ? 0 : 255;
            image.SetRGB(x, y, v, v, v);
        }
    return image;
}
