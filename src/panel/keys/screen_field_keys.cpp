// Front-panel keypad: the set values of a shown text screen edited on the LCD (the cursor inside a
// field, the steps of its value, the store into its block and, online, into the relay), and the value
// steps of the RTC SET item's clock and summer-time pages.
#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "link/comm_protocol.h"
#include "link/command_table.h"
#include "link/device_settings_rules.h"
#include "model/element_kinds.h"
#include "model/rtc_page_model.h"
#include "model/screen_set_value.h"
#include "model/shared_codes.h"
#include "panel/keys/key_rules.h"
#include "panel/menu_actions.h"
#include "panel/pages/lcd_pages.h"
#include "panel/text_screen_reader.h"
#include "panel/text_screen_render.h"
#include "panel/value_steps.h"
#include "res/string_ids.h"

namespace {

using namespace panel;

constexpr int COLS = LCD_LINE_CELLS;
constexpr int VALUE_COL = 5;
constexpr int CLOCK_MODE_DATE = 3;
constexpr int COUNTER_MODE_WINDOW = 8;

char CharAt(const LcdPanelState& s, int nCell) {
    return GlyphToChar(s.m_lcd[nCell]);
}

bool DigitAt(const LcdPanelState& s, int nCell) {
    return std::isdigit(static_cast<unsigned char>(CharAt(s, nCell))) != 0;
}

int DigitValueAt(const LcdPanelState& s, int nCell) {
    return DigitAt(s, nCell) ? CharAt(s, nCell) - '0' : 0;
}

int TwoDigitsAt(const LcdPanelState& s, int nCell) {
    return 10 * DigitValueAt(s, nCell) + DigitValueAt(s, nCell + 1);
}

uint8_t Bcd(int nValue) {
    return uint8_t((nValue / 10 % 10) << 4 | nValue % 10);
}

// The items of the shown screen; none while no screen 1..31 is shown.
std::vector<ScreenItem> ShownScreenItems(const PanelContext& ctx) {
    const int nScreen = ctx.m_state.m_nTextScreen;
    if (nScreen < 1 || nScreen >= TEXT_SCREEN_COUNT)
        return {};
    return ReadTextScreen(ctx.m_program.m_textScreens[nScreen]);
}

// The set-value field of the shown screen that the cursor's LCD line belongs to. A clock switch's
// field spans three lines; its sub-index becomes that of the line.
std::optional<ScreenItem> SetValueFieldAtCursor(const PanelContext& ctx) {
    const int nLine = ctx.m_state.m_nLcdCursor / COLS;
    for (ScreenItem item : ShownScreenItems(ctx)) {
        if (item.kind != ScreenItemKind::RowField || !item.bSetValue)
            continue;
        if (nLine < item.nRow || nLine >= item.nRow + item.nRows)
            continue;
        item.nSubIndex += nLine - item.nRow;
        return item;
    }
    return std::nullopt;
}

int ModeOf(const PanelContext& ctx, BlockTable table, int n) {
    const uint8_t* rec = ctx.m_program.m_blockTables.Record(table, n);
    return rec ? rec[1] >> 4 : 0;
}

// ---- the cursor inside a field ----------------------------------------------------------------------

struct ColumnRange {
    int nFirst;
    int nLast;
};

// The columns the cursor walks in the field of a line; a reference walks its two number digits.
ColumnRange FieldRange(const PanelContext& ctx, const ScreenItem& item, int nLineBase) {
    const LcdPanelState& s = ctx.m_state;
    auto at = [&](int nCol) { return CharAt(s, nLineBase + nCol); };
    const bool bConstant = DigitAt(s, nLineBase + VALUE_COL);
    const bool bWideConstant = DigitAt(s, nLineBase + 6);
    switch (item.byKind) {
        case 'T':
            // dd.dd and ddd.d walk five cells and pass the point; four digits end in column 8.
            if (!bConstant)
                return {7, 8};
            return at(6) == '.' || at(7) == '.' || at(8) == '.' ? ColumnRange{5, 9} : ColumnRange{5, 8};
        case 'C':
            if (!bConstant)
                return {7, 8};
            return at(7) == '.' ? ColumnRange{5, 9} : ColumnRange{5, 10};
        case 'G':
            return bConstant ? ColumnRange{5, 9} : ColumnRange{7, 8};
        case 'O':
            return bWideConstant ? ColumnRange{6, 10} : ColumnRange{8, 9};
        case 'D':
            if (!bWideConstant)
                return {8, 9};
            return ctx.m_program.m_nDeviceSet[5] == 1 ? ColumnRange{5, 10} : ColumnRange{6, 10};
        default:
            return {-1, -1};
    }
}

// A clock switch's lines: the date form walks the digits of mm-dd, the weekly and time forms jump
// between the second digits of the two pairs.
int NextClockColumn(int nColumn, bool bRight, bool bDate) {
    if (!bDate)
        return bRight ? (nColumn == 6 ? 9 : nColumn) : (nColumn == 9 ? 6 : nColumn);
    int nNext = nColumn + (bRight ? 1 : -1);
    if (nNext == 7)
        nNext += bRight ? 1 : -1;
    return std::clamp(nNext, 5, 9);
}

int NextFieldColumn(const PanelContext& ctx, const ScreenItem& item, int nLineBase, int nColumn,
                    bool bRight) {
    const LcdPanelState& s = ctx.m_state;
    const ColumnRange range = FieldRange(ctx, item, nLineBase);
    if (range.nFirst < 0)
        return nColumn;
    int nNext = std::clamp(nColumn + (bRight ? 1 : -1), range.nFirst, range.nLast);
    if (CharAt(s, nLineBase + nNext) == '.')
        nNext = std::clamp(nNext + (bRight ? 1 : -1), range.nFirst, range.nLast);
    if (CharAt(s, nLineBase + nNext) == '.')
        return nColumn;  // a point at the range's end is never a place for the cursor
    // A blank is no digit: back to where the step came from, but a signed register's sign cell,
    // blank while positive, can be reached from the left.
    const bool bSignCell = item.byKind == 'D' && nNext == VALUE_COL && !bRight;
    if (s.m_lcd[nLineBase + nNext] == LCD_GLYPH_BLANK && !bSignCell)
        nNext -= bRight ? 1 : -1;
    return nNext;
}

// ---- the store into the block ---------------------------------------------------------------------

// The digits of nCount value cells from nCell, a point passed over; cells that are no digit count 0.
std::string DigitsFrom(const LcdPanelState& s, int nCell, int nCount) {
    std::string str;
    for (int c = nCell; int(str.size()) < nCount && c < nCell + nCount + 1; ++c)
        if (CharAt(s, c) != '.')
            str += DigitAt(s, c) ? CharAt(s, c) : '0';
    return str;
}

// A value field stored as a ValueSource: where its three bytes go (null where the record keeps none)
// and the digits of a constant.
struct SourceField {
    std::array<uint8_t*, 3> bytes;
    int nDigits;
};

// The bytes of record rec at three offsets (-1: none).
std::array<uint8_t*, 3> RecordBytes(uint8_t* rec, int b0, int b1, int b2) {
    return {rec + b0, rec + b1, b2 >= 0 ? rec + b2 : nullptr};
}

// A four-digit constant fills the first two bytes; the third, which only a reference reads, stays.
void StoreSourceField(PanelContext& ctx, const SourceField& f, int nFirstCell) {
    int nCode = 0;
    int nBytes = 3;
    if (DigitAt(ctx.m_state, nFirstCell)) {
        const std::string d = DigitsFrom(ctx.m_state, nFirstCell, f.nDigits);
        for (size_t i = 0; i < d.size(); ++i)
            nCode |= (d[i] - '0') << (4 * (5 - int(i)));
        nBytes = f.nDigits / 2;
    } else {
        nCode = LcdOperandAt(ctx, nFirstCell, 4);
        if (nCode == 0)
            return;  // the cells name nothing the record can hold
    }
    for (int i = 0; i < nBytes; ++i)
        if (uint8_t* p = f.bytes[size_t(i)])
            *p = uint8_t(nCode >> (16 - 8 * i));
}

void StoreTimerField(PanelContext& ctx, const ScreenItem& item, int nBase) {
    if (uint8_t* rec = ctx.m_program.m_blockTables.Record(BlockTable::T, item.nNumber))
        StoreSourceField(ctx, {RecordBytes(rec, 2, 3, 6), 4}, nBase + VALUE_COL);
}

void StoreCounterField(PanelContext& ctx, const ScreenItem& item, int nBase) {
    BlockParamTables& t = ctx.m_program.m_blockTables;
    uint8_t* rec = t.Record(BlockTable::C, item.nNumber);
    if (!rec)
        return;
    if (rec[1] >> 4 != COUNTER_MODE_WINDOW) {
        StoreSourceField(ctx, {RecordBytes(rec, 2, 3, 8), 6}, nBase + VALUE_COL);
        return;
    }
    // The window's third byte is the counter's extra byte, as the block page keeps it: a two-letter
    // reference's number, zero for a constant.
    const std::array<std::array<uint8_t*, 3>, 3> fields = {
        std::array<uint8_t*, 3>{rec + 8, rec + 9, t.CounterExtra(item.nNumber)}, RecordBytes(rec, 2, 3, 6),
        RecordBytes(rec, 4, 5, 7)};
    if (item.nSubIndex < 1 || item.nSubIndex > 3)
        return;
    StoreSourceField(ctx, {fields[size_t(item.nSubIndex - 1)], item.nSubIndex == 1 ? 4 : 6},
                     nBase + VALUE_COL);
    if (uint8_t* pExtra = fields[0][2];
        item.nSubIndex == 1 && pExtra && DigitAt(ctx.m_state, nBase + VALUE_COL))
        *pExtra = 0;
}

// A kind's name without the blank that pads a one-letter name.
std::string KindName(int nKind) {
    std::string str = BlockTypeText(nKind);
    std::erase(str, ' ');
    return str;
}

// A comparator input: an analog input by its kind and number, or a constant dd.dd (the hundredths
// pair in the number byte, the integer pair in the kind byte). The kind is read as the LCD shows it,
// in two cells with a blank before a one-letter kind (" A02", "AT03").
void StoreCompareInput(PanelContext& ctx, uint8_t* pNumber, uint8_t* pKind, int nCell) {
    const LcdPanelState& s = ctx.m_state;
    if (DigitAt(s, nCell)) {
        *pKind = Bcd(TwoDigitsAt(s, nCell));
        *pNumber = Bcd(TwoDigitsAt(s, nCell + 3));
        return;
    }
    const std::string strLetters{CharAt(s, nCell), CharAt(s, nCell + 1)};
    for (int nKind = okV; nKind <= okAR; ++nKind) {
        if (BlockTypeText(nKind) == strLetters) {
            *pKind = uint8_t(0xF0 + nKind);
            *pNumber = uint8_t(HexNumberOf(s.m_lcd[nCell + 2], s.m_lcd[nCell + 3]));
            return;
        }
    }
}

void StoreCompareField(PanelContext& ctx, const ScreenItem& item, int nBase) {
    uint8_t* rec = ctx.m_program.m_blockTables.Record(BlockTable::G, item.nNumber);
    if (!rec)
        return;
    if (item.nSubIndex == 1 || item.nSubIndex == 2)
        StoreCompareInput(ctx, rec + 3 + item.nSubIndex, rec + 5 + item.nSubIndex, nBase + VALUE_COL);
    else if (item.nSubIndex == 3)
        StoreSourceField(ctx, {RecordBytes(rec, 2, 3, 8), 4}, nBase + VALUE_COL);
}

// An analog output's value: a constant dd.dd in hundredths, kept in the record as the relay counts it
// (a current range in quarters) with the simulated output's 12-bit count beside it; or a reference
// by its operand code.
void StoreOutputField(PanelContext& ctx, const ScreenItem& item, int nBase) {
    constexpr int AQ_COL = 6;
    constexpr int COUNT_FULL = 4096;
    const LcdPanelState& s = ctx.m_state;
    uint8_t* rec = ctx.m_program.m_blockTables.Record(BlockTable::AQ, item.nNumber);
    if (!rec)
        return;
    if (!DigitAt(s, nBase + AQ_COL)) {
        std::string strName;
        for (int c = 0; c < 4; ++c)
            strName += CharAt(s, nBase + AQ_COL + c);
        if (const int nCode = OperandDeviceCode12(strName); nCode >= 0) {
            rec[1] = uint8_t(nCode >> 8);
            rec[2] = uint8_t(nCode);
            rec[3] = 0;
        }
        return;
    }
    RunState& run = ctx.m_program.m_runState;
    const int nMode = AqOutputMode(run, item.nNumber);
    const bool bCurrent = nMode != 0 && nMode != 2;  // the current ranges count in quarters
    int nValue = std::stoi(DigitsFrom(s, nBase + AQ_COL, 4));
    if (bCurrent)
        nValue = (nValue + 2) / 4;
    rec[1] = 0;
    rec[2] = Bcd(nValue / 100);
    rec[3] = Bcd(nValue % 100);
    const int nCount = nValue * COUNT_FULL / 1000;
    if (item.nNumber >= 1 && item.nNumber <= RUN_ANALOG_CHANNELS)
        AqCount(run, item.nNumber - 1) = std::min(nCount, (bCurrent ? COUNT_FULL / 2 : COUNT_FULL) - 1);
}

// A stored weekday: Sunday is kept as 7, which the relay reads as the end of its week.
uint8_t StoredWeekday(PanelContext& ctx, int nCell) {
    const int nWeekday = LcdWeekdayFromGlyphs(ctx, nCell, nCell + 1);
    return uint8_t(nWeekday == 0 ? 7 : nWeekday);
}

void StoreClockField(PanelContext& ctx, const ScreenItem& item, int nBase) {
    uint8_t* rec = ctx.m_program.m_blockTables.Record(BlockTable::R, item.nNumber);
    const int nMode = rec ? rec[1] >> 4 : 0;
    if (!rec || item.nSubIndex < 1 || item.nSubIndex > 3 || nMode < 1 || nMode > CLOCK_MODE_DATE)
        return;
    uint8_t* pPair = rec + 2 * item.nSubIndex;
    if (nMode != CLOCK_MODE_DATE && item.nSubIndex == 1) {
        pPair[0] = StoredWeekday(ctx, nBase + 5);
        pPair[1] = StoredWeekday(ctx, nBase + 8);
        return;
    }
    pPair[0] = Bcd(TwoDigitsAt(ctx.m_state, nBase + 5));
    pPair[1] = Bcd(TwoDigitsAt(ctx.m_state, nBase + 8));
}

// ---- the PW request ---------------------------------------------------------------------------------

// A ValueSource's first byte 0xA0 starts a two-letter reference, which the PW request's one letter
// cannot name.
constexpr uint8_t SOURCE_TWO_LETTER_REF = 0xA0;

// A one-letter reference kept in a ValueSource's first byte: its letter and its number as two hex
// digits (A05, T1A, C12), then blanks to the field's width. Empty for a constant.
std::string ReferenceChars(uint8_t by, int nWidth) {
    // By the high nibble 0xA..0xF: A, T01..T0F, C01..C0F, V, T10..T1F, C10..C1F.
    static constexpr char LETTERS[] = {'A', 'T', 'C', 'V', 'T', 'C'};
    if (by <= SOURCE_TWO_LETTER_REF)
        return {};
    const int nHigh = by >> 4;
    const int nNumber = (nHigh >= 0xE ? 0x10 : 0) + (by & 0x0F);
    std::string str{LETTERS[nHigh - 0xA], HexDigitChar(nNumber >> 4), HexDigitChar(nNumber & 0x0F)};
    return str + std::string(size_t(std::max(0, nWidth - 3)), ' ');
}

std::string DecimalChars(int nValue, int nWidth) {
    std::string str = std::to_string(nValue);
    return std::string(size_t(std::max(0, nWidth - int(str.size()))), '0') + str;
}

std::string SourceChars(const uint8_t* rec, int b0, int b1, int b2, int nWidth) {
    const std::string strRef = ReferenceChars(rec[b0], nWidth);
    if (!strRef.empty())
        return strRef;
    int nValue = 100 * BcdToInt(rec[b0]) + BcdToInt(rec[b1]);
    if (b2 >= 0)
        nValue = 100 * nValue + BcdToInt(rec[b2]);
    return DecimalChars(nValue, nWidth);
}

std::string Hex2(int n) {
    return {HexDigitChar((n >> 4) & 0x0F), HexDigitChar(n & 0x0F)};
}

// A comparator's input byte of 0xA0 and above names a reference kind by its low nibble; one below is
// the whole volts of a constant.
constexpr uint8_t COMPARE_INPUT_REFERENCE = 0xA0;

// The inputs the PW request names in three characters: a one-letter kind (V, A, T, C) and the number.
bool IsOneLetterInput(uint8_t byKind) {
    const int nKind = byKind & 0x0F;
    return byKind >= COMPARE_INPUT_REFERENCE && nKind >= okV && nKind <= okC;
}

// A comparator input of a one-letter kind in three characters: its letter and its number.
std::string CompareInputChars(uint8_t byNumber, uint8_t byKind) {
    return KindName(byKind & 0x0F) + Hex2(byNumber);
}

struct PwPayload {
    std::string text;
    int nIndex = -1;
};

PwPayload ClockPayload(const uint8_t* r) {
    switch (r[1] >> 4) {
        case 1:
        case 2:
            return {std::string{HexDigitChar(r[2] % 7), HexDigitChar(r[3] % 7)} + Hex2(r[4]) + Hex2(r[5]) +
                        Hex2(r[6]) + Hex2(r[7]),
                    CMD_PW_PARAM};
        case 3:
            return {Hex2(r[2]) + Hex2(r[3]) + Hex2(r[4]) + Hex2(r[5]) + Hex2(r[6]) + Hex2(r[7]),
                    CMD_SPARE_57};
        case 4:
            return {std::string{'0', HexDigitChar(r[3] % 7)} + Hex2(r[4]) + Hex2(r[5]) + "00" + Hex2(r[7]),
                    CMD_PW_PARAM};
        default:
            return {};
    }
}

// The block holds a value the payload cannot name: a ValueSource's two-letter reference, which the
// payload names by one letter, or a comparator input that is a constant or of a two-letter kind (AT,
// AQ, ...), where the payload has three characters for a letter and a number.
bool PayloadCannotCarry(const uint8_t* r, char cKind) {
    auto twoLetter = [r](std::initializer_list<int> bytes) {
        return std::ranges::any_of(bytes, [r](int b) { return r[b] == SOURCE_TWO_LETTER_REF; });
    };
    switch (cKind) {
        case 'T':
            return twoLetter({2});
        case 'G':
            return twoLetter({2}) || !IsOneLetterInput(r[6]) || !IsOneLetterInput(r[7]);
        case 'C':
            return r[1] >> 4 == COUNTER_MODE_WINDOW ? twoLetter({8, 2, 4}) : twoLetter({2});
        default:
            return false;
    }
}

PwPayload PayloadOf(const BlockParamTables& t, char cKind, int n) {
    const BlockTable table = cKind == 'T'   ? BlockTable::T
                             : cKind == 'C' ? BlockTable::C
                             : cKind == 'G' ? BlockTable::G
                                            : BlockTable::R;
    const uint8_t* r = t.Record(table, n);
    if (!r || PayloadCannotCarry(r, cKind))
        return {};
    switch (cKind) {
        case 'T':
            return {SourceChars(r, 2, 3, -1, 5), CMD_SPARE_51};
        case 'C':
            if (r[1] >> 4 != COUNTER_MODE_WINDOW)
                return {SourceChars(r, 2, 3, 8, 6), CMD_SPARE_53};
            return {SourceChars(r, 8, 9, -1, 5) + SourceChars(r, 2, 3, 6, 6) + SourceChars(r, 4, 5, 7, 6),
                    CMD_SPARE_55};
        case 'G': {
            std::string strCompare = ReferenceChars(r[2], 3);
            strCompare = strCompare.empty() ? DecimalChars(100 * BcdToInt(r[2]) + BcdToInt(r[3]), 4)
                                            : strCompare.substr(0, 3) + " ";
            return {CompareInputChars(r[4], r[6]) + CompareInputChars(r[5], r[7]) + strCompare, CMD_SPARE_58};
        }
        case 'R':
            return ClockPayload(r);
        default:
            return {};
    }
}

// ---- the steps of a clock switch's lines ------------------------------------------------------------

// A month of a date: Up runs 1..12 and on to 0, which the relay's dates allow; Down from 1 gives 12.
int StepDateMonth(int nMonth, bool bUp) {
    return bUp ? WrapStepValue(nMonth, 0, 12, 1) : WrapStepValue(nMonth, 1, 12, -1);
}

void StepClockDate(PanelContext& ctx, int nBase, int nColumn, bool bUp) {
    LcdPanelState& s = ctx.m_state;
    const int nMonth = TwoDigitsAt(s, nBase + 5);
    if (nColumn == 6) {
        PutTwoDigits(ctx, nBase + 5, StepDateMonth(nMonth, bUp));
    } else if (nColumn == 9) {
        const int nDay = WrapStepValue(TwoDigitsAt(s, nBase + 8), 1, 31, bUp ? 1 : -1);
        PutTwoDigits(ctx, nBase + 8, ClampDayOfMonth(0, nMonth, nDay));
    }
}

void StepClockLine(PanelContext& ctx, const ScreenItem& item, int nBase, bool bUp) {
    LcdPanelState& s = ctx.m_state;
    const int nStep = bUp ? 1 : -1;
    const int nColumn = s.m_nLcdCursor % COLS;
    const int nMode = ModeOf(ctx, BlockTable::R, item.nNumber);
    const int nPair = nBase + (nColumn == 6 ? 5 : 8);
    if (nMode == CLOCK_MODE_DATE) {
        if (item.nSubIndex == 1 && DigitAt(s, s.m_nLcdCursor))
            SetCell(ctx, s.m_nLcdCursor,
                    CharToGlyph(char('0' + WrapStepValue(DigitValueAt(s, s.m_nLcdCursor), 0, 9, nStep))));
        else if (item.nSubIndex == 2 || item.nSubIndex == 3)
            StepClockDate(ctx, nBase, nColumn, bUp);
        return;
    }
    if ((nMode != 1 && nMode != 2) || (nColumn != 6 && nColumn != 9))
        return;
    if (item.nSubIndex == 1)
        PutLcdWeekdayName(ctx, WrapStepValue(LcdWeekdayFromGlyphs(ctx, nPair, nPair + 1), 0, 6, nStep), nPair,
                          nPair + 1);
    else if (item.nSubIndex == 2 || item.nSubIndex == 3)
        PutTwoDigits(ctx, nPair, WrapStepValue(TwoDigitsAt(s, nPair), 0, nColumn == 6 ? 23 : 59, nStep));
}

// ---- the edit begun and the operand kind stepped -----------------------------------------------------

// The set values whose rows a running screen shows as the run uses them; a clock switch's rows always
// show its record.
constexpr std::string_view EDITED_FROM_RECORD = "TCGDO";

// Where the edit of a field begins: a reference on its number's units digit, whatever digit the
// running value had the cursor on; a constant on the cursor's digit, or the nearest digit of the
// field (a signed register's sign cell too).
int EditColumn(const PanelContext& ctx, const ScreenItem& item, int nLineBase, int nColumn) {
    const LcdPanelState& s = ctx.m_state;
    const ColumnRange range = FieldRange(ctx, item, nLineBase);
    if (range.nFirst < 0)
        return nColumn;
    if (range.nLast - range.nFirst == 1)
        return range.nLast;
    const auto editable = [&](int c) {
        return DigitAt(s, nLineBase + c) || (item.byKind == 'D' && c == VALUE_COL && c >= range.nFirst);
    };
    const int nFrom = std::clamp(nColumn, range.nFirst, range.nLast);
    for (int d = 0; d <= range.nLast - range.nFirst; ++d)
        for (const int c : {nFrom - d, nFrom + d})
            if (c >= range.nFirst && c <= range.nLast && editable(c))
                return c;
    return nFrom;
}

// The columns SEL steps through the operand kinds on a set-value row, and what a new constant shows:
// the point's column and a column to blank (-1: none).
struct KindCycle {
    char cKind;
    int nFirst;
    int nWidth;
    int nPoint;
    int nBlank;
};
constexpr KindCycle SCREEN_KIND_CYCLES[] = {
    {'C', 5, 6, -1, -1},
    {'G', 5, 5, 7, -1},
    {'O', 6, 5, 8, -1},
    {'D', 6, 5, -1, -1},
};
constexpr int D_SIGN_COL = 5;  // a register's sign goes with the change of kind

// The new constant of a timer takes the form of its time base: dd.dd, ddd.d or four digits.
KindCycle TimerCycle(const PanelContext& ctx, int nNumber) {
    const uint8_t* rec = ctx.m_program.m_blockTables.Record(BlockTable::T, nNumber);
    const int nTimeBase = rec ? rec[1] & 0x0F : 0;
    if (nTimeBase == 1)
        return {'T', 5, 5, 7, -1};
    if (nTimeBase == 2)
        return {'T', 5, 5, 8, -1};
    return {'T', 5, 5, -1, 9};
}

// A timer's field by its time base, a window counter's first value as dd.dd in five cells, the other
// kinds by their row of the table.
std::optional<KindCycle> CycleOf(const PanelContext& ctx, const ScreenItem& item) {
    if (item.byKind == 'T')
        return TimerCycle(ctx, item.nNumber);
    if (item.byKind == 'C' && item.nSubIndex == 1 &&
        ModeOf(ctx, BlockTable::C, item.nNumber) == COUNTER_MODE_WINDOW)
        return KindCycle{'C', 5, 5, 7, -1};
    for (const KindCycle& c : SCREEN_KIND_CYCLES)
        if (c.cKind == char(item.byKind))
            return c;
    return std::nullopt;
}

// ---- the M fields -------------------------------------------------------------------------------------

// The marker an M field under the cursor names: a current-value row on the cursor's line, or an
// inline field whose marker cell the cursor is on.
std::optional<int> MarkerUnderCursor(const PanelContext& ctx) {
    const int c = ctx.m_state.m_nLcdCursor;
    for (const ScreenItem& item : ShownScreenItems(ctx)) {
        if (item.byKind != 'M' || item.nRow != c / COLS)
            continue;
        const bool bRow = item.kind == ScreenItemKind::RowField && !item.bSetValue;
        const bool bInline = item.kind == ScreenItemKind::InlineField && item.nCol == c % COLS;
        if ((bRow || bInline) && item.nNumber >= 1 && item.nNumber <= int(std::size(ctx.m_elemState.m_m)))
            return item.nNumber;
    }
    return std::nullopt;
}

// OK on an M field: the marker takes the state chosen for it, in the relay too while it is monitored.
bool CommitScreenMarker(PanelContext& ctx) {
    const std::optional<int> n = MarkerUnderCursor(ctx);
    if (!n)
        return false;
    const int nState = ctx.m_state.m_nScreenMarkerState ? 1 : 0;
    ctx.m_elemState.m_m[*n - 1] = nState;
    if (ctx.m_hooks.Monitoring())
        ctx.m_hooks.ForceElement(std::string{'M', HexDigitChar((*n >> 4) & 0x0F), HexDigitChar(*n & 0x0F)},
                                 nState != 0);
    return true;
}

// ---- the RTC SET item's pages -------------------------------------------------------------------------

// A value of the summer-time rule: the two entry digits ending at its cell, and their range.
struct SummerValue {
    int nCell;
    int nLow;
    int nHigh;
};
constexpr SummerValue SUMMER_VALUES[] = {{31, 0, 23}, {42, 1, 12}, {47, 0, 5}, {58, 1, 12}, {63, 0, 5}};

}  // namespace

