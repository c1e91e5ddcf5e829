// Front-panel display: the FUN.BLOCK page, one function block drawn as a block symbol in the LCD
// ladder's window, stored or as the running program holds it; the default fields of a new mode and
// the default record of a PWM block; the question of a held DEL on a block page.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "model/element_kinds.h"
#include "model/program_store.h"
#include "model/shared_codes.h"
#include "panel/pages/lcd_pages.h"
#include "panel/pages/menu_page_words.h"

namespace panel {

namespace {

// The frame of the block symbol and its connectors.
constexpr LcdGlyph GLYPH_BOX_OUTPUT = 277;        // a side with the output leaving to the right
constexpr LcdGlyph GLYPH_BOX_SIDE = 371;          // a plain side
constexpr LcdGlyph GLYPH_BOX_SECOND_INPUT = 372;  // the bottom corner with an input coming in
constexpr LcdGlyph GLYPH_BOX_INPUT = 407;         // a left side with an input coming in
constexpr LcdGlyph GLYPH_BOX_BOTTOM_LEFT = 472;
constexpr LcdGlyph GLYPH_BOX_BOTTOM_RIGHT = 474;
constexpr LcdGlyph GLYPH_BOX_TOP_RIGHT = 476;
constexpr LcdGlyph GLYPH_BOX_TOP_LEFT = 477;
constexpr LcdGlyph GLYPH_RANGE = 480;     // between the first and the last number of a range
constexpr LcdGlyph GLYPH_MARK_SET = 496;  // the link block's index marks; + 1 the other one
constexpr LcdGlyph GLYPH_DIGIT_ZERO = 295;

constexpr int NAME_CELL = 44;  // prefix or first letter, kind letter, two hex digits
constexpr int KIND_CELL = 45;
constexpr int PAGE_DIGIT_CELL = 63;
constexpr int PAGED_MODE_CELL = 2;
constexpr uint8_t MOVE_FROM_REGISTER = 0x80;
constexpr int PWM_STEPS = 8;
constexpr int PWM_STEP_BYTES = 6;

// What a kind's layout is drawn from and where: the window's first cell, the record, the block's
// 0-based index into the live records and whether the running values are shown.
struct BlockPage {
    PanelContext& ctx;
    int b;
    const uint8_t* r;
    int nIndex;
    bool bLive;

