// Front-panel display: the PARAMETER page, one block's parameters on the four lines of the window,
// stored or as the running program holds them, and the field texts the other block pages share.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/param_ref.h"
#include "model/program_store.h"
#include "model/shared_codes.h"
#include "panel/pages/lcd_pages.h"
#include "panel/text_screen_render.h"

namespace panel {

// ---- the field texts ---------------------------------------------------------------------------

std::string FormatLcdInt(const char* pszFormat, int nValue) {
    char sz[32];
    std::snprintf(sz, sizeof sz, pszFormat, nValue);
    return sz;
}

std::string ValueSourceFieldText(const uint8_t* pRecord, int b0, int b1, uint8_t byThird, int nWidth) {
    const uint8_t bytes[3] = {pRecord[b0], pRecord[b1], byThird};
    return FormatParamRef(bytes, nWidth, OPERAND_ENCODING_VALUE_SOURCE);
}

std::string OperandFieldText(const uint8_t* pRecord, int nFirst, int nWidth) {
    return FormatParamRef(pRecord + nFirst, nWidth, OPERAND_ENCODING_OPERAND_REF);
}

bool IsConstantFieldText(std::string_view text) {
    return text.size() == 4 && text[0] >= '0' && text[0] <= '9';
}

void PutTextChars(PanelContext& ctx, int nCell, std::string_view text, size_t nFirst, size_t nCount) {
    if (nFirst < text.size())
        PutText(ctx, nCell, text.substr(nFirst, nCount));
}

void PutSignedOperandField(PanelContext& ctx, int s, std::string_view text) {
    const bool bDigitFirst = !text.empty() && text[0] >= '0' && text[0] <= '9';
    if (text.size() == 6 && text[0] == '-') {
        SetCell(ctx, s, LCD_GLYPH_SIGN_MINUS);
        PutTextChars(ctx, s + 1, text, 1, 5);
    } else if (text.size() == 6 && bDigitFirst) {
        PutTextChars(ctx, s + 1, text, 1, 5);
    } else if (text.size() == 5) {
        PutTextChars(ctx, s + 1, text, 0, 5);
    } else {
        PutTextChars(ctx, s + 1, text, 0, 4);
    }
}

void PutSignedLiveField(PanelContext& ctx, int s, int nValue) {
    const std::string text = FormatLcdInt("%.5d", nValue);
    if (text[0] == '-') {
        SetCell(ctx, s, LCD_GLYPH_SIGN_MINUS);
        PutTextChars(ctx, s + 1, text, 1, 5);
    } else {
        PutTextChars(ctx, s + 1, text, 0, 5);
    }
}

void PutPlainFiveField(PanelContext& ctx, int s, std::string_view text) {
    PutTextChars(ctx, s, text, 0, text.size() == 5 ? 5 : 4);
}

void PutTimeSplit(PanelContext& ctx, int s, std::string_view text) {
    PutTextChars(ctx, s, text, 0, 2);
    SetCell(ctx, s + 2, LCD_GLYPH_DOT);
    PutTextChars(ctx, s + 3, text, 2, 2);
}

// The float is shown by its sign and its magnitude: the whole part and the hundredths cut, not
// rounded. The tolerance keeps a value held in hundredths (1.29 is 1.2899999 as a float) from
// losing its last hundredth.
void PutLiveDecimal(PanelContext& ctx, int s, float fValue) {
    const double fMagnitude = std::fabs(double(fValue));
    const long nHundredths = long(std::floor(fMagnitude * 100.0 + 1e-4));
    if (fValue < 0 && nHundredths > 0)
        SetCell(ctx, s, LCD_GLYPH_SIGN_MINUS);
    PutText(
        ctx, s + 1,
        FormatLcdInt("%.2d", int(nHundredths / 100)) + "." + FormatLcdInt("%.2d", int(nHundredths % 100)));
}

void PutLcdNoParameter(PanelContext& ctx, int nCell) {
    PutText(ctx, nCell, "No Parameter");
}

// ---- the field rules the block pages share -----------------------------------------------------

void PutTimerValue(PanelContext& ctx, int s, std::string_view text, int nTimeBase, bool bSplit) {
    PutTextChars(ctx, s, text, 0, 2);
    if (!bSplit) {
        PutTextChars(ctx, s + 2, text, 2, 2);
        return;
    }
    if (nTimeBase == 1) {
        SetCell(ctx, s + 2, LCD_GLYPH_DOT);
        PutTextChars(ctx, s + 3, text, 2, 2);
    } else if (nTimeBase == 2) {
        PutTextChars(ctx, s + 2, text, 2, 1);
        SetCell(ctx, s + 3, LCD_GLYPH_DOT);
        PutTextChars(ctx, s + 4, text, 3, 1);
    } else {
        PutTextChars(ctx, s + 2, text, 2, 2);
    }
}

void PutCounterValue(PanelContext& ctx, int s, std::string_view text) {
    PutTextChars(ctx, s, text, 0, text.size() == 6 ? 6 : 2);
}

void PutCompareInput(PanelContext& ctx, int s, uint8_t byKind, uint8_t byNumber) {
    if (byKind >= 0xA0) {
        PutText(ctx, s, BlockTypeText(byKind & 0x0F));
        PutText(ctx, s + 2, FormatLcdInt("%.2X", byNumber));
    } else {
        PutTimeSplit(ctx, s, FormatLcdInt("%.2X", byKind) + FormatLcdInt("%.2X", byNumber));
    }
}

std::string BcdTwoDigits(uint8_t by) {
    return FormatLcdInt("%.2d", BcdToInt(by));
}

void PutStoredWeekday(PanelContext& ctx, uint8_t by, int nCell) {
    PutLcdWeekdayName(ctx, BcdToInt(by) % 7, nCell, nCell + 1);
}

void PutHexDigits(PanelContext& ctx, int s, int nValue, int nDigits) {
    for (int i = 0; i < nDigits; ++i)
        PutText(ctx, s + i, std::string(1, HexDigit(uint8_t((nValue >> (4 * (nDigits - 1 - i))) & 0x0F))));
}

// ---- the value fields of the PI and AR pages ---------------------------------------------------

namespace {

// The signed operand fields of three-byte operands, one per line.
struct OperandRow {
    int nCell;
    int nByte;
};

void PutOperandRows(PanelContext& ctx, const uint8_t* pRecord, std::initializer_list<OperandRow> rows) {
    for (const OperandRow& row : rows)
        PutSignedOperandField(ctx, row.nCell, OperandFieldText(pRecord, row.nByte, 5));
}

// The operands of a PI record under the labels that name them, as the controller reads them.
constexpr int PID_SET_POINT = 2;
constexpr int PID_PROCESS_VALUE = 5;
constexpr int PID_SAMPLE_TIME = 8;
constexpr int PID_GAIN = 11;
constexpr int PID_INTEGRAL_TIME = 14;
constexpr int PID_DERIVATIVE_TIME = 17;

// A five-digit value from the sign cell s on with its point before the last nDecimals digits: a
// negative one with the minus glyph in the sign cell; a reference as its four characters after it.
void PutPidPointed(PanelContext& ctx, int s, std::string_view text, size_t nDecimals) {
    if (text.size() != 6 && text.size() != 5) {
        PutTextChars(ctx, s + 1, text, 0, 4);
        return;
    }
    const size_t nSkip = text.size() == 6 ? 1 : 0;
    const size_t nWhole = 5 - nDecimals;
    if (text.size() == 6 && text[0] == '-')
        SetCell(ctx, s, LCD_GLYPH_SIGN_MINUS);
    PutTextChars(ctx, s + 1, text, nSkip, nWhole);
    SetCell(ctx, s + 1 + int(nWhole), LCD_GLYPH_DOT);
    PutTextChars(ctx, s + 2 + int(nWhole), text, nSkip + nWhole, nDecimals);
}
// The controller takes Kp and Ts in hundredths (ddd.dd), Ti and Td in tenths of a second (dddd.d);
// SV and PV are plain words.
void PutPidHundredths(PanelContext& ctx, int s, std::string_view text) {
    PutPidPointed(ctx, s, text, 2);
}
void PutPidTenths(PanelContext& ctx, int s, std::string_view text) {
    PutPidPointed(ctx, s, text, 1);
}

// Sub-page 1 holds the gain and the two times, sub-page 2 the set point, the process value and the
// sampling period, stopped and running alike.
void DrawPidFirstValues(PanelContext& ctx, const PagedBlockValues& v, const PidRun& run) {
    const int b = v.nBase;
    if (v.bLive) {
        PutSignedLiveField(ctx, b + 4, run.m_nOutput);
        PutPidHundredths(ctx, b + 20, FormatLcdInt("%.5d", run.m_nKp));
        PutPidTenths(ctx, b + 36, FormatLcdInt("%.5d", run.m_nTi));
        PutPidTenths(ctx, b + 52, FormatLcdInt("%.5d", run.m_nTd));
        return;
    }
    PutPidHundredths(ctx, b + 20, OperandFieldText(v.pRecord, PID_GAIN, 5));
    PutPidTenths(ctx, b + 36, OperandFieldText(v.pRecord, PID_INTEGRAL_TIME, 5));
    PutPidTenths(ctx, b + 52, OperandFieldText(v.pRecord, PID_DERIVATIVE_TIME, 5));
}

void DrawPidSecondValues(PanelContext& ctx, const PagedBlockValues& v, const PidRun& run) {
    const int b = v.nBase;
    if (v.bLive) {
        PutSignedLiveField(ctx, b + 20, run.m_nSv);
        PutSignedLiveField(ctx, b + 36, run.m_nPv);
        PutPidHundredths(ctx, b + 52, FormatLcdInt("%.5d", run.m_nTs));
        return;
    }
    PutOperandRows(ctx, v.pRecord, {{b + 20, PID_SET_POINT}, {b + 36, PID_PROCESS_VALUE}});
    PutPidHundredths(ctx, b + 52, OperandFieldText(v.pRecord, PID_SAMPLE_TIME, 5));
}

void DrawRampFirstValues(PanelContext& ctx, const PagedBlockValues& v, const RampRun& run) {
    const int b = v.nBase;
    if (v.bLive) {
        PutSignedLiveField(ctx, b + 4, run.m_nOutput);
        PutSignedLiveField(ctx, b + 20, run.m_nLevel1);
        PutSignedLiveField(ctx, b + 36, run.m_nLevel2);
        PutSignedLiveField(ctx, b + 52, run.m_nMaxLevel);
        return;
    }
    PutOperandRows(ctx, v.pRecord, {{b + 20, 2}, {b + 36, 5}, {b + 52, 8}});
}

// The gain of a ramp, a constant in hundredths up to 10.00, as dd.dd of its last four digits (a
// negative one from a file with its sign before them); a reference as its four characters.
void PutRampGain(PanelContext& ctx, int s, std::string_view text) {
    const bool bNegative = text.size() == 6 && text[0] == '-';
    if (text.size() == 5 || bNegative) {
        if (bNegative)
            SetCell(ctx, s - 1, LCD_GLYPH_SIGN_MINUS);
        PutTimeSplit(ctx, s, text.substr(text.size() - 4));
    } else {
        PutTextChars(ctx, s, text, 0, 4);
    }
}

void DrawRampSecondValues(PanelContext& ctx, const PagedBlockValues& v, const RampRun& run) {
    const int b = v.nBase;
    if (v.bLive) {
        PutTextChars(ctx, b + 5, FormatLcdInt("%.5d", run.m_nStartStopLevel), 0, 5);
        PutTextChars(ctx, b + 21, FormatLcdInt("%.5d", run.m_nRate), 0, 5);
        PutLiveDecimal(ctx, b + 36, run.m_fGain);
        PutSignedLiveField(ctx, b + 52, run.m_nOffset);
        return;
    }
    PutPlainFiveField(ctx, b + 5, OperandFieldText(v.pRecord, 11, 5));
    PutPlainFiveField(ctx, b + 21, OperandFieldText(v.pRecord, 14, 5));
    PutRampGain(ctx, b + 37, OperandFieldText(v.pRecord, 17, 5));
    PutSignedOperandField(ctx, b + 52, OperandFieldText(v.pRecord, 20, 5));
}

}  // namespace

void DrawPidValues(PanelContext& ctx, const PagedBlockValues& v) {
    const PidRun& run = ctx.m_program.m_runState.m_pidRun[v.nIndex];
    if (v.bSecondPage)
        DrawPidSecondValues(ctx, v, run);
    else
        DrawPidFirstValues(ctx, v, run);
}

void DrawRampValues(PanelContext& ctx, const PagedBlockValues& v) {
    const RampRun& run = ctx.m_program.m_runState.m_rampRun[v.nIndex];
    if (v.bSecondPage)
        DrawRampSecondValues(ctx, v, run);
    else
        DrawRampFirstValues(ctx, v, run);
}

namespace {

constexpr int NO_PARAMETER_CELL = 33;
constexpr int KIND_LETTER_CELL = 13;
constexpr int PAGE_DIGIT_CELL = 63;
constexpr int PARAM_MODE_CELL = 31;

// What a kind's layout is drawn from: the record, the block's 0-based index into the live records
// (the same count as the table's), the live flag and, on the paged kinds, which sub-page.
struct ParamBlock {
    const uint8_t* pRecord;
    int nIndex;
    bool bLive;
    bool bSecondPage;
};

int ModeOf(const ParamBlock& b) {
    return b.pRecord[1] >> 4;
}

RunState& Run(PanelContext& ctx) {
    return ctx.m_program.m_runState;
}

void DrawTimerParams(PanelContext& ctx, const ParamBlock& b) {
    const int nTimeBase = b.pRecord[1] & 0x0F;
    if (ModeOf(b) == 0) {
        PutLcdNoParameter(ctx, NO_PARAMETER_CELL);
        return;
    }
    PutText(ctx, 33, "T");
    PutText(ctx, 35, "=");
    PutText(ctx, 41, nTimeBase >= 1 && nTimeBase <= 3 ? "Sec" : "Min");
    if (b.bLive) {
        const TimerRun& run = Run(ctx).m_timerRun[b.nIndex];
        const std::string strPreset = FormatLcdInt("%.4d", run.m_nPreset);
        const bool bSplit = strPreset.size() == 4;
        PutTimerValue(ctx, 20, FormatLcdInt("%.4d", run.m_nValue), nTimeBase, bSplit);
        PutTimerValue(ctx, 36, strPreset, nTimeBase, bSplit);
        return;
    }
    const std::string strPreset = ValueSourceFieldText(b.pRecord, 2, 3, b.pRecord[6], 4);
    PutTimerValue(ctx, 36, strPreset, nTimeBase, IsConstantFieldText(strPreset));
}

void DrawCounterWindowed(PanelContext& ctx, const ParamBlock& b) {
    PutText(ctx, 17, "T");
    PutText(ctx, 19, "=");
    SetCell(ctx, 34, LCD_GLYPH_MARK_ON);
    PutText(ctx, 49, "C");
    SetCell(ctx, 50, LCD_GLYPH_MARK_OFF);
    PutText(ctx, 51, "=");
    if (b.bLive) {
        const CounterRun& run = Run(ctx).m_counterRun[b.nIndex];
        PutTimeSplit(ctx, 20, FormatLcdInt("%.4d", run.m_nPresetCopy));
        PutText(ctx, 36, FormatLcdInt("%.6d", run.m_nOnThreshold));
        PutText(ctx, 52, FormatLcdInt("%.6d", run.m_nOffThreshold));
        return;
    }
    const uint8_t* pExtra = ctx.m_program.m_blockTables.CounterExtra(b.nIndex + 1);
    const std::string strWindow = ValueSourceFieldText(b.pRecord, 8, 9, pExtra ? *pExtra : 0, 4);
    PutTimerValue(ctx, 20, strWindow, 1, IsConstantFieldText(strWindow));
    PutText(ctx, 25, "Sec");
    PutCounterValue(ctx, 36, ValueSourceFieldText(b.pRecord, 2, 3, b.pRecord[6], 6));
    PutCounterValue(ctx, 52, ValueSourceFieldText(b.pRecord, 4, 5, b.pRecord[7], 6));
}

constexpr int COUNTER_MODE_WINDOWED = 8;

void DrawCounterParams(PanelContext& ctx, const ParamBlock& b) {
    const int nMode = ModeOf(b);
    if (nMode == 0) {
        PutLcdNoParameter(ctx, NO_PARAMETER_CELL);
        ctx.m_state.m_nLcdCursor = KIND_LETTER_CELL;
        return;
    }
    PutText(ctx, 33, "C");
    PutText(ctx, 35, "=");
    if (nMode == COUNTER_MODE_WINDOWED) {
        DrawCounterWindowed(ctx, b);
    } else if (nMode < COUNTER_MODE_WINDOWED && b.bLive) {
        const CounterRun& run = Run(ctx).m_counterRun[b.nIndex];
        PutText(ctx, 20, FormatLcdInt("%.6d", run.m_nCount));
        PutText(ctx, 36, FormatLcdInt("%.6d", run.m_nPreset));
    } else if (nMode < COUNTER_MODE_WINDOWED) {
        PutCounterValue(ctx, 36, ValueSourceFieldText(b.pRecord, 2, 3, b.pRecord[8], 6));
    }
}

void DrawCompareParams(PanelContext& ctx, const ParamBlock& b) {
    const int nMode = ModeOf(b);
    if (nMode == 0) {
        PutLcdNoParameter(ctx, NO_PARAMETER_CELL);
        ctx.m_state.m_nLcdCursor = KIND_LETTER_CELL;
        return;
    }
    const bool bSecondInput = nMode <= 3;
    PutText(ctx, 17, "Ax=");
    PutText(ctx, 25, "V");
    if (bSecondInput) {
        PutText(ctx, 33, "Ay=");
        PutText(ctx, 41, "V");
    }
    PutText(ctx, 49, "G");
    PutText(ctx, 51, "=");
    PutText(ctx, 57, "V");
    if (b.bLive) {
        // The live compare value sits one cell to the right of the stored one.
        const CompareRun& run = Run(ctx).m_compareRun[b.nIndex];
        PutTimeSplit(ctx, 20, FormatLcdInt("%.4d", run.m_nValue1));
        if (bSecondInput)
            PutTimeSplit(ctx, 36, FormatLcdInt("%.4d", run.m_nValue2));
        PutTimeSplit(ctx, 53, FormatLcdInt("%.4d", run.m_nCompare));
        PutText(ctx, 58, "V");
        return;
    }
    PutCompareInput(ctx, 20, b.pRecord[6], b.pRecord[4]);
    if (bSecondInput)
        PutCompareInput(ctx, 36, b.pRecord[7], b.pRecord[5]);
    const std::string strCompare = ValueSourceFieldText(b.pRecord, 2, 3, b.pRecord[8], 4);
    if (IsConstantFieldText(strCompare))
        PutTimeSplit(ctx, 52, strCompare);
    else
        PutTextChars(ctx, 52, strCompare, 0, 4);
}

// ---- the clock switch: BCD bytes, weekdays taken modulo 7 ----

std::string TwoDigits(int nValue) {
    return FormatLcdInt("%.2d", nValue);
}

void PutClockText(PanelContext& ctx, int s, int a, int b, const char* pszJoin, int c = -1) {
    std::string str = TwoDigits(a) + pszJoin + TwoDigits(b);
    if (c >= 0)
        str += pszJoin + TwoDigits(c);
    PutText(ctx, s, str);
}

constexpr int RTC_MODE_DATE = 3;
constexpr int RTC_MODE_PULSE = 4;

// The clock the switch runs on now: the relay's while one is connected, else the PC's; the weekday
// is always the relay clock's.
void DrawClockNow(PanelContext& ctx, int nMode) {
    const SimClockTime relay = ctx.m_hooks.DeviceClock();
    const SimClockTime now = ctx.m_hooks.Online() ? relay : ctx.m_hooks.PcClock();
    if (nMode == RTC_MODE_DATE) {
        PutClockText(ctx, 20, now.nYear % 100, now.nMonth % 100, ".", now.nDay % 100);
    } else if (nMode == RTC_MODE_PULSE) {
        PutLcdWeekdayName(ctx, relay.nWeekday, 18, 19);
        PutClockText(ctx, 21, now.nHour % 100, now.nMinute % 100, ":", now.nSecond % 100);
    } else {
        PutLcdWeekdayName(ctx, relay.nWeekday, 20, 21);
        PutClockText(ctx, 23, now.nHour % 100, now.nMinute % 100, ":");
    }
}

void DrawClockParams(PanelContext& ctx, const ParamBlock& b) {
    const uint8_t* r = b.pRecord;
    const int nMode = ModeOf(b);
    if (nMode == 0) {
        PutLcdNoParameter(ctx, NO_PARAMETER_CELL);
        return;
    }
    PutText(ctx, 32, "ON");
    if (nMode != RTC_MODE_PULSE)
        PutText(ctx, 48, "OFF");
    if (nMode == 1 || nMode == 2) {
        PutStoredWeekday(ctx, r[2], 36);
        PutText(ctx, 39, BcdTwoDigits(r[4]) + ":" + BcdTwoDigits(r[5]));
        PutStoredWeekday(ctx, r[3], 52);
        PutText(ctx, 55, BcdTwoDigits(r[6]) + ":" + BcdTwoDigits(r[7]));
    } else if (nMode == RTC_MODE_DATE) {
        PutText(ctx, 36, BcdTwoDigits(r[2]) + "." + BcdTwoDigits(r[4]) + "." + BcdTwoDigits(r[5]));
        PutText(ctx, 52, BcdTwoDigits(r[3]) + "." + BcdTwoDigits(r[6]) + "." + BcdTwoDigits(r[7]));
    } else if (nMode == RTC_MODE_PULSE) {
        PutStoredWeekday(ctx, r[3], 50);
        PutText(ctx, 53, BcdTwoDigits(r[4]) + ":" + BcdTwoDigits(r[5]) + ":" + BcdTwoDigits(r[7]));
    }
    if (b.bLive && nMode <= RTC_MODE_PULSE)
        DrawClockNow(ctx, nMode);
}

// ---- the operand blocks ----

void DrawArithParams(PanelContext& ctx, const ParamBlock& b, const ArithRun& run) {
    PutText(ctx, 17, "V1=");
    PutText(ctx, 33, "V2=");
    PutText(ctx, 49, "V3=");
    if (b.bLive) {
        PutSignedLiveField(ctx, 4, run.m_nResult);
        PutSignedLiveField(ctx, 20, run.m_nOperand1);
        PutSignedLiveField(ctx, 36, run.m_nOperand2);
        PutSignedLiveField(ctx, 52, run.m_nOperand3);
        return;
    }
    PutOperandRows(ctx, b.pRecord, {{20, 1}, {36, 4}, {52, 7}});
}

void DrawAddSubParams(PanelContext& ctx, const ParamBlock& b) {
    DrawArithParams(ctx, b, Run(ctx).m_addSubRun[b.nIndex]);
}
void DrawMulDivParams(PanelContext& ctx, const ParamBlock& b) {
    DrawArithParams(ctx, b, Run(ctx).m_mulDivRun[b.nIndex]);
}

// The PI and AR pages: their labels here, their values as every block page shows them.
PagedBlockValues ValuesOf(const ParamBlock& b) {
    return PagedBlockValues{0, b.pRecord, b.nIndex, b.bLive, b.bSecondPage};
}

// The mode of PI, AR and MX, the low nibble of byte 1, at the end of line 1.
void PutPagedMode(PanelContext& ctx, const ParamBlock& b) {
    SetCell(ctx, PARAM_MODE_CELL, HexDigitGlyph(b.pRecord[1] & 0x0F));
}

// The times carry their unit; the gain and the two process words have none.
void DrawPidParams(PanelContext& ctx, const ParamBlock& b) {
    PutText(ctx, 59, "Sec");
    if (b.bSecondPage) {
        PutText(ctx, 17, "SV=");
        PutText(ctx, 33, "PV=");
        PutText(ctx, 49, "Ts=");
    } else {
        PutText(ctx, 17, "Kp=");
        PutText(ctx, 33, "Ti=");
        PutText(ctx, 49, "Td=");
        PutText(ctx, 43, "Sec");
    }
    PutPagedMode(ctx, b);
    DrawPidValues(ctx, ValuesOf(b));
}

void DrawRampParams(PanelContext& ctx, const ParamBlock& b) {
    if (b.bSecondPage) {
        for (const auto& [nCell, pszLabel] :
             {std::pair{1, "S"}, {3, "="}, {17, "R"}, {19, "="}, {33, "A"}, {35, "="}, {49, "B"}, {51, "="}})
            PutText(ctx, nCell, pszLabel);
    } else {
        PutText(ctx, 17, "L1=");
        PutText(ctx, 33, "L2=");
        PutText(ctx, 49, "ML=");
    }
    PutPagedMode(ctx, b);
    DrawRampValues(ctx, ValuesOf(b));
}

void DrawMuxParams(PanelContext& ctx, const ParamBlock& b) {
    const MuxRun& run = Run(ctx).m_muxRun[b.nIndex];
    const int nFirst = b.bSecondPage ? 2 : 0;  // the page's first input, 0-based
    PutText(ctx, 17, "V" + std::to_string(nFirst + 1) + "=");
    PutText(ctx, 33, "V" + std::to_string(nFirst + 2) + "=");
    PutPagedMode(ctx, b);
    if (b.bLive) {
        if (!b.bSecondPage)
            PutSignedLiveField(ctx, 4, run.m_nOutput);
        PutSignedLiveField(ctx, 20, run.m_nValue[nFirst]);
        PutSignedLiveField(ctx, 36, run.m_nValue[nFirst + 1]);
        return;
    }
    const int nByte = 2 + 3 * nFirst;
    PutOperandRows(ctx, b.pRecord, {{20, nByte}, {36, nByte + 3}});
}

constexpr uint8_t MOVE_FROM_REGISTER = 0x80;

void DrawMoveParams(PanelContext& ctx, const ParamBlock& b) {
    const uint8_t* r = b.pRecord;
    PutText(ctx, 17, "ID=");
    PutText(ctx, 33, "V1=");
    PutText(ctx, 49, "V2=");
    PutHexDigits(ctx, 20, BcdToInt(r[9]) + 100 * r[8], 2);
    if (r[2] == MOVE_FROM_REGISTER)
        PutText(ctx, 36, "DR" + FormatLcdInt("%.2X", r[3]));
    else
        PutHexDigits(ctx, 36, BcdToInt(r[4]) + 100 * BcdToInt(r[3]) + 10000 * BcdToInt(r[2]), 4);
    PutText(ctx, 52, "DR" + FormatLcdInt("%.2X", r[6]));
}

// ---- the kinds ----

struct ParamKind {
    char cLetter;
    char cPrefix;  // 0: any prefix
    const char* pszName;
    int nNameCell;
    BlockTable table;
    void (*pDraw)(PanelContext&, const ParamBlock&);
    bool bHasLive;
    bool bLiveFields;    // the running page shows the simulation's values in the record's fields
    bool bPaged;         // two sub-pages, chosen by the window's cell 63
    bool bCursorAlways;  // the cursor goes onto the kind letter whatever the block holds
};

// AR is named by its prefix before the clock switch, which shares its letter. The running clock
// switch shows the clock beside its stored times.
constexpr ParamKind PARAM_KINDS[] = {
    {'T', 0, "T", 13, BlockTable::T, DrawTimerParams, true, true, false, true},
    {'C', 0, "C", 13, BlockTable::C, DrawCounterParams, true, true, false, false},
    {'G', 0, "G", 13, BlockTable::G, DrawCompareParams, true, true, false, false},
    {'R', 'A', "AR", 12, BlockTable::AR, DrawRampParams, true, true, true, false},
    {'R', 0, "R", 13, BlockTable::R, DrawClockParams, true, false, false, true},
    {'D', 0, "MD", 12, BlockTable::MD, DrawMulDivParams, true, true, false, false},
    {'S', 0, "AS", 12, BlockTable::AS, DrawAddSubParams, true, true, false, false},
    {'I', 0, "PI", 12, BlockTable::PI, DrawPidParams, true, true, true, false},
    {'X', 0, "MX", 12, BlockTable::MX, DrawMuxParams, true, true, true, false},
    {'U', 0, "MU", 12, BlockTable::MU, DrawMoveParams, false, false, false, false},
};

// A live record is read at the record's index, so each kind's live array holds as many blocks as
// its table.
static_assert(BlockTableOf(BlockTable::T).nRecords == RUN_BLOCKS &&
              BlockTableOf(BlockTable::C).nRecords == RUN_BLOCKS &&
              BlockTableOf(BlockTable::G).nRecords == RUN_BLOCKS &&
              BlockTableOf(BlockTable::AS).nRecords == RUN_BLOCKS &&
              BlockTableOf(BlockTable::MD).nRecords == RUN_BLOCKS);
static_assert(BlockTableOf(BlockTable::PI).nRecords == RUN_SMALL_BLOCKS &&
              BlockTableOf(BlockTable::MX).nRecords == RUN_SMALL_BLOCKS &&
              BlockTableOf(BlockTable::AR).nRecords == RUN_SMALL_BLOCKS);

const ParamKind* FindParamKind(char cPrefix, char cLetter) {
    for (const ParamKind& kind : PARAM_KINDS)
        if (kind.cLetter == cLetter && (kind.cPrefix == 0 || kind.cPrefix == cPrefix))
            return &kind;
    return nullptr;
}

void DrawParamPage(PanelContext& ctx, char cPrefix, char cLetter, int nNumber, bool bLive) {
    LcdPanelState& s = ctx.m_state;
    const bool bSecondPage = s.m_lcd[PAGE_DIGIT_CELL] == LCD_GLYPH_PAGE_1;
    std::fill(s.m_lcd, s.m_lcd + LCD_WINDOW_CELLS, LCD_GLYPH_BLANK);
    const ParamKind* pKind = FindParamKind(cPrefix, cLetter);
    // The keys turn the sub-pages of the page drawn last, and of no other.
    s.m_bLcdPagedBlock = pKind && pKind->bPaged ? 1 : 0;
    if (!pKind)
        return;
    PutText(ctx, pKind->nNameCell, pKind->pszName);
    PutText(ctx, 14, FormatLcdInt("%.2X", nNumber & 0xFF));
    if (pKind->bCursorAlways)
        s.m_nLcdCursor = KIND_LETTER_CELL;
    // A number no record has (0, or above the kind's count, as a coil from a file may name) shows the
    // page's name and number alone.
    const uint8_t* pRecord = ctx.m_program.m_blockTables.Record(pKind->table, nNumber);
    if (!pRecord)
        return;
    if (pKind->bPaged)
        SetCell(ctx, PAGE_DIGIT_CELL, bSecondPage ? LCD_GLYPH_PAGE_2 : LCD_GLYPH_PAGE_1);
    const ParamBlock block{pRecord, nNumber - 1, pKind->bHasLive && bLive, pKind->bPaged && bSecondPage};
    pKind->pDraw(ctx, block);
}

char ShownPrefix(const LcdPanelState& s) {
    return GlyphToChar(s.m_lcd[12]);
}
char ShownLetter(const LcdPanelState& s) {
    return GlyphToChar(s.m_lcd[13]);
}

// The page on screen drawn again, on the sub-page it shows (the renderer turns to the page after the
// digit it finds), the cursor where it was.
void RedrawShownParamPage(PanelContext& ctx, bool bLive) {
    LcdPanelState& s = ctx.m_state;
    const LcdGlyph digit = s.m_lcd[PAGE_DIGIT_CELL];
    if (digit == LCD_GLYPH_PAGE_1 || digit == LCD_GLYPH_PAGE_2)
        s.m_lcd[PAGE_DIGIT_CELL] = digit == LCD_GLYPH_PAGE_1 ? LCD_GLYPH_PAGE_2 : LCD_GLYPH_PAGE_1;
    const int nCursor = s.m_nLcdCursor;
    DrawParamPage(ctx, ShownPrefix(s), ShownLetter(s),
                  std::max(HexNumberValue(GlyphToChar(s.m_lcd[14]), GlyphToChar(s.m_lcd[15])), 0), bLive);
    s.m_nLcdCursor = nCursor;
}

}  // namespace

void DrawLcdParamPage(PanelContext& ctx, char cPrefix, char cLetter, int nNumber) {
    DrawParamPage(ctx, cPrefix, cLetter, nNumber, Live(ctx));
}

void RefreshLcdParamPage(PanelContext& ctx) {
    if (!Live(ctx))
        return;
    RestoreCursorGlyph(ctx);
    RedrawShownParamPage(ctx, true);
    ReloadCursorGlyph(ctx);
}

void RedrawLcdParamPage(PanelContext& ctx) {
    RedrawShownParamPage(ctx, Live(ctx));
}

bool DrawLcdParamPageFromRecord(PanelContext& ctx) {
    const ParamKind* pKind = FindParamKind(ShownPrefix(ctx.m_state), ShownLetter(ctx.m_state));
    if (!Live(ctx) || !pKind || !pKind->bLiveFields)
        return false;
    RedrawShownParamPage(ctx, false);
    return true;
}

}  // namespace panel
