// Front-panel display: a text screen's cells and the values of its fields, for the LCD, the printed
// pages and the screen editor's preview.
#include "panel/text_screen_render.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/screen_set_value.h"
#include "model/shared_codes.h"
#include "panel/text_screen_reader.h"

namespace {

constexpr int COLS = 16;
constexpr int VALUE_COL = 5;  // the first value cell of a row field
constexpr int AQ_VALUE_COL = 6;
constexpr int COUNTER_MODE_WINDOW = 8;

// Field kinds of the live-value digits.
constexpr int LIVE_T = 7, LIVE_C = 8, LIVE_G = 10, LIVE_A = 28, LIVE_AT = 29, LIVE_AQ = 30, LIVE_DR = 31;

// Characters of a row's text that stand for glyphs of no character, and for a cell left as it is.
constexpr char KEEP = '\0';
constexpr char DEGREE = '\x01';
constexpr char MARK_ON = '\x02';
constexpr char MARK_OFF = '\x03';

LcdGlyph GlyphOf(char c) {
    switch (c) {
        case DEGREE:
            return LCD_GLYPH_DEGREE;
        case MARK_ON:
            return LCD_GLYPH_MARK_ON;
        case MARK_OFF:
            return LCD_GLYPH_MARK_OFF;
        default:
            return PlainCharGlyph(c);
    }
}

std::string Printf(const char* pszFormat, int nValue) {
    char sz[32];
    std::snprintf(sz, sizeof sz, pszFormat, nValue);
    return sz;
}

// A field's kind as the LCD names it: AQ and AT fields with two letters, the others with their own.
std::string KindName(uint8_t byKind) {
    if (byKind == 'O' || byKind == 'W')
        return byKind == 'O' ? "AQ" : "AT";
    return std::string(1, char(byKind));
}

// The digits of a live value as characters, '#' in every cell when hidden.
std::string LiveText(bool bLive, int nKind, int nSubForm, bool bHide, float fValue) {
    int v = 0;
    if (nKind == LIVE_T || nKind == LIVE_G)
        v = int(fValue + 0.1f);
    else if (nKind == LIVE_A)
        v = int(fValue * 100 + 0.1f);
    else
        v = int(fValue);
    std::string str;
    if (nKind == LIVE_C)
        str = nSubForm == COUNTER_MODE_WINDOW ? Printf("%.4d", std::abs(v) % 10000)
                                              : Printf("%.6d", std::abs(v) % 1000000);
    else if (nKind == LIVE_AT || nKind == LIVE_DR)
        str = Printf(v < 0 ? "-%.5d" : " %.5d", std::abs(v) % 100000);
    else
        str = Printf("%.4d", std::abs(v) % 10000);
    if (bHide && !bLive)
        str.assign(str.size(), '#');
    return str;
}

// Four digits in a timer's time-base form: 1 dd.dd, 2 ddd.d, 3 and 4 dddd and a blank.
std::string TimeBaseForm(const std::string& d, int nBase) {
    if (nBase == 1)
        return d.substr(0, 2) + "." + d.substr(2, 2);
    if (nBase == 2)
        return d.substr(0, 3) + "." + d.substr(3, 1);
    return d.substr(0, 4) + " ";
}

std::string TwoPoint(const std::string& d) {
    return d.substr(0, 2) + "." + d.substr(2, 2);
}

// A set value's four characters in a point form, or as they stand when they name a reference.
std::string PointForm(const std::string& str, int nBase) {
    if (str.size() < 4)
        return str;
    return IsReferenceText(str) ? str.substr(0, 4) : TimeBaseForm(str, nBase);
}

class CScreenRenderer {
public:
    CScreenRenderer(const TextScreenSource& source, ScreenForm form, LcdGlyph* cells, int* fields,
                    const TextScreenFreeze& freeze)
        : m_src(source), m_form(form), m_cells(cells), m_fields(fields), m_freeze(freeze) {}