    void Set(int n, LcdGlyph g) const { SetCell(ctx, b + n, g); }
    void Put(int n, std::string_view text) const { PutText(ctx, b + n, text); }
    void Digit(int n, int nValue) const { Set(n, CharToGlyph(char('0' + nValue))); }
    // The mode digit: any nibble has a glyph of its own from the digit 0 on.
    void ModeDigit(int n, int nMode) const { Set(n, GLYPH_DIGIT_ZERO + (nMode & 0x0F)); }
    LcdGlyph At(int n) const { return ctx.m_state.m_lcd[b + n]; }
    void Cursor(int n) const { ctx.m_state.m_nLcdCursor = b + n; }
    void CursorOnFirstValue(int n) const { ctx.m_state.m_nLcdCursor = FirstValueCell(ctx, n); }
    int Mode() const { return r[1] >> 4; }
    RunState& Run() const { return ctx.m_program.m_runState; }
};

std::string Hex2(int nValue) {
    return FormatLcdInt("%.2X", nValue & 0xFF);
}
std::string Letter(uint8_t by) {
    return std::string(1, char(by));
}

// A contact input: its letter and number, or "Low" for none. The running page shows the same, so a
// block without an input does not change its looks when the program starts.
void PutContact(const BlockPage& p, int n, uint8_t byLetter, uint8_t byNumber) {
    p.Put(n,
          byNumber == CONTACT_REF_NONE.m_byNumber ? std::string("Low") : Letter(byLetter) + Hex2(byNumber));
}

// An output of an arithmetic or analog block: none, a marker M or a marker N.
void PutOutputField(const BlockPage& p, int n, uint8_t byKind, uint8_t byNumber) {
    if (byKind == 0)
        p.Put(n, "Nop");
    else
        p.Put(n, (byKind == 1 ? "M" : "N") + Hex2(byNumber));
}

// ---- the frames ----

enum class Frame : uint8_t { Box, Output, None };

void DrawFrame(const BlockPage& p, Frame frame) {
    if (frame == Frame::None)
        return;
    for (const auto& [n, g] : {std::pair{3, GLYPH_BOX_TOP_LEFT},
                               {19, GLYPH_BOX_SIDE},
                               {35, GLYPH_BOX_INPUT},
                               {51, GLYPH_BOX_BOTTOM_LEFT},
                               {12, GLYPH_BOX_TOP_RIGHT},
                               {28, GLYPH_BOX_SIDE},
                               {44, GLYPH_BOX_OUTPUT},
                               {60, GLYPH_BOX_BOTTOM_RIGHT}})
        p.Set(n, g);
    if (frame != Frame::Output)
        return;
    // The output field needs the last column: the right side moves one column in.
    for (const auto& [n, g] : {std::pair{11, GLYPH_BOX_TOP_RIGHT},
                               {27, GLYPH_BOX_OUTPUT},
                               {43, GLYPH_BOX_OUTPUT},
                               {59, GLYPH_BOX_BOTTOM_RIGHT},
                               {12, LCD_GLYPH_BLANK},
                               {28, LCD_GLYPH_BLANK},
                               {60, LCD_GLYPH_BLANK}})
        p.Set(n, g);
}

// ---- timer, counter, comparator, text screen, link ----

std::string_view TimeUnit(int nTimeBase) {
    return nTimeBase >= 1 && nTimeBase <= 3 ? "Sec" : "Min";
}

// The running value over the preset, both split and with their units only while the preset has
// four digits; otherwise their first two digits alone.
void DrawTimerLive(const BlockPage& p, int nTimeBase) {
    const TimerRun& run = p.Run().m_timerRun[p.nIndex];
    const std::string strValue = FormatLcdInt("%.4d", run.m_nValue);
    const std::string strPreset = FormatLcdInt("%.4d", run.m_nPreset);
    if (strPreset.size() != 4) {
        PutTextChars(p.ctx, p.b + 20, strValue, 0, 2);
        PutTextChars(p.ctx, p.b + 36, strPreset, 0, 2);
        return;
    }
    PutTimerValue(p.ctx, p.b + 20, strValue, nTimeBase, true);
    PutTimerValue(p.ctx, p.b + 36, strPreset, nTimeBase, true);
    p.Put(25, TimeUnit(nTimeBase));
    p.Put(41, TimeUnit(nTimeBase));
}

void DrawTimerPage(const BlockPage& p) {
    const int nMode = p.Mode(), nTimeBase = p.r[1] & 0x0F;
    p.ModeDigit(4, nMode);
    p.Set(35, GLYPH_BOX_SIDE);
    if (nMode == 0) {
        p.Cursor(4);
        return;
    }
    p.Digit(18, nTimeBase);
    p.Set(19, GLYPH_BOX_INPUT);
    // Modes 1 and 5 run from the coil alone; the others have a second input.
    if (nMode != 1 && nMode != 5) {
        p.Set(51, GLYPH_BOX_SECOND_INPUT);
        PutContact(p, 48, p.r[4], p.r[5]);
    }
    if (p.bLive) {
        DrawTimerLive(p, nTimeBase);
    } else {
        const std::string strPreset = ValueSourceFieldText(p.r, 2, 3, p.r[6], 4);
        PutTimerValue(p.ctx, p.b + 36, strPreset, nTimeBase, IsConstantFieldText(strPreset));
        p.Put(41, TimeUnit(nTimeBase));
    }
    p.Cursor(p.At(36) == LCD_GLYPH_BLANK ? 37 : 36);
}

constexpr int COUNTER_MODE_FAST = 7;
constexpr int COUNTER_MODE_WINDOWED = 8;

// The fast input a counter of modes 7 and 8 counts: I01..I0F by the low nibble.
void PutFastInput(const BlockPage& p) {
    p.Put(16, "I0");
    p.Digit(18, p.r[1] & 0x0F);
}

// The running values stand where the stored ones do, inside the frame.
void DrawWindowedCounter(const BlockPage& p) {
    PutFastInput(p);
    if (p.bLive) {
        const CounterRun& run = p.Run().m_counterRun[p.nIndex];
        PutTimeSplit(p.ctx, p.b + 21, FormatLcdInt("%.4d", run.m_nPresetCopy));
        PutTextChars(p.ctx, p.b + 37, FormatLcdInt("%.6d", run.m_nOnThreshold), 0, 6);
        PutTextChars(p.ctx, p.b + 53, FormatLcdInt("%.6d", run.m_nOffThreshold), 0, 6);
        p.Put(6, p.ctx.m_elemState.m_c[p.nIndex] ? "ON" : "OFF");
        return;
    }
    const uint8_t* pExtra = p.ctx.m_program.m_blockTables.CounterExtra(p.nIndex + 1);
    const std::string strWindow = ValueSourceFieldText(p.r, 8, 9, pExtra ? *pExtra : 0, 4);
    if (IsConstantFieldText(strWindow))
        PutTimeSplit(p.ctx, p.b + 21, strWindow);
    else
        PutTextChars(p.ctx, p.b + 21, strWindow, 0, 4);
    PutCounterValue(p.ctx, p.b + 37, ValueSourceFieldText(p.r, 2, 3, p.r[6], 6));
    PutCounterValue(p.ctx, p.b + 53, ValueSourceFieldText(p.r, 4, 5, p.r[7], 6));
}

void DrawCountingCounter(const BlockPage& p, int nMode) {
    p.Set(51, GLYPH_BOX_SECOND_INPUT);
    if (nMode == COUNTER_MODE_FAST)
        PutFastInput(p);
    else
        PutContact(p, 16, p.r[4], p.r[5]);
    PutContact(p, 48, p.r[6], p.r[7]);
    if (p.bLive) {
        const CounterRun& run = p.Run().m_counterRun[p.nIndex];
        PutTextChars(p.ctx, p.b + 36, FormatLcdInt("%.6d", run.m_nPreset), 0, 6);
        PutTextChars(p.ctx, p.b + 20, FormatLcdInt("%.6d", run.m_nCount), 0, 6);
    } else {
        PutCounterValue(p.ctx, p.b + 37, ValueSourceFieldText(p.r, 2, 3, p.r[8], 6));
    }
}

void DrawCounterPage(const BlockPage& p) {
    const int nMode = p.Mode();
    p.ModeDigit(4, nMode);
    p.Set(35, GLYPH_BOX_SIDE);
    if (nMode == 0) {
        p.Set(19, GLYPH_BOX_SIDE);
        p.Cursor(4);
        return;
    }
    p.Set(19, GLYPH_BOX_INPUT);
    if (nMode < COUNTER_MODE_WINDOWED)
        DrawCountingCounter(p, nMode);
    else if (nMode == COUNTER_MODE_WINDOWED)
        DrawWindowedCounter(p);
    const LcdGlyph g = p.At(36);
    p.Cursor(g >= GLYPH_DIGIT_ZERO && g <= LCD_GLYPH_DIGIT_LAST ? 36 : 39);
}

void DrawComparePage(const BlockPage& p) {
    const int nMode = p.Mode();
    p.ModeDigit(4, nMode);
    p.Set(35, GLYPH_BOX_SIDE);
    p.Cursor(4);
    if (nMode == 0)
        return;
    const bool bSecondInput = nMode <= 3;
    if (p.bLive) {
        const CompareRun& run = p.Run().m_compareRun[p.nIndex];
        PutTimeSplit(p.ctx, p.b + 21, FormatLcdInt("%.4d", run.m_nValue1));
        PutTimeSplit(p.ctx, p.b + 37, FormatLcdInt("%.4d", run.m_nValue2));
        PutTimeSplit(p.ctx, p.b + 53, FormatLcdInt("%.4d", run.m_nCompare));
    } else {
        PutCompareInput(p.ctx, p.b + 21, p.r[6], p.r[4]);
        if (bSecondInput)
            PutCompareInput(p.ctx, p.b + 37, p.r[7], p.r[5]);
        const std::string strCompare = ValueSourceFieldText(p.r, 2, 3, p.r[8], 4);
        if (IsConstantFieldText(strCompare))
            PutTimeSplit(p.ctx, p.b + 53, strCompare);
        else
            PutTextChars(p.ctx, p.b + 53, strCompare, 0, 4);
    }
    p.Put(26, "V");
    p.Put(58, "V");
    if (bSecondInput)
        p.Put(42, "V");
    p.Cursor(56);
}

void DrawTextScreenPage(const BlockPage& p) {
    p.ModeDigit(4, p.Mode());
    p.Set(35, GLYPH_BOX_SIDE);
    p.Cursor(4);
}

// The first and last word of a link block's range: in mode 1 the station's own eight words.
std::string LinkWordsText(int nMode, int nStation, int nFirstBcd, int nCount) {
    const int nFirst = nMode == 1 ? 8 * (nStation & 7) + 1 : nFirstBcd;
    return "W" + FormatLcdInt("%.2d", nFirst % 100) + FormatLcdInt("%.2d", (nFirst + nCount - 1) % 100);
}

void PutLinkRange(const BlockPage& p, int n, std::string_view text) {
    PutTextChars(p.ctx, p.b + n, text, 0, 3);
    p.Set(n + 3, GLYPH_RANGE);
    PutTextChars(p.ctx, p.b + n + 4, text, 3, 2);
}

void DrawLinkPage(const BlockPage& p) {
    const int nMode = p.r[1] & 0x0F, nCount = p.r[1] >> 4;
    p.ModeDigit(4, nMode);
    p.Digit(18, nCount);
    p.Set(19, GLYPH_BOX_INPUT);
    p.Set(35, GLYPH_BOX_SIDE);
    PutLinkRange(p, 20, Letter(p.r[2]) + Hex2(p.r[3]) + Hex2(p.r[3] + nCount - 1));
    PutLinkRange(p, 52, LinkWordsText(nMode, p.ctx.m_hooks.StationNo(), BcdToInt(p.r[4]), nCount));
    p.Set(37, GLYPH_MARK_SET + (p.r[1] & 1));
    p.Set(40, GLYPH_MARK_SET + (p.r[1] & 1));
    p.Cursor(20);
}

// ---- PWM ----

// A PWM value at width 5 from cell n; a three-character reference gets a leading blank.
void PutPwmValue(const BlockPage& p, int n, int nFirstByte) {
    std::string text = ValueSourceFieldText(p.r, nFirstByte, nFirstByte + 1, p.r[nFirstByte + 2], 5);
    if (text.size() == 3)
        text.insert(0, 1, ' ');
    p.Put(n, text);
}

// Mode 1 steps through eight value pairs chosen by three inputs; the step the record names is shown.
// A step digit outside 1..8, which a file can hold, names no pair and shows none.
void DrawPwmSteps(const BlockPage& p) {
    const int nStep = p.r[1] & 0x0F;
    p.Digit(11, nStep);
    for (const auto& [n, g] :
         {std::pair{19, GLYPH_BOX_INPUT}, {35, GLYPH_BOX_INPUT}, {51, GLYPH_BOX_SECOND_INPUT}})
        p.Set(n, g);
    PutContact(p, 16, p.r[50], p.r[51]);
    PutContact(p, 32, p.r[52], p.r[53]);
    PutContact(p, 48, p.r[54], p.r[55]);
    if (nStep < 1 || nStep > PWM_STEPS)
        return;
    PutPwmValue(p, 53, PWM_STEP_BYTES * nStep - 4);
    PutPwmValue(p, 37, PWM_STEP_BYTES * nStep - 1);
}

void DrawPwmPage(const BlockPage& p) {
    const int nMode = p.Mode();
    p.ModeDigit(4, nMode);
    p.Set(28, GLYPH_BOX_OUTPUT);
    p.Put(29, "Q0");
    p.Digit(31, p.r[56]);
    if (p.bLive && p.Run().m_pwmRun[p.nIndex].m_nStep != -1)
        PutTextChars(p.ctx, p.b + 21, FormatLcdInt("%.1d", p.Run().m_pwmRun[p.nIndex].m_nStep), 0, 1);
    if (nMode == 1) {
        DrawPwmSteps(p);
    } else {
        for (const auto& [n, g] :
             {std::pair{19, GLYPH_BOX_SIDE}, {35, GLYPH_BOX_SIDE}, {51, GLYPH_BOX_BOTTOM_LEFT}})
            p.Set(n, g);
        PutPwmValue(p, 53, 5);
        PutPwmValue(p, 37, 2);
    }
    p.CursorOnFirstValue(37);
}

// ---- clock switch ----

constexpr int RTC_MODE_DATE = 3;
constexpr int RTC_MODE_PULSE = 4;

std::string Clock2(int nValue) {
    return FormatLcdInt("%.2d", nValue % 100);
}

// The clock the switch runs on: the relay's while one is connected, else the PC's.
void DrawClockSwitchNow(const BlockPage& p, int nMode) {
    const SimClockTime now = p.ctx.m_hooks.Online() ? p.ctx.m_hooks.DeviceClock() : p.ctx.m_hooks.PcClock();
    if (nMode == RTC_MODE_DATE)
        p.Put(21, Clock2(now.nYear) + Clock2(now.nMonth) + Clock2(now.nDay));
    else
        p.Put(21, Clock2(now.nHour) + ":" + Clock2(now.nMinute));
}

void DrawClockSwitchPage(const BlockPage& p) {
    const uint8_t* r = p.r;
    const int nMode = p.Mode();
    p.Digit(18, nMode);
    p.Set(19, GLYPH_BOX_INPUT);
    p.Set(35, GLYPH_BOX_SIDE);
    p.Cursor(nMode == 0 ? 18 : 38);
    if (nMode == 1 || nMode == 2) {
        PutStoredWeekday(p.ctx, r[2], p.b + 5);
        p.Put(7, "-");
        PutStoredWeekday(p.ctx, r[3], p.b + 8);
        p.Put(37, BcdTwoDigits(r[4]) + ":" + BcdTwoDigits(r[5]));
        p.Put(53, BcdTwoDigits(r[6]) + ":" + BcdTwoDigits(r[7]));
    } else if (nMode == RTC_MODE_DATE) {
        p.Put(5, BcdTwoDigits(r[2]) + "-" + BcdTwoDigits(r[3]));
        p.Put(37, BcdTwoDigits(r[4]) + "." + BcdTwoDigits(r[5]));
        p.Put(53, BcdTwoDigits(r[6]) + "." + BcdTwoDigits(r[7]));
    } else if (nMode == RTC_MODE_PULSE) {
        PutStoredWeekday(p.ctx, r[3], p.b + 8);
        p.Put(37, BcdTwoDigits(r[4]) + ":" + BcdTwoDigits(r[5]));
        p.Put(55, ":" + BcdTwoDigits(r[7]));
    }
    if (p.bLive && nMode >= 1 && nMode <= RTC_MODE_PULSE)
        DrawClockSwitchNow(p, nMode);
}

// ---- the operand blocks ----

void DrawArithPage(const BlockPage& p, const ArithRun& run) {
    p.Set(35, GLYPH_BOX_SIDE);
    PutOutputField(p, 28, p.r[10], p.r[11]);
    if (p.bLive) {
        PutSignedLiveField(p.ctx, p.b + 4, run.m_nResult);
        PutSignedLiveField(p.ctx, p.b + 20, run.m_nOperand1);
        PutSignedLiveField(p.ctx, p.b + 36, run.m_nOperand2);
        PutSignedLiveField(p.ctx, p.b + 52, run.m_nOperand3);
    } else {
        for (const auto& [n, nByte] : {std::pair{20, 1}, {36, 4}, {52, 7}})
            PutSignedOperandField(p.ctx, p.b + n, OperandFieldText(p.r, nByte, 5));
    }
    p.Cursor(56);
}

void DrawAddSubPage(const BlockPage& p) {
    DrawArithPage(p, p.Run().m_addSubRun[p.nIndex]);
}
void DrawMulDivPage(const BlockPage& p) {
    DrawArithPage(p, p.Run().m_mulDivRun[p.nIndex]);
}

// The shift block sets one output of a range at a time, moving on with each pulse.
void DrawShiftPage(const BlockPage& p) {
    const uint8_t* r = p.r;
    p.Set(19, GLYPH_BOX_INPUT);
    p.Set(35, GLYPH_BOX_INPUT);
    p.Digit(18, r[1]);
    PutContact(p, 32, r[4], r[5]);
    p.Put(36, Letter(r[2]) + Hex2(r[3]));
    p.Set(39, LCD_GLYPH_SIGN_MINUS);
    p.Put(40, Letter(r[2]) + Hex2(r[3] + r[1] - 1));
    const ShiftRun& run = p.Run().m_shiftRun;
    if (p.bLive && run.m_nCoil)
        p.Put(20, Letter(r[2]) + Hex2(r[3] + run.m_nPosition - 1));
    p.Cursor(18);
}

// PI, AR and MX keep their mode in the low nibble of byte 1; it stands left of the frame's top.
void PutPagedMode(const BlockPage& p) {
    p.ModeDigit(PAGED_MODE_CELL, p.r[1] & 0x0F);
}

// The first sub-page of PI and AR; the second is turned to by DrawLcdPiArPage.
void DrawPidPage(const BlockPage& p) {
    p.Set(35, GLYPH_BOX_SIDE);
    PutPagedMode(p);
    PutOutputField(p, 28, p.r[20], p.r[21]);
    DrawPidValues(p.ctx, PagedBlockValues{p.b, p.r, p.nIndex, p.bLive, false});
    p.CursorOnFirstValue(52);
}

void DrawRampPage(const BlockPage& p) {
    p.Set(19, GLYPH_BOX_INPUT);
    p.Set(35, GLYPH_BOX_INPUT);
    PutContact(p, 16, p.r[23], p.r[24]);
    PutContact(p, 32, p.r[25], p.r[26]);
    PutOutputField(p, 28, p.r[27], p.r[28]);
    PutPagedMode(p);
    DrawRampValues(p.ctx, PagedBlockValues{p.b, p.r, p.nIndex, p.bLive, false});
    p.CursorOnFirstValue(52);
}

void DrawMuxPage(const BlockPage& p) {
    p.Set(27, GLYPH_BOX_SIDE);
    p.Set(19, GLYPH_BOX_INPUT);
    p.Set(35, GLYPH_BOX_INPUT);
    PutContact(p, 16, p.r[14], p.r[15]);
    PutContact(p, 32, p.r[16], p.r[17]);
    PutPagedMode(p);
    constexpr int VALUE_CELLS[] = {4, 20, 36, 52};
    for (int i = 0; i < 4; ++i)
        if (p.bLive)
            PutSignedLiveField(p.ctx, p.b + VALUE_CELLS[i], p.Run().m_muxRun[p.nIndex].m_nValue[i]);
        else
            PutSignedOperandField(p.ctx, p.b + VALUE_CELLS[i], OperandFieldText(p.r, 2 + 3 * i, 5));
    p.CursorOnFirstValue(52);
}

void DrawMovePage(const BlockPage& p) {
    const uint8_t* r = p.r;
    p.Set(27, GLYPH_BOX_SIDE);
    p.Set(35, GLYPH_BOX_SIDE);
    p.ModeDigit(4, p.Mode());
    p.Cursor(56);
    if (p.bLive) {
        const MoveRun& run = p.Run().m_moveRun[p.nIndex];
        PutHexDigits(p.ctx, p.b + 23, run.m_nCount, 2);
        PutHexDigits(p.ctx, p.b + 37, run.m_nSource, 4);
        PutHexDigits(p.ctx, p.b + 53, run.m_nSecond, 4);
        return;
    }
    PutHexDigits(p.ctx, p.b + 23, BcdToInt(r[9]) + 100 * r[8], 2);
    if (r[2] == MOVE_FROM_REGISTER)
        p.Put(37, "DR" + Hex2(r[3]));
    else
        PutHexDigits(p.ctx, p.b + 37, BcdToInt(r[4]) + 100 * BcdToInt(r[3]) + 10000 * BcdToInt(r[2]), 4);
    p.Put(53, "DR" + Hex2(r[6]));
}

// A register's page has no symbol: its value, and above it what the register holds now, which reads
// zero until its coil has taken the value.
void DrawDataRegPage(const BlockPage& p) {
    p.Put(36, "=");
    if (p.bLive) {
        const DataRegRun& run = p.Run().m_dataRegRun[p.nIndex];
        PutSignedLiveField(p.ctx, p.b + 37, run.m_nValue);
        if (run.m_nCoil != 0)
            for (int n = 0; n < 6; ++n)
                p.Set(22 + n, p.At(37 + n));
        else
            p.Put(23, "00000");
    } else {
        PutSignedOperandField(p.ctx, p.b + 37, OperandFieldText(p.r, 1, 5));
    }
    p.CursorOnFirstValue(38);
}

// ---- the kinds ----

struct BlockKind {
    char cLetter;
    char cPrefix;  // 0: any prefix
    const char* pszName;
    int nNameCell;  // where the name starts; the number follows it
    BlockTable table;
    Frame frame;
    bool bPaged;
    void (*pDraw)(const BlockPage&);
};

// AR, DR and AS are named by their prefix before the kinds that share their letter.
constexpr BlockKind BLOCK_KINDS[] = {
    {'T', 0, "T", KIND_CELL, BlockTable::T, Frame::Box, false, DrawTimerPage},
    {'C', 0, "C", KIND_CELL, BlockTable::C, Frame::Box, false, DrawCounterPage},
    {'G', 0, "G", KIND_CELL, BlockTable::G, Frame::Box, false, DrawComparePage},
    {'H', 0, "H", KIND_CELL, BlockTable::H, Frame::Box, false, DrawTextScreenPage},
    {'L', 0, "L", KIND_CELL, BlockTable::L, Frame::Box, false, DrawLinkPage},
    {'P', 0, "P", KIND_CELL, BlockTable::P, Frame::Box, false, DrawPwmPage},
    {'R', 'A', "AR", NAME_CELL, BlockTable::AR, Frame::Output, true, DrawRampPage},
    {'R', 'D', "DR", 32, BlockTable::DR, Frame::None, false, DrawDataRegPage},
    {'R', 0, "R", KIND_CELL, BlockTable::R, Frame::Box, false, DrawClockSwitchPage},
    {'S', 'A', "AS", NAME_CELL, BlockTable::AS, Frame::Output, false, DrawAddSubPage},
    {'S', 0, "S", KIND_CELL, BlockTable::SHIFT, Frame::Box, false, DrawShiftPage},
    {'D', 0, "MD", NAME_CELL, BlockTable::MD, Frame::Output, false, DrawMulDivPage},
    {'I', 0, "PI", NAME_CELL, BlockTable::PI, Frame::Output, true, DrawPidPage},
    {'X', 0, "MX", NAME_CELL, BlockTable::MX, Frame::Output, false, DrawMuxPage},
    {'U', 0, "MU", NAME_CELL, BlockTable::MU, Frame::Output, false, DrawMovePage},
};

// A live record is read at the record's index, so each kind's live array holds as many blocks as
// its table (the PARAMETER page checks the kinds it shares with this page).
static_assert(BlockTableOf(BlockTable::P).nRecords == RUN_PWM_BLOCKS &&
              BlockTableOf(BlockTable::MU).nRecords == RUN_SMALL_BLOCKS &&
              BlockTableOf(BlockTable::DR).nRecords == RUN_DATA_REGS &&
              BlockTableOf(BlockTable::SHIFT).nRecords == 1 && BlockTableOf(BlockTable::C).nRecords == 31);
static_assert(BlockTableOf(BlockTable::P).nRecordBytes > 56, "the PWM layout reads bytes up to 56");

const BlockKind* FindBlockKind(char cPrefix, char cLetter) {
    for (const BlockKind& kind : BLOCK_KINDS)
        if (kind.cLetter == cLetter && (kind.cPrefix == 0 || kind.cPrefix == cPrefix))
            return &kind;
    return nullptr;
}

}  // namespace

int FirstValueCell(const PanelContext& ctx, int n) {
    const int b = WindowBase(ctx);
    const int nEnd = std::min(b + LCD_WINDOW_CELLS, LCD_CELLS);
    for (int c = b + n; c < nEnd; ++c) {
        const LcdGlyph g = ctx.m_state.m_lcd[c];
        if ((g >= GLYPH_DIGIT_ZERO && g <= LCD_GLYPH_DIGIT_LAST) || g == LCD_GLYPH_MINUS ||
            g == LCD_GLYPH_DOT)
            return c;
    }
    return b + n;
}

void DrawLcdBlockPage(PanelContext& ctx, char cPrefix, char cLetter, int nNumber) {
    LcdPanelState& s = ctx.m_state;
    const int b = WindowBase(ctx);
    std::fill(s.m_lcd + b, s.m_lcd + std::min(b + LCD_WINDOW_CELLS, LCD_CELLS), LCD_GLYPH_BLANK);
    const BlockKind* pKind = FindBlockKind(cPrefix, cLetter);
    const uint8_t* pRecord = pKind ? ctx.m_program.m_blockTables.Record(pKind->table, nNumber) : nullptr;
    const BlockPage page{ctx, b, pRecord, nNumber - 1, Live(ctx)};
    DrawFrame(page, pKind ? pKind->frame : Frame::Box);
    // The keys and the painter turn the sub-pages of the page drawn last, and of no other.
    s.m_bLcdPagedBlock = pKind && pKind->bPaged ? 1 : 0;
    if (pKind) {
        const int nNameLength = int(std::char_traits<char>::length(pKind->pszName));
        page.Put(pKind->nNameCell, pKind->pszName);
        page.Put(pKind->nNameCell + nNameLength, Hex2(nNumber));
        if (pKind->bPaged)
            page.Set(PAGE_DIGIT_CELL, LCD_GLYPH_PAGE_1);
        // A number no record has (a coil from a file may name T99) shows the frame and the name, with
        // the cursor on the kind letter.
        page.Cursor(pKind->nNameCell + nNameLength - 1);
        if (pRecord)
            pKind->pDraw(page);
    }
    ReloadCursorGlyph(ctx);
}

void DrawLcdClearBlockPage(PanelContext& ctx) {
    DrawLcdQuestion(ctx, ClearBlockQuestionText(ctx.m_program.m_nLcdLanguage));
}

// ---- the default fields of a new mode ----------------------------------------------------------

namespace {

// What a row writes: glyphs from an LCD text ({n} a glyph), or a text computed from the page.
enum class ModeText : uint8_t { Glyphs, WeekdayZero, LinkWords, LinkMarks };

struct ModeFieldRow {
    char cKind;
    uint32_t modes;  // bit m: the row holds for mode m
    int nCell;
    const char* pszText;
    ModeText what = ModeText::Glyphs;
};

constexpr uint32_t Modes(int nFirst, int nLast) {
    uint32_t bits = 0;
    for (int m = nFirst; m <= nLast; ++m)
        bits |= 1u << m;
    return bits;
}
constexpr uint32_t ALL_MODES = ~0u;

// The fields each mode shows, with the texts a new block of that mode holds; a mode a kind has no
// row for leaves the page as it is.
constexpr ModeFieldRow MODE_FIELD_ROWS[] = {
    {'G', Modes(0, 0), 21, "      "},
    {'G', Modes(0, 0), 37, "      "},
    {'G', Modes(0, 0), 53, "      "},
    {'G', ~Modes(0, 0), 21, " A01 V"},
    {'G', ~Modes(0, 0), 53, "00.00V"},
    {'G', Modes(1, 3), 37, " A02 V"},
    {'G', ~Modes(0, 3), 37, "      "},

    {'R', Modes(0, 0), 5, "      "},
    {'R', Modes(0, 0), 37, "      "},
    {'R', Modes(0, 0), 53, "      "},
    {'R', Modes(1, 2), 5, nullptr, ModeText::WeekdayZero},
    {'R', Modes(1, 2), 7, "-"},
    {'R', Modes(1, 2) | Modes(4, 4), 8, nullptr, ModeText::WeekdayZero},
    {'R', Modes(1, 2) | Modes(4, 4), 37, "00:00"},
    {'R', Modes(1, 2), 53, "00:00"},
    {'R', Modes(3, 3), 5, "00-00"},
    {'R', Modes(3, 3), 37, "01.01"},
    {'R', Modes(3, 3), 53, "01.01"},
    {'R', Modes(4, 4), 5, "   "},
    {'R', Modes(4, 4), 53, "  :00"},

    {'T', Modes(0, 0), 18, " {371}"},
    {'T', Modes(0, 0), 36, "        "},
    {'T', Modes(0, 1) | Modes(5, 5), 48, "   {472}"},
    {'T', ~Modes(0, 0), 18, "1{407}"},
    {'T', ~Modes(0, 0), 36, "00.00Sec"},
    {'T', ~(Modes(0, 1) | Modes(5, 5)), 48, "Low{372}"},

    {'C', Modes(0, 0), 16, "   {371}"},
    {'C', Modes(0, 0), 21, "       "},
    {'C', Modes(0, 0), 32, "   "},
    {'C', Modes(0, 0), 37, "       "},
    {'C', Modes(0, 0), 48, "   {472}"},
    {'C', Modes(0, 0), 53, "       "},
    {'C', Modes(1, 6), 16, "Low{407}"},
    {'C', Modes(7, 8), 16, "I01{407}"},
    {'C', Modes(1, 7), 48, "Low{372}"},
    {'C', Modes(8, 8), 48, "   {472}"},
    {'C', Modes(1, 8), 37, "000000"},
    {'C', Modes(1, 1) | Modes(7, 7), 21, "      "},
    {'C', Modes(1, 1) | Modes(7, 7), 53, "      "},
    {'C', Modes(8, 8), 21, "00.00"},
    {'C', Modes(8, 8), 53, "000000"},

    {'L', ALL_MODES, 52, nullptr, ModeText::LinkWords},
    {'L', ALL_MODES, 37, nullptr, ModeText::LinkMarks},
    {'L', ALL_MODES, 40, nullptr, ModeText::LinkMarks},

    {'P', Modes(1, 1), 16, "Low{407}"},
    {'P', Modes(1, 1), 32, "Low{407}"},
    {'P', Modes(1, 1), 48, "Low{372}"},
    {'P', Modes(1, 1), 11, "1"},
    {'P', Modes(1, 1), 22, "    "},
    {'P', Modes(1, 1), 37, "00000"},
    {'P', Modes(1, 1), 53, "00001"},
    {'P', ~Modes(1, 1), 16, "   {371}"},
    {'P', ~Modes(1, 1), 32, "   {371}"},
    {'P', ~Modes(1, 1), 48, "   {472}"},
    {'P', ~Modes(1, 1), 11, " "},
    {'P', ~Modes(1, 1), 37, "00001"},
    {'P', ~Modes(1, 1), 53, "00000"},
};

void PutModeField(PanelContext& ctx, const ModeFieldRow& row, int nMode) {
    const int b = WindowBase(ctx), n = b + row.nCell;
    switch (row.what) {
        case ModeText::Glyphs:
            PutLcdText(ctx, n, row.pszText);
            break;
        case ModeText::WeekdayZero:
            PutLcdWeekdayName(ctx, 0, n, n + 1);
            break;
        case ModeText::LinkWords: {
            // The count is the digit the page shows beside the mode.
            const int nCount = std::max(HexDigitValue(GlyphToChar(ctx.m_state.m_lcd[b + 18])), 0);
            const std::string text = LinkWordsText(nMode, ctx.m_hooks.StationNo(), 1, nCount);
            PutTextChars(ctx, n, text, 0, 3);
            SetCell(ctx, n + 3, GLYPH_RANGE);
            PutTextChars(ctx, n + 4, text, 3, 2);
            break;
        }
        case ModeText::LinkMarks:
            SetCell(ctx, n, GLYPH_MARK_SET + (nMode & 1));
            break;
    }
}

}  // namespace

void RedrawLcdBlockMode(PanelContext& ctx, char cKind, int nMode) {
    if (nMode < 0 || nMode >= 32)
        return;
    for (const ModeFieldRow& row : MODE_FIELD_ROWS)
        if (row.cKind == cKind && (row.modes >> nMode & 1u))
            PutModeField(ctx, row, nMode);
}

// ---- the default PWM record ----

void SetBlockDefaults(PanelContext& ctx, char cKind, int nMode, int nIndex) {
    if (cKind != 'P')
        return;
    uint8_t* r = ctx.m_program.m_blockTables.Record(BlockTable::P, nIndex + 1);
    if (!r)
        return;
    // Each step: first value 00001, second value 00000.
    constexpr uint8_t DEFAULT_STEP[PWM_STEP_BYTES] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    r[1] = nMode == 1 ? 0x11 : 0x20;
    for (int s = 0; s < PWM_STEPS; ++s)
        std::copy(std::begin(DEFAULT_STEP), std::end(DEFAULT_STEP), r + 2 + PWM_STEP_BYTES * s);
    r[56] = 1;  // the output Q01
}

}  // namespace panel