namespace panel {

int ClampDayOfMonth(int nYear, int nMonth, int nDay) {
    return std::min(nDay, RtcMonthDays(nMonth, nYear));
}

int BuildScreenBlockParam(std::span<uint8_t> frame, const BlockParamTables& tables, char cKind, int nNumber) {
    const PwPayload payload = PayloadOf(tables, cKind, nNumber);
    if (payload.nIndex < 0)
        return 0;
    const int nLength = g_nRequestLen[payload.nIndex];
    constexpr int HEAD = 7;
    if (int(frame.size()) < nLength || HEAD + 3 + int(payload.text.size()) + 3 != nLength)
        return 0;
    CCommProtocol::WriteRequestHead(frame, "PW");
    // Two hex digits of the block number: for 1..15 the '0' and the digit the relay has always read.
    const std::string strBlock{char(cKind), HexDigitChar((nNumber >> 4) & 0x0F),
                               HexDigitChar(nNumber & 0x0F)};
    std::copy(strBlock.begin(), strBlock.end(), frame.begin() + HEAD);
    std::copy(payload.text.begin(), payload.text.end(), frame.begin() + HEAD + 3);
    CCommProtocol::AddChecksum(frame, nLength);
    return nLength;
}

// A value the request cannot carry stays in the program only, and the user hears that the relay did
// not get it.
void SendScreenBlockParam(PanelContext& ctx, char cKind, int nNumber) {
    std::array<uint8_t, 64> request{};
    if (const int nLength = BuildScreenBlockParam(request, ctx.m_program.m_blockTables, cKind, nNumber))
        ctx.m_hooks.Transact(std::span<const uint8_t>(request.data(), size_t(nLength)),
                             PayloadOf(ctx.m_program.m_blockTables, cKind, nNumber).nIndex);
    else
        ctx.m_hooks.ShowMessage(res::IDS_SCREEN_VALUE_NOT_SENT);
}

void ReadScreenMarkerState(PanelContext& ctx) {
    if (const std::optional<int> n = MarkerUnderCursor(ctx))
        ctx.m_state.m_nScreenMarkerState = ctx.m_elemState.m_m[*n - 1] ? 0 : 1;
}

void BeginScreenFieldEdit(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    const int nLine = s.m_nLcdCursor / COLS;
    const std::optional<ScreenItem> item = SetValueFieldAtCursor(ctx);
    // A running screen shows a set value as the run uses it: the edit starts from the record's, so
    // that OK stores only what the user steps.
    if (item && std::string_view(EDITED_FROM_RECORD).find(char(item->byKind)) != std::string_view::npos) {
        const int nBase = COLS * nLine;
        DrawStoredScreenLine(ctx, nLine);
        s.m_nLcdCursor = nBase + EditColumn(ctx, *item, nBase, s.m_nLcdCursor % COLS);
    }
    ReloadCursorGlyph(ctx);
}

void CycleScreenFieldKind(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    RestoreCursorGlyph(ctx);
    const int nLine = s.m_nLcdCursor / COLS;
    const std::optional<ScreenItem> item = SetValueFieldAtCursor(ctx);
    const std::optional<KindCycle> cycle = item ? CycleOf(ctx, *item) : std::nullopt;
    if (cycle) {
        const int nBase = COLS * nLine;
        if (cycle->cKind == 'D')
            SetCell(ctx, nBase + D_SIGN_COL, LCD_GLYPH_BLANK);
        StepLcdOperandKind(std::span<LcdGlyph>(s.m_lcd, LCD_WINDOW_CELLS), nBase + cycle->nFirst,
                           cycle->nWidth, ctx.m_program.m_bLimit200 != 0, s.m_nLcdCursor);
        // A new constant shows its kind's form; the cursor is on its first digit.
        if (DigitAt(s, nBase + cycle->nFirst)) {
            if (cycle->nPoint >= 0)
                SetCell(ctx, nBase + cycle->nPoint, LCD_GLYPH_DOT);
            if (cycle->nBlank >= 0)
                SetCell(ctx, nBase + cycle->nBlank, LCD_GLYPH_BLANK);
        }
    }
    ReloadCursorGlyph(ctx);
}

void MoveScreenFieldCursor(PanelContext& ctx, int nDirection) {
    LcdPanelState& s = ctx.m_state;
    const int nLine = s.m_nLcdCursor / COLS;
    const std::optional<ScreenItem> item = SetValueFieldAtCursor(ctx);
    if (!item)
        return;
    const int nBase = COLS * nLine;
    const bool bClock = item->byKind == 'R';
    const char cColumn4 = CharAt(s, nBase + 4);
    // A two-letter header or a unit under the cursor leaves the cursor where it is.
    if (!bClock &&
        (cColumn4 == 'A' || cColumn4 == 'T' || cColumn4 == 'C' || GlyphToChar(s.m_nLcdCursorGlyph) == 'V'))
        return;
    RestoreCursorGlyph(ctx);
    const int nColumn = s.m_nLcdCursor % COLS;
    const bool bDate = ModeOf(ctx, BlockTable::R, item->nNumber) == CLOCK_MODE_DATE;
    s.m_nLcdCursor = nBase + (bClock ? NextClockColumn(nColumn, nDirection == 1, bDate)
                                     : NextFieldColumn(ctx, *item, nBase, nColumn, nDirection == 1));
    ReloadCursorGlyph(ctx);
    if (!s.m_bScreenFieldEdit)
        SetCell(ctx, s.m_nLcdCursor, LCD_GLYPH_CURSOR);
}

void StepLcdScreenField(PanelContext& ctx, bool bUp) {
    LcdPanelState& s = ctx.m_state;
    const int nLine = s.m_nLcdCursor / COLS;
    const std::optional<ScreenItem> item = SetValueFieldAtCursor(ctx);
    RestoreCursorGlyph(ctx);
    const int nBase = COLS * nLine;
    if (item && item->byKind == 'R')
        StepClockLine(ctx, *item, nBase, bUp);
    else if (item && DigitAt(s, nBase + VALUE_COL) && DigitAt(s, s.m_nLcdCursor))
        // A constant's digit steps alone: the cell after the last digit is the unit's.
        SetCell(ctx, s.m_nLcdCursor,
                CharToGlyph(char('0' + WrapStepValue(DigitValueAt(s, s.m_nLcdCursor), 0, 9, bUp ? 1 : -1))));
    else if (item)
        StepLcdOperandNumber(ctx, bUp);
    ReloadCursorGlyph(ctx);
}

void StepLcdSummerTimeValue(PanelContext& ctx, bool bUp) {
    int* v = ctx.m_state.m_lcdCellValue;
    for (const SummerValue& value : SUMMER_VALUES) {
        if (value.nCell != ctx.m_state.m_nLcdCursor)
            continue;
        const int n =
            WrapStepValue(10 * v[value.nCell - 1] + v[value.nCell], value.nLow, value.nHigh, bUp ? 1 : -1);
        v[value.nCell - 1] = n / 10;
        v[value.nCell] = n % 10;
    }
}

// The clock being entered: the year's two digits in the entry values of cells 20 and 21, the rest in
// m_rtcEdit (weekday, hour, minute, month, day). The weekday follows the date, so stepping it alone
// does not last.
void StepLcdRtcValue(PanelContext& ctx, bool bUp) {
    LcdPanelState& s = ctx.m_state;
    int* v = s.m_lcdCellValue;
    int* clock = s.m_rtcEdit;
    const int nStep = bUp ? 1 : -1;
    const int nYear = 10 * v[20] + v[21];
    switch (s.m_nLcdCursor) {
        case 20:
        case 21:
            v[s.m_nLcdCursor] = WrapStepValue(v[s.m_nLcdCursor], 0, 9, nStep);
            break;
        case 24:
            clock[3] = WrapStepValue(clock[3], 1, 12, nStep);
            break;
        case 27:
            clock[4] = WrapStepValue(clock[4], 1, RtcMonthDays(clock[3], nYear), nStep);
            break;
        case 37:
            clock[0] = WrapStepValue(clock[0], 0, 6, nStep);
            break;
        case 40:
            clock[1] = WrapStepValue(clock[1], 0, 23, nStep);
            break;
        case 43:
            clock[2] = WrapStepValue(clock[2], 0, 59, nStep);
            break;
        default:
            return;
    }
    const int nNewYear = 10 * v[20] + v[21];
    clock[4] = ClampDayOfMonth(nNewYear, clock[3], clock[4]);
    clock[0] = DayOfWeek(nNewYear, clock[3], clock[4]);
}

// The stored value of a set-value row as its LCD line shows it; false for a row of no stored kind.
bool StoreScreenField(PanelContext& ctx, const ScreenItem& item, int nBase) {
    switch (item.byKind) {
        case 'T':
            StoreTimerField(ctx, item, nBase);
            return true;
        case 'C':
            StoreCounterField(ctx, item, nBase);
            return true;
        case 'G':
            StoreCompareField(ctx, item, nBase);
            return true;
        case 'R':
            StoreClockField(ctx, item, nBase);
            return true;
        case 'O':
            StoreOutputField(ctx, item, nBase);
            return true;
        case 'D':
            // The register list's own store reads the same line.
            StoreLcdRegisterLine(ctx);
            return true;
        default:
            return false;
    }
}

namespace {

// The set-value kinds whose running screen rows show the simulation's copy of the value, not the record.
struct RunningKind {
    char cKind;
    ElementKind kind;
};
constexpr RunningKind RUNNING_KINDS[] = {
    {'T', ekTimer}, {'C', ekCounter}, {'G', ekAnalogCompare}, {'D', ekDR}};

const ElementKind* RunningKindOf(char cKind) {
    const auto* p = std::ranges::find(RUNNING_KINDS, cKind, &RunningKind::cKind);
    return p == std::end(RUNNING_KINDS) ? nullptr : &p->kind;
}

// The stored value of a set-value row, with what follows a store. Only a changed record marks the
// program modified, and only a changed T, C, G or R record, which the undo ring keeps, takes an undo
// step: a step for a record the ring does not keep would make an Undo that changes nothing. The relay
// gets the value whenever it was stored, as it may hold another than the program.
void CommitStoredValue(PanelContext& ctx, const ScreenItem& item, int nBase) {
    const auto pBefore = std::make_unique<ProgramSnapshot>(ctx.m_program);
    if (!StoreScreenField(ctx, item, nBase))
        return;
    const bool bBlockRecord = std::string_view("TCGR").find(char(item.byKind)) != std::string_view::npos;
    if (pBefore->Changed()) {
        ctx.m_hooks.SetModified();
        if (bBlockRecord)
            ctx.m_hooks.SaveUndoState();
    }
    if (bBlockRecord && ctx.m_hooks.Online())
        SendScreenBlockParam(ctx, char(item.byKind), item.nNumber);
    // The running screen shows the simulation's copy of a set value, which would keep the old one
    // until the next scan.
    if (const ElementKind* pKind = RunningKindOf(char(item.byKind)); pKind && ctx.m_hooks.Simulating())
        ctx.m_hooks.RefreshRunningBlock(*pKind, item.nNumber);
}

}  // namespace

void CommitScreenField(PanelContext& ctx) {
    LcdPanelState& s = ctx.m_state;
    const int nLine = s.m_nLcdCursor / COLS;
    const std::optional<ScreenItem> item = SetValueFieldAtCursor(ctx);
    RestoreCursorGlyph(ctx);
    // A marker is no part of the program: nothing is stored or sent for it.
    if (!CommitScreenMarker(ctx) && item)
        CommitStoredValue(ctx, *item, COLS * nLine);
    s.m_bScreenFieldEdit = 0;
    StepTextMessage(ctx, s.m_nTextScreen, 1);
    ReloadCursorGlyph(ctx);
    ctx.m_hooks.RequestRepaint(false);
}

}  // namespace panel