    void Render(const TextScreen& screen);

private:
    const TextScreenSource& m_src;
    ScreenForm m_form;
    LcdGlyph* m_cells;
    int* m_fields;
    TextScreenFreeze m_freeze;
    const TextScreen* m_pScreen = nullptr;

    const BlockParamTables& Tables() const { return m_src.program.m_blockTables; }
    const RunState& Run() const { return m_src.program.m_runState; }
    bool Lcd() const { return m_form == ScreenForm::Lcd; }
    // Live values show only on the LCD, and only when they exist.
    bool Live() const { return Lcd() && m_src.bLive; }
    bool Running() const { return Lcd() && m_src.bRun; }

    void Put(int nCell, const std::string& str) {
        for (size_t i = 0; i < str.size() && nCell + int(i) < 64; ++i)
            if (str[i] != KEEP)
                m_cells[nCell + int(i)] = GlyphOf(str[i]);
    }
    void Mark(int nCell, int nValue) {
        if (m_fields && nCell >= 0 && nCell < 64)
            m_fields[nCell] = nValue;
    }

    void RowField(const ScreenItem& item);
    std::string RowValue(const ScreenItem& item, const uint8_t* row, int& nValueCol);
    std::string TimerRow(const ScreenItem& item);
    std::string CounterRow(const ScreenItem& item);
    std::string CompareRow(const ScreenItem& item);
    std::string RegisterSetValue(int n);
    std::string AqRow(const ScreenItem& item);
    std::string ClockLiveRow(const ScreenItem& item);
    // The three rows of a clock switch's set value, but for row nKeptRow of the field (-1: none).
    void ClockSetRows(const ScreenItem& item, int nKeptRow);
    void InlineField(const ScreenItem& item);
    bool BitState(uint8_t byKind, int n, int& nState) const;
};

// The live state of an I, X, Z, M or N element; false for a number the family lacks.
bool CScreenRenderer::BitState(uint8_t byKind, int n, int& nState) const {
    const ElemState& e = m_src.elem;
    auto take = [&](const int32_t* p, int nCount) {
        if (n < 1 || n > nCount)
            return false;
        nState = p[n - 1];
        return true;
    };
    switch (byKind) {
        case 'I':
            return take(e.m_i, int(std::size(e.m_i)));
        case 'X':
            return take(e.m_x, int(std::size(e.m_x)));
        case 'Z':
            return take(e.m_z, int(std::size(e.m_z)));
        case 'M':
            return take(e.m_m, int(std::size(e.m_m)));
        case 'N':
            return take(e.m_n, int(std::size(e.m_n)));
        default:
            return false;
    }
}

bool IsBitKind(uint8_t by) {
    return by == 'I' || by == 'X' || by == 'Z' || by == 'M' || by == 'N';
}

std::string OnOff(bool bKnown, int nState) {
    return !bKnown ? "###" : nState ? "ON " : "OFF";
}

std::string CScreenRenderer::TimerRow(const ScreenItem& item) {
    const uint8_t* rec = Tables().Record(BlockTable::T, item.nNumber);
    const int nBase = rec ? rec[1] & 0x0F : 0;
    if (nBase < 1 || nBase > 4)
        return {};
    const std::string strUnit = nBase == 4 ? "Min" : "Sec";
    const TimerRun* pRun =
        item.nNumber >= 1 && item.nNumber <= RUN_BLOCKS ? &Run().m_timerRun[item.nNumber - 1] : nullptr;
    std::string str;
    if (item.bSetValue && !Running()) {
        str = PointForm(ScreenSetValueText(Tables(), Run(), 'T', item.nNumber, 1), nBase);
    } else {
        const bool bKnown = pRun && (!item.bSetValue || Running());
        const float fValue = pRun ? float(item.bSetValue ? pRun->m_nPreset : pRun->m_nValue) : 0.0f;
        str = TimeBaseForm(LiveText(Live() && bKnown, LIVE_T, 0, true, fValue), nBase);
    }
    str.resize(5, ' ');
    return str + strUnit;
}

std::string CScreenRenderer::CounterRow(const ScreenItem& item) {
    const uint8_t* rec = Tables().Record(BlockTable::C, item.nNumber);
    const CounterRun* pRun =
        item.nNumber >= 1 && item.nNumber <= RUN_BLOCKS ? &Run().m_counterRun[item.nNumber - 1] : nullptr;
    const int nMode = rec ? rec[1] >> 4 : 0;
    if (nMode != COUNTER_MODE_WINDOW) {
        if (item.bSetValue && !Running())
            return ScreenSetValueText(Tables(), Run(), 'C', item.nNumber, item.nSubIndex);
        const float fValue = pRun ? float(item.bSetValue ? pRun->m_nPreset : pRun->m_nCount) : 0.0f;
        return LiveText(Live() && pRun, LIVE_C, 0, true, fValue);
    }
    if (!item.bSetValue) {
        const bool bKnown = Live() && pRun;
        return OnOff(bKnown, bKnown ? m_src.elem.m_c[item.nNumber - 1] : 0);
    }
    // Mode 8: the measuring window, then the switch-on and switch-off thresholds with their marks. The
    // LCD sets the mark one cell off the digits; the printed page and the preview put it beside them.
    const std::string strText = ScreenSetValueText(Tables(), Run(), 'C', item.nNumber, item.nSubIndex);
    if (item.nSubIndex == 1) {
        std::string str = Running() ? TwoPoint(LiveText(Live(), LIVE_C, COUNTER_MODE_WINDOW, true,
                                                        pRun ? float(pRun->m_nPresetCopy) : 0.0f))
                                    : PointForm(strText, 1);
        str.resize(5, ' ');
        return str + "Sec";
    }
    if (item.nSubIndex != 2 && item.nSubIndex != 3)
        return {};
    std::string str = strText;
    if (Running() && pRun)
        str = LiveText(Live(), LIVE_C, 0, true,
                       float(item.nSubIndex == 2 ? pRun->m_nOnThreshold : pRun->m_nOffThreshold));
    str.resize(6, ' ');
    if (Lcd())
        str += ' ';
    return str + (item.nSubIndex == 2 ? MARK_ON : MARK_OFF);
}

// A comparator's field names one value in every mode and every form, so that the editor's preview and
// the LCD agree: sub-index 1 Ax, 2 Ay, 3 the compare value; the stored text while stopped, the run's
// value while running. Ax and Ay carry their mark.
std::string CScreenRenderer::CompareRow(const ScreenItem& item) {
    struct CompareValue {
        int32_t CompareRun::*pRun;
        const char* pszMark;
    };
    static constexpr CompareValue VALUES[] = {
        {&CompareRun::m_nValue1, "x"}, {&CompareRun::m_nValue2, "y"}, {&CompareRun::m_nCompare, ""}};
    if (item.nSubIndex < 1 || item.nSubIndex > 3 || !Tables().Record(BlockTable::G, item.nNumber))
        return {};
    const CompareValue& value = VALUES[item.nSubIndex - 1];
    const CompareRun& run = Run().m_compareRun[item.nNumber - 1];
    std::string str =
        Running() ? TwoPoint(LiveText(Live(), LIVE_G, 0, true, float(run.*value.pRun)))
                  : PointForm(ScreenSetValueText(Tables(), Run(), 'G', item.nNumber, item.nSubIndex), 1);
    str.resize(5, ' ');
    return str + "V " + value.pszMark;
}

// A register's stored source: a constant with its sign cell first; on the LCD a reference stands after
// the sign's cell, where the register list shows it and its edit reads it.
std::string CScreenRenderer::RegisterSetValue(int n) {
    std::string str = ScreenSetValueText(Tables(), Run(), 'D', n, 1);
    const bool bReference = str.size() > 1 && !std::isdigit(static_cast<unsigned char>(str[1]));
    if (Lcd() && bReference)
        str = " " + str.substr(0, str.size() - 1);
    return str;
}

std::string CScreenRenderer::AqRow(const ScreenItem& item) {
    const int nMode = AqOutputMode(Run(), item.nNumber);
    const bool bKnown = item.nNumber >= 1 && item.nNumber <= RUN_ANALOG_CHANNELS;
    std::string str;
    if (item.bSetValue && !Running()) {
        const std::string strText = ScreenSetValueText(Tables(), Run(), 'O', item.nNumber, 1);
        if (strText.size() < 6)
            return {};
        return PointForm(strText.substr(0, 4), 1) + strText.substr(4, 2);
    }
    const int nCount = bKnown ? Run().m_aqRun[item.nNumber - 1].m_nValue : 0;
    const int nHundredths = int(std::lround(nCount * 1000.0 / 4096)) * (IsCurrentRange(nMode) ? 4 : 1);
    str = TwoPoint(LiveText(Live() && bKnown, LIVE_AQ, 0, true, float(nHundredths)));
    return str + (IsCurrentRange(nMode) ? "mA" : "V ");
}

std::string CScreenRenderer::ClockLiveRow(const ScreenItem& item) {
    static constexpr const char* WEEKDAYS[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    const uint8_t* rec = Tables().Record(BlockTable::R, item.nNumber);
    const bool bDate = rec && rec[1] >> 4 == 3;
    const SimClockTime& t = m_src.clock;
    if (!Live())
        return bDate ? "##.##.##" : "## ##:##";
    auto two = [](int n) { return Printf("%.2d", std::abs(n) % 100); };
    if (bDate)
        return two(t.nYear) + "." + two(t.nMonth) + "." + two(t.nDay);
    return std::string(WEEKDAYS[std::abs(t.nWeekday) % 7]) + " " + two(t.nHour) + ":" + two(t.nMinute);
}

// The three rows of a clock switch's set value from the field's row; a field that starts below row 1
// keeps to the rows the screen has.
void CScreenRenderer::ClockSetRows(const ScreenItem& item, int nKeptRow) {
    const uint8_t* rec = Tables().Record(BlockTable::R, item.nNumber);
    const int nMode = rec ? rec[1] >> 4 : 0;
    const std::string t = ScreenSetValueText(Tables(), Run(), 'R', item.nNumber, 1);
    std::string rows[3];
    if ((nMode == 1 || nMode == 2 || nMode == 3) && t.size() >= 12) {
        const char s = nMode == 3 ? '.' : ':';
        rows[0] = t.substr(0, 2) + "-" + t.substr(2, 2);
        rows[1] = t.substr(4, 2) + s + t.substr(6, 2) + "ON";
        rows[2] = t.substr(8, 2) + s + t.substr(10, 2) + "OFF";
    } else if (nMode == 4 && t.size() >= 8) {
        rows[0] = "   " + t.substr(0, 2);
        rows[1] = t.substr(2, 2) + ":" + t.substr(4, 2);
        rows[2] = "  :" + t.substr(6, 2);
    }
    for (int k = 0; k < item.nRows; ++k)
        if (k != nKeptRow)
            Put(COLS * (item.nRow + k) + VALUE_COL, rows[k]);
}

std::string CScreenRenderer::RowValue(const ScreenItem& item, const uint8_t* row, int& nValueCol) {
    (void)row;
    nValueCol = VALUE_COL;
    const int n = item.nNumber;
    switch (item.byKind) {
        case 'T':
            return TimerRow(item);
        case 'C':
            return CounterRow(item);
        case 'G':
            return CompareRow(item);
        case 'D': {
            const bool bKnown = n >= 1 && n <= RUN_DATA_REGS;
            if (item.bSetValue && !Running())
                return RegisterSetValue(n);
            const DataRegRun* pRun = bKnown ? &Run().m_dataRegRun[n - 1] : nullptr;
            const float fValue = pRun ? float(item.bSetValue ? pRun->m_nResolved : pRun->m_nValue) : 0.0f;
            return LiveText(Live() && bKnown, LIVE_DR, 0, true, fValue);
        }
        case 'A': {
            if (item.bSetValue)
                return {};
            if (m_form == ScreenForm::Print)
                return "#.##V";
            const bool bKnown = n >= 1 && n <= 8 && m_src.pAnalogIn;
            return TwoPoint(
                       LiveText(Live() && bKnown, LIVE_A, 0, true, bKnown ? m_src.pAnalogIn[n - 1] : 0.0f)) +
                   "V";
        }
        case 'O':
            nValueCol = AQ_VALUE_COL;
            return AqRow(item);
        case 'W': {
            nValueCol = AQ_VALUE_COL;
            if (item.bSetValue)
                return {};
            const bool bKnown = n >= 1 && n <= RUN_ANALOG_CHANNELS;
            const std::string d = LiveText(Live() && bKnown, LIVE_AT, 0, true,
                                           bKnown ? float(Run().m_atRun[n - 1].m_nValue) : 0.0f);
            return d.substr(0, 5) + "." + d.substr(5, 1) + DEGREE + "C";
        }
        case 'R':
            if (item.bSetValue)
                return {};  // the set rows are drawn on their own
            return ClockLiveRow(item);
        default:
            if (IsBitKind(item.byKind) && !item.bSetValue) {
                int nState = 0;
                const bool bKnown = Live() && BitState(item.byKind, n, nState);
                return OnOff(bKnown, nState);
            }
            return {};
    }
}

void CScreenRenderer::RowField(const ScreenItem& item) {
    const uint8_t* row = m_pScreen->m_text[item.nRow];
    const int nBase = COLS * item.nRow;
    // The header: the kind and number, and '='; AQ and AT fields name themselves with two letters.
    std::string strRow(COLS, ' ');
    const std::string strHead = KindName(item.byKind) + char(row[2]) + char(row[3]) + '=';
    strRow.replace(1, strHead.size(), strHead);

    const bool bHeaderOnly =
        Lcd() && m_freeze.bEditing && (m_freeze.nCursorLine == item.nRow || IsBitKind(item.byKind));
    if (item.bSetValue && item.byKind == 'R' && item.nSubIndex == 1) {
        // The clock switch's line under edit keeps its values, as a one-line field does.
        const int nFrozen = Lcd() && m_freeze.bEditing ? m_freeze.nCursorLine - item.nRow : -1;
        if (nFrozen == 0)
            std::fill(strRow.begin() + 1 + std::ptrdiff_t(strHead.size()), strRow.end(), KEEP);
        Put(nBase, strRow);
        for (int k = 1; k < item.nRows; ++k)
            if (k != nFrozen)
                Put(nBase + COLS * k, std::string(COLS, ' '));
        ClockSetRows(item, nFrozen);
        return;
    }
    if (bHeaderOnly) {
        for (size_t i = 1 + strHead.size(); i < strRow.size(); ++i)
            strRow[i] = KEEP;
        Put(nBase, strRow);
        return;
    }
    int nValueCol = VALUE_COL;
    const std::string strValue = RowValue(item, row, nValueCol);
    strRow.replace(size_t(nValueCol), std::min(strValue.size(), size_t(COLS - nValueCol)),
                   strValue.substr(0, size_t(COLS - nValueCol)));
    Put(nBase, strRow);
    if (item.byKind == 'R' && Live() && m_src.putWeekday && strValue.size() > 2 && strValue[2] == ' ') {
        // The language's name may run four cells; the blank and the hour after it stay on top.
        m_src.putWeekday(m_src.clock.nWeekday, nBase + nValueCol);
        Put(nBase + nValueCol + 2, strRow.substr(size_t(nValueCol + 2), 6));
    }
    if (Lcd() && (item.byKind == 'M' || item.byKind == 'N') && !item.bSetValue)
        Mark(nBase + VALUE_COL, m_src.bRun ? 1 : 0);
}

void CScreenRenderer::InlineField(const ScreenItem& item) {
    const uint8_t* row = m_pScreen->m_text[item.nRow];
    const int nCell = COLS * item.nRow + item.nCol;
    const int w = item.nWidth;
    if (w <= 1) {
        m_cells[nCell] = DeviceCharToGlyph(m_src.pCharToGlyph, kScreenInlineField);
        return;
    }
    auto byteAt = [&](int i) { return item.nCol + i < COLS ? row[item.nCol + i] : uint8_t(' '); };
    const int n = HexNumberValue(char(byteAt(2)), char(byteAt(3)));
    const uint8_t byKind = item.byKind;
    auto plain = [&](int nFrom) {
        for (int i = nFrom; i < w; ++i)
            m_cells[nCell + i] = DeviceCharToGlyph(m_src.pCharToGlyph, byteAt(i));
    };

    const uint8_t* pTimer = byKind == 'T' ? Tables().Record(BlockTable::T, n) : nullptr;
    // On the LCD a timer field of a timer without a mode is no field: its bytes show as they are.
    if (Lcd() && byKind == 'T' && (!pTimer || pTimer[1] < 0x10)) {
        plain(0);
        return;
    }
    // The editor gives a mode-8 counter's field four cells; the two after it are the screen's own.
    const uint8_t* pCounter = byKind == 'C' ? Tables().Record(BlockTable::C, n) : nullptr;
    const bool bWindowCounter = pCounter && pCounter[1] >> 4 == COUNTER_MODE_WINDOW;
    int nWidth = w;
    if (m_form == ScreenForm::Preview && bWindowCounter) {
        nWidth = std::min(w, 4);
        plain(nWidth);
    }

    std::string strValue;
    const RunState& run = Run();
    if (Live()) {
        switch (byKind) {
            case 'A': {
                const int a = HexDigitValue(char(byteAt(3)));
                if (a >= 1 && a <= 8 && m_src.pAnalogIn)
                    strValue = TwoPoint(LiveText(true, LIVE_A, 0, false, m_src.pAnalogIn[a - 1]));
                break;
            }
            case 'T':
                if (n >= 1 && n <= RUN_BLOCKS)
                    strValue =
                        TimeBaseForm(LiveText(true, LIVE_T, 0, false, float(run.m_timerRun[n - 1].m_nValue)),
                                     pTimer[1] & 0x0F);
                break;
            case 'C':
                if (n >= 1 && n <= RUN_BLOCKS)
                    strValue = LiveText(true, LIVE_C, 0, false, float(run.m_counterRun[n - 1].m_nCount));
                break;
            case 'D':
                if (n >= 1 && n <= RUN_DATA_REGS)
                    strValue = LiveText(true, LIVE_DR, 0, false, float(run.m_dataRegRun[n - 1].m_nValue));
                break;
            case 'O':
                if (n >= 1 && n <= RUN_ANALOG_CHANNELS)
                    strValue =
                        TwoPoint(LiveText(true, LIVE_AQ, 0, false, float(run.m_aqRun[n - 1].m_nValue)));
                break;
            case 'W':
                if (n >= 1 && n <= RUN_ANALOG_CHANNELS) {
                    const std::string d =
                        LiveText(true, LIVE_AT, 0, false, float(run.m_atRun[n - 1].m_nValue));
                    strValue = d.substr(0, 5) + "." + d.substr(5, 1);
                }
                break;
            default: {
                int nState = 0;
                if (IsBitKind(byKind) && BitState(byKind, n, nState))
                    strValue = OnOff(true, nState);
                break;
            }
        }
    }
    if (strValue.empty()) {
        // The stopped form: '#', the kind and number, '#' to the field's end.
        strValue = '#' + KindName(byKind) + char(byteAt(2)) + char(byteAt(3));
    } else if (Running() && (byKind == 'M' || byKind == 'N') && !m_freeze.bEditing) {
        Mark(nCell, 1);
    }
    const char cFill = strValue[0] == '#' && !IsBitKind(byKind) ? '#' : ' ';
    strValue.resize(size_t(nWidth), cFill);
    Put(nCell, strValue);
}

void CScreenRenderer::Render(const TextScreen& screen) {
    m_pScreen = &screen;
    int nPhoneRow = -1;
    // While running the LCD and the printed screen show a word in place of the phone number.
    const bool bPhoneWord = m_src.bRun && m_form != ScreenForm::Preview;
    for (const ScreenItem& item : ReadTextScreen(screen)) {
        const int nCell = COLS * item.nRow + item.nCol;
        switch (item.kind) {
            case ScreenItemKind::Plain:
                if (item.nRow == nPhoneRow) {
                    // A phone row's characters are the plain character pictures on the LCD.
                    if (!bPhoneWord)
                        m_cells[nCell] = Lcd() ? PlainCharGlyph(char(item.byChar))
                                               : DeviceCharToGlyph(m_src.pCharToGlyph, item.byChar);
                } else {
                    m_cells[nCell] = DeviceCharToGlyph(m_src.pCharToGlyph, item.byChar);
                }
                break;
            case ScreenItemKind::BuiltinPair:
            case ScreenItemKind::UserPair:
                // A glyph number outside its set has no picture: both cells stay blank.
                if (item.nGlyph >= 0) {
                    m_cells[nCell] = item.kind == ScreenItemKind::BuiltinPair ? LCD_GLYPH_PAIR_BUILTIN
                                                                              : LCD_GLYPH_PAIR_USER;
                    m_cells[nCell + 1] = item.nGlyph;
                }
                break;
            case ScreenItemKind::RowField:
                RowField(item);
                break;
            case ScreenItemKind::PhoneRow:
                nPhoneRow = item.nRow;
                if (bPhoneWord)
                    Put(nCell, Lcd() ? "PHONE" : "phone       ");
                break;
            case ScreenItemKind::InlineField:
                InlineField(item);
                break;
        }
    }
}

}  // namespace

LcdGlyph PlainCharGlyph(char c) {
    return c > ' ' && c <= 'z' ? LcdGlyph(static_cast<unsigned char>(c)) + 247 : LCD_GLYPH_BLANK;
}

void RenderTextScreen(const TextScreenSource& source, int n, ScreenForm form, LcdGlyph* cells, int* fields,
                      const TextScreenFreeze& freeze) {
    if (n < 1 || n >= TEXT_SCREEN_COUNT)
        return;
    CScreenRenderer(source, form, cells, fields, freeze).Render(source.program.m_textScreens[n]);
}

void RenderScreenBytes(const TextScreenSource& source, const TextScreen& screen, ScreenForm form,
                       LcdGlyph* cells, int* fields, const TextScreenFreeze& freeze) {
    CScreenRenderer(source, form, cells, fields, freeze).Render(screen);
}

int DrawScreenBlockField(const TextScreenSource& source, char cLetter, int n, int nSub, LcdGlyph* out) {
    const std::string str =
        ScreenSetValueText(source.program.m_blockTables, source.program.m_runState, cLetter, n, nSub);
    for (int i = 0; i < 16; ++i)
        out[i] = i < int(str.size()) ? PlainCharGlyph(str[size_t(i)]) : LCD_GLYPH_BLANK;
    return int(std::min<size_t>(str.size(), 16));
}

void FormatLiveValue(bool bLive, int nKind, int nSubForm, bool bHide, LcdGlyph* out, float fValue) {
    const std::string str = LiveText(bLive, nKind, nSubForm, bHide, fValue);
    for (size_t i = 0; i < str.size(); ++i)
        out[i] = PlainCharGlyph(str[i]);
}
