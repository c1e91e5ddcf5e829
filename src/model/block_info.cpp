// Ladder editor: the contents of the block information boxes, kind by kind and mode by mode.
// Every record byte is read through its table's bounded record, so a block number or step that
// names no record shows no parameters instead of reading a neighbour's bytes.
#include "model/block_info.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "model/element_kinds.h"
#include "model/link_page_model.h"
#include "model/param_ref.h"
#include "model/shared_codes.h"

namespace {

constexpr int VS = OPERAND_ENCODING_VALUE_SOURCE;
constexpr int OR = OPERAND_ENCODING_OPERAND_REF;

// GB2312 0xA1 0xFD and 0xA1 0xFC, the arrows of the link words.
constexpr const char* ARROW_DOWN = "\u2193";
constexpr const char* ARROW_UP = "\u2191";

// The live values are indexed by the block number of a record found, so each run table must hold
// as many blocks as the parameter table holds records.
static_assert(BlockTableOf(BlockTable::T).nRecords == RUN_BLOCKS &&
              BlockTableOf(BlockTable::C).nRecords == RUN_BLOCKS);
static_assert(BlockTableOf(BlockTable::G).nRecords == RUN_BLOCKS &&
              BlockTableOf(BlockTable::AS).nRecords == RUN_BLOCKS);
static_assert(BlockTableOf(BlockTable::MD).nRecords == RUN_BLOCKS &&
              BlockTableOf(BlockTable::P).nRecords == RUN_PWM_BLOCKS);
static_assert(BlockTableOf(BlockTable::PI).nRecords == RUN_SMALL_BLOCKS &&
              BlockTableOf(BlockTable::MX).nRecords == RUN_SMALL_BLOCKS);
static_assert(BlockTableOf(BlockTable::AR).nRecords == RUN_SMALL_BLOCKS &&
              BlockTableOf(BlockTable::MU).nRecords == RUN_SMALL_BLOCKS);
static_assert(BlockTableOf(BlockTable::DR).nRecords == RUN_DATA_REGS);
static_assert(sizeof(ElemState::m_c) / sizeof(int32_t) == RUN_BLOCKS);

__attribute__((format(printf, 1, 2))) std::string Fmt(const char* pszFormat, ...) {
    char sz[64];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    return sz;
}

// A record byte drawn as a character: printable ASCII as it stands, anything else a blank, so a
// damaged record never cuts a text short or breaks its encoding.
char Chr(uint8_t by) {
    return by >= 0x20 && by < 0x7F ? char(by) : ' ';
}

// A text of exactly five characters is set off by a leading blank, as the value columns are.
std::string Pad5(std::string str) {
    if (str.size() == 5)
        str.insert(0, 1, ' ');
    return str;
}

// The text with a point at nPos, when the text reaches that far. Built as two halves around the
// point, which also keeps the compiler's overlap warnings of in-place inserts away.
std::string InsertPoint(const std::string& str, size_t nPos) {
    if (nPos > str.size())
        return str;
    return str.substr(0, nPos) + '.' + str.substr(nPos);
}

class BoxBuilder {
public:
    BoxBuilder(const ProgramImage& program, const BlockInfoContext& context, BlockInfoBox& box)
        : m_tables(program.m_blockTables), m_context(context), m_box(box) {}

    void Line(int x1, int y1, int x2, int y2, int nWidth) {
        m_box.strokes.push_back({x1, y1, x2, y2, nWidth});
    }
    void Thin(int x1, int y1, int x2, int y2) { Line(x1, y1, x2, y2, 1); }
    void Thick(int x1, int y1, int x2, int y2) { Line(x1, y1, x2, y2, 2); }
    void Text(int x, int y, std::string str, bool bMagenta = false) {
        m_box.texts.push_back({x, y, std::move(str), bMagenta});
    }

    void Frame(uint8_t byPrefix, uint8_t byLetter, uint8_t byDigit1, uint8_t byDigit2, int nKind);
    void Contents(int nKind, int n);

private:
    bool Live() const { return m_context.bLive; }
    // The run state, or all zeros for a caller that has none (a printout of an idle program).
    const RunState& Run() const { return m_context.pRunState ? *m_context.pRunState : ZeroRunState(); }
    const ElemState& Elements() const {
        static const ElemState s_zero{};
        return m_context.pElemState ? *m_context.pElemState : s_zero;
    }
    static const RunState& ZeroRunState() {
        static const RunState s_zero{};
        return s_zero;
    }

    // The second box of a paired block, with its symbol.
    void SecondBox();

    void Timer(const uint8_t* p, int n);
    void Counter(const uint8_t* p, int n);
    void Clock(const uint8_t* p);
    void Compare(const uint8_t* p, int n);
    void Pwm(const uint8_t* p, int n);
    void Link(const uint8_t* p);
    void Arith(const uint8_t* p, int n, bool bAddSub);
    void Pid(const uint8_t* p, int n);
    void Mux(const uint8_t* p, int n);
    void Ramp(const uint8_t* p, int n);
    void DataReg(const uint8_t* p, int n);
    void Shift(const uint8_t* p);
    void Move(const uint8_t* p, int n);

    const BlockParamTables& m_tables;
    const BlockInfoContext& m_context;
    BlockInfoBox& m_box;
};

std::string Ref(const uint8_t* p, int a, int b, int c, int nWidth, int nEncoding) {
    const uint8_t bytes[3] = {p[a], p[b], p[c]};
    return FormatParamRef(bytes, nWidth, nEncoding);
}

// A contact input of a block record: the letter and number, or "Low" for no input ('L', 'o').
std::string Inp(const uint8_t* p, int a, int b) {
    if (p[a] == 'L')
        return Fmt("%c%cw", 'L', Chr(p[b]));
    return Fmt("%c%.2X", Chr(p[a]), p[b]);
}
// The same with a lower-case number, and "Low" for any input letter 'L'.
std::string Inx(const uint8_t* p, int a, int b) {
    if (p[a] == 'L')
        return "Low";
    return Fmt("%c%.2x", Chr(p[a]), p[b]);
}

// The output of an arithmetic block: a marker M or N, or none.
std::string OutputName(uint8_t byKind, uint8_t byNumber, const char* pszNone, const char* pszM,
                       const char* pszN) {
    switch (byKind) {
        case 0:
            return pszNone;
        case 1:
            return Fmt(pszM, byNumber);
        case 2:
            return Fmt(pszN, byNumber);
        default:
            return {};  // the pages never write other kinds
    }
}

// A timer value in time-base units, with the point of time bases 1 (hundredths) and 2 (tenths).
// A preset gets the point only when it is a number: a reference (" T05", "AS03") has none.
std::string TimerPreset(std::string str, int nBase) {
    if ((nBase == 1 || nBase == 2) && !str.empty() && str[0] < 'A' && str[0] != ' ')
        str = InsertPoint(str, size_t(nBase + 1));
    return str;
}

std::string Volts(int nHundredths) {
    return Fmt("%.2d.%.2dV", nHundredths / 100, nHundredths % 100);
}

// A comparator input as the record stores it: a reference kind in the high nibble's 0xA.. range with
// the number in the other byte, else a constant voltage in BCD (integer, hundredths).
std::string CompareInput(uint8_t byKind, uint8_t byValue) {
    if (byKind >> 4 >= 0xA)
        return Fmt("%s%.2X V", BlockTypeText(byKind & 0x0F).c_str(), byValue);
    return Fmt("%.2X.%.2XV", byKind, byValue);
}

const char* WeekdayOf(const BlockInfoContext& context, uint8_t by) {
    return context.weekdays[by % 7].c_str();
}

void BoxBuilder::Frame(uint8_t byPrefix, uint8_t byLetter, uint8_t byDigit1, uint8_t byDigit2, int nKind) {
    Thin(414, 51, 424, 51);
    Thin(424, 20, 424, 82);
    Thin(424, 20, 540, 20);
    Thin(424, 82, 540, 82);
    Thin(540, 20, 540, 82);
    if (nKind == ekAnalogCompare) {
        Thick(456, 30, 456, 72);
        Thick(455, 30, 460, 30);
        Thick(455, 72, 460, 72);
        Thick(512, 30, 512, 72);
        Thick(506, 30, 512, 30);
        Thick(506, 72, 512, 72);
        Thick(512, 51, 516, 51);
        Text(515, 43, Fmt("G%c%c", Chr(byDigit1), Chr(byDigit2)));
        return;
    }
    Thick(450, 30, 450, 72);
    Thick(450, 30, 455, 30);
    Thick(450, 72, 455, 72);
    Thick(507, 30, 507, 72);
    Thick(501, 30, 507, 30);
    Thick(501, 72, 507, 72);
    Thick(507, 51, 511, 51);
    const std::string strName = IsTwoLetterCoil(byPrefix, byLetter)
                                    ? Fmt("%c%c", Chr(byPrefix), Chr(byLetter))
                                    : Fmt(" %c", Chr(byLetter));
    Text(512, 43, strName + Chr(byDigit1) + Chr(byDigit2));
}

void BoxBuilder::SecondBox() {
    Thin(539, 20, 649, 20);
    Thin(539, 82, 649, 82);
    Thin(649, 20, 649, 82);
    Thick(564, 30, 564, 72);
    Thick(615, 30, 615, 72);
    Thick(563, 30, 569, 30);
    Thick(563, 72, 569, 72);
    Thick(609, 30, 615, 30);
    Thick(609, 72, 615, 72);
    Thick(615, 51, 619, 51);
}

void BoxBuilder::Contents(int nKind, int n) {
    switch (nKind) {
        case ekTimer:
            if (const uint8_t* p = m_tables.Record(BlockTable::T, n))
                Timer(p, n);
            break;
        case ekCounter:
            if (const uint8_t* p = m_tables.Record(BlockTable::C, n))
                Counter(p, n);
            break;
        case ekRtc:
            if (const uint8_t* p = m_tables.Record(BlockTable::R, n))
                Clock(p);
            break;
        case ekAnalogCompare:
            if (const uint8_t* p = m_tables.Record(BlockTable::G, n))
                Compare(p, n);
            break;
        case ekTextScreen:
            if (const uint8_t* p = m_tables.Record(BlockTable::H, n))
                Text(457, 22, Fmt("%d", p[1] >> 4));
            break;
        case ekPwm:
            if (const uint8_t* p = m_tables.Record(BlockTable::P, n))
                Pwm(p, n);
            break;
        case ekLink:
            if (const uint8_t* p = m_tables.Record(BlockTable::L, n))
                Link(p);
            break;
        case ekAS:
            if (const uint8_t* p = m_tables.Record(BlockTable::AS, n))
                Arith(p, n, true);
            break;
        case ekMD:
            if (const uint8_t* p = m_tables.Record(BlockTable::MD, n))
                Arith(p, n, false);
            break;
        case ekPI:
            if (const uint8_t* p = m_tables.Record(BlockTable::PI, n))
                Pid(p, n);
            break;
        case ekMX:
            if (const uint8_t* p = m_tables.Record(BlockTable::MX, n))
                Mux(p, n);
            break;
        case ekAR:
            if (const uint8_t* p = m_tables.Record(BlockTable::AR, n))
                Ramp(p, n);
            break;
        case ekDR:
            if (const uint8_t* p = m_tables.Record(BlockTable::DR, n))
                DataReg(p, n);
            break;
        case ekShift:
            if (const uint8_t* p = m_tables.Record(BlockTable::SHIFT, n))
                Shift(p);
            break;
        case ekMU:
            if (const uint8_t* p = m_tables.Record(BlockTable::MU, n))
                Move(p, n);
            break;
        default:
            break;  // no block kind: the frame alone
    }
}

void BoxBuilder::Timer(const uint8_t* p, int n) {
    const int m = p[1] >> 4;
    const int tb = p[1] & 0x0F;
    Text(457, 22, Fmt("%d", m));
    if (m == 0)
        return;
    Text(431, 35, Fmt("%d", tb));
    Thick(445, 44, 449, 44);
    if (m == 2 || m == 3 || m == 4 || m == 6 || m == 7) {
        Thick(445, 72, 449, 72);
        Text(425, 63, p[5] == 'o' ? std::string("Low") : Fmt("%c%.2X", Chr(p[4]), p[5]));
    }
    const TimerRun* pRun = Live() ? &Run().m_timerRun[n - 1] : nullptr;
    Text(457, 48, TimerPreset(pRun ? Fmt("%.4d", pRun->m_nPreset) : Ref(p, 2, 3, 6, 4, VS), tb));
    Text(457, 35, TimerValueText(pRun ? pRun->m_nValue : 0, tb), true);
    if (m != 7)
        return;

    // A paired timer works with timer n + 1, which the second box shows.
    SecondBox();
    Text(618, 43, Fmt(" %c%.2X", 'T', n + 1));
    Text(572, 22, Fmt("%d", 7));
    Thick(553, 72, 557, 72);
    // The extra input repeats the first box's, "Low" included.
    Text(542, 63, p[5] == 'o' ? std::string("Low") : Fmt("%c%.2X", Chr(p[4]), p[5]));
    const uint8_t* p2 = m_tables.Record(BlockTable::T, n + 1);
    if (!p2)
        return;
    const int tb2 = p2[1] & 0x0F;
    const TimerRun* pRun2 = Live() ? &Run().m_timerRun[n] : nullptr;
    Text(550, 35, Fmt("%d", tb2));
    Thick(560, 44, 564, 44);
    Text(567, 48, TimerPreset(pRun2 ? Fmt("%.4d", pRun2->m_nPreset) : Ref(p2, 2, 3, 6, 4, VS), tb2));
    Text(567, 35, TimerValueText(pRun2 ? pRun2->m_nValue : 0, tb2), true);
}

void BoxBuilder::Counter(const uint8_t* p, int n) {
    const int m = p[1] >> 4;
    Text(457, 22, Fmt("%d", m));
    if (m == 0 || m > 8)
        return;
    const CounterRun* pRun = Live() ? &Run().m_counterRun[n - 1] : nullptr;
    if (m <= 7) {
        Thick(445, 44, 449, 44);
        Text(425, 35, m == 7 ? Fmt("%c%.2X", 'I', p[1] & 0x0F) : Inp(p, 4, 5));
        Thick(445, 72, 449, 72);
        Text(426, 63, Inp(p, 6, 7));
        Text(457, 48, pRun ? Fmt("%.6d", pRun->m_nPreset) : Ref(p, 2, 3, 8, 6, VS));
        Text(457, 35, Fmt("%.6d", pRun ? pRun->m_nCount : 0), true);
        return;
    }
    // Mode 8 compares the pulse rate with two limits over a sampling period: the on limit (bytes 2,
    // 3, 6), the period in hundredths of a second (bytes 8, 9 and the extra byte) and the off limit
    // (bytes 4, 5, 7).
    Thick(440, 44, 444, 44);
    Text(425, 35, Fmt("%c%.2d", 'I', p[1] & 0x0F));
    Text(457, 48, pRun ? Fmt("%.6d", pRun->m_nOnThreshold) : Ref(p, 2, 3, 6, 6, VS));
    std::string strPeriod;
    if (pRun) {
        strPeriod = Fmt("%.4d", pRun->m_nPreset);
    } else {
        const uint8_t* pExtra = const_cast<BlockParamTables&>(m_tables).CounterExtra(n);
        const uint8_t bytes[3] = {p[8], p[9], pExtra ? *pExtra : uint8_t(0)};
        strPeriod = FormatParamRef(bytes, 4, VS);
    }
    if (strPeriod.size() == 4 && strPeriod[0] >= '0' && strPeriod[0] <= '9')
        strPeriod = InsertPoint(strPeriod, 2);
    Text(457, 35, strPeriod);
    Text(457, 61, pRun ? Fmt("%.6d", pRun->m_nOffThreshold) : Ref(p, 4, 5, 7, 6, VS));
    const bool bOn = pRun && Elements().m_c[n - 1] != 0;
    Text(480, 22, bOn ? "ON" : "OFF", true);
}

void BoxBuilder::Clock(const uint8_t* p) {
    const int m = p[1] >> 4;
    const InfoClock& now = m_context.now;
    Thick(440, 44, 444, 44);
    Text(430, 37, Fmt("%d", m));
    switch (m) {
        case 1:
        case 2:
            Text(457, 22, std::string(WeekdayOf(m_context, p[2])) + "-" + WeekdayOf(m_context, p[3]));
            Text(457, 35, Fmt("%.2d:%.2d", now.nHour, now.nMinute), true);
            Text(457, 49, Fmt("%.2d:%.2d", BcdToInt(p[4]), BcdToInt(p[5])));
            Text(457, 63, Fmt("%.2d:%.2d", BcdToInt(p[6]), BcdToInt(p[7])));
            break;
        case 3:
            Text(457, 22, Fmt("%.2d-%.2d", BcdToInt(p[2]), BcdToInt(p[3])));
            Text(457, 35, Fmt("%.2d%.2d%.2d", now.nYear % 100, now.nMonth, now.nDay), true);
            Text(457, 49, Fmt("%.2d.%.2d", BcdToInt(p[4]), BcdToInt(p[5])));
            Text(457, 63, Fmt("%.2d.%.2d", BcdToInt(p[6]), BcdToInt(p[7])));
            break;
        case 4:
            Text(457, 22, std::string("   ") + WeekdayOf(m_context, p[3]));
            Text(457, 35, Fmt("%.2d:%.2d", now.nHour, now.nMinute), true);
            Text(457, 49, Fmt("%.2d:%.2d", BcdToInt(p[4]), BcdToInt(p[5])));
            Text(457, 63, Fmt("  :%.2d", BcdToInt(p[7])));
            break;
        default:
            break;
    }
}

void BoxBuilder::Compare(const uint8_t* p, int n) {
    const int m = p[1] >> 4;
    Text(462, 22, Fmt("%d", m));
    if (m == 0)
        return;
    if (Live()) {
        const CompareRun& run = Run().m_compareRun[n - 1];
        Text(462, 35, Volts(run.m_nValue1), true);
        if (m < 4)
            Text(462, 49, Volts(run.m_nValue2), true);
        Text(462, 61, Volts(run.m_nCompare));
        return;
    }
    Text(462, 35, CompareInput(p[6], p[4]));
    if (m < 4)
        Text(462, 49, CompareInput(p[7], p[5]));
    std::string strCompare = Ref(p, 2, 3, 8, 4, VS);
    if (!strCompare.empty() && strCompare[0] >= '0' && strCompare[0] <= '9')
        strCompare = InsertPoint(strCompare, 2) + "V";
    else
        strCompare += " V";
    Text(462, 61, strCompare);
}

void BoxBuilder::Pwm(const uint8_t* p, int n) {
    const int m = p[1] >> 4;
    Text(457, 22, Fmt("%d", m));
    Thick(507, 39, 511, 39);
    Text(511, 32, n == 1 ? " Q01" : " Q02");
    const PwmRun* pRun = Live() ? &Run().m_pwmRun[n - 1] : nullptr;
    auto editing = [&](int nFirst) {
        std::string str = Ref(p, nFirst, nFirst + 1, nFirst + 2, 5, VS);
        return str.size() == 3 ? " " + str : str;
    };
    if (m == 1) {
        const int s = p[1] & 0x0F;
        Text(482, 22, Fmt("%d", s));
        Text(457, 35, pRun && pRun->m_nStep != -1 ? Fmt("%.1d", pRun->m_nStep) : std::string("0"), true);
        Thick(445, 44, 449, 44);
        Text(425, 35, Inp(p, 50, 51));
        Thick(445, 58, 449, 58);
        Text(425, 49, Inp(p, 52, 53));
        Thick(445, 72, 449, 72);
        Text(425, 63, Inp(p, 54, 55));
        // The values of step s lie at 6 s - 4 .. 6 s + 1; step 0 has none inside the record.
        if (pRun) {
            Text(457, 63, Fmt("%.5d", pRun->m_nPeriod));
            Text(457, 49, Fmt("%.5d", pRun->m_nOnTime));
        } else if (s >= 1) {
            Text(457, 63, editing(6 * s - 4));
            Text(457, 49, editing(6 * s - 1));
        }
        return;
    }
    Text(457, 49, pRun ? Fmt("%.5d", pRun->m_nPeriod) : editing(2));
    Text(457, 63, pRun ? Fmt("%.5d", pRun->m_nOnTime) : editing(5));
    Text(457, 35, pRun && pRun->m_nStep != -1 ? Fmt("%.5d", pRun->m_nStep) : std::string("00000"), true);
}

void BoxBuilder::Link(const uint8_t* p) {
    const int nMode = p[1] & 0x0F;
    const int k = p[1] >> 4;
    Text(455, 22, Fmt("%d", nMode));
    Thick(445, 44, 449, 44);
    Text(430, 37, Fmt("%d", k));
    // The last bit is kept to a byte like the shift block's, so a count of 0 cannot print as FFFFFFFF.
    Text(456, 35, Fmt("%c%.2X-%c%.2X", Chr(p[2]), p[3], Chr(p[2]), (p[3] + k - 1) & 0xFF));
    if (nMode == 1) {
        // A sending block writes the eight words of its station.
        const int b = 8 * LinkStationArea(m_context.nStationNo);
        Text(456, 63, Fmt("W%.2d-W%.2d", b + 1, b + k));
        Text(456, 49, std::string(" ") + ARROW_DOWN + "   " + ARROW_DOWN);
    } else if (nMode == 2) {
        const int f = BcdToInt(p[4]);
        Text(456, 63, Fmt("W%.2d-W%.2d", f, f + k - 1));
        Text(456, 49, std::string(" ") + ARROW_UP + "   " + ARROW_UP);
    }
}

void BoxBuilder::Arith(const uint8_t* p, int n, bool bAddSub) {
    Thick(507, 39, 511, 39);
    Text(511, 32, OutputName(p[10], p[11], bAddSub ? " Nop" : "Nop", " M%.2X", " N%.2X"));
    const ArithRun& run = (bAddSub ? Run().m_addSubRun : Run().m_mulDivRun)[n - 1];
    const bool bLive = Live();
    // The result shows the value last computed while editing too.
    Text(457, 22, Pad5(Fmt("%.5d", run.m_nResult)), true);
    const int values[3] = {run.m_nOperand1, run.m_nOperand2, run.m_nOperand3};
    for (int i = 0; i < 3; ++i)
        Text(457, 35 + 13 * i,
             Pad5(bLive ? Fmt("%.5d", values[i]) : Ref(p, 1 + 3 * i, 2 + 3 * i, 3 + 3 * i, 5, OR)));
}

void BoxBuilder::Pid(const uint8_t* p, int n) {
    Thick(507, 39, 511, 39);
    Thick(615, 39, 619, 39);
    const std::string strOutput = OutputName(p[20], p[21], "Nop", "M%.2X", "N%.2X");
    Text(511, 32, strOutput);
    Text(619, 32, strOutput);
    SecondBox();
    Text(618, 43, Fmt("PI%.2X", n));
    const PidRun* pRun = Live() ? &Run().m_pidRun[n - 1] : nullptr;
    Text(457, 22, Pad5(Fmt("%.5d", Run().m_pidRun[n - 1].m_nOutput)), true);
    static constexpr int X[6] = {457, 457, 457, 568, 568, 568};
    static constexpr int Y[6] = {35, 48, 61, 35, 48, 61};
    const int values[6] = {pRun ? pRun->m_nSv : 0, pRun ? pRun->m_nPv : 0, pRun ? pRun->m_nTs : 0,
                           pRun ? pRun->m_nKp : 0, pRun ? pRun->m_nTi : 0, pRun ? pRun->m_nTd : 0};
    for (int i = 0; i < 6; ++i)
        Text(X[i], Y[i],
             Pad5(pRun ? Fmt("%.5d", values[i]) : Ref(p, 2 + 3 * i, 3 + 3 * i, 4 + 3 * i, 5, OR)));
}

void BoxBuilder::Mux(const uint8_t* p, int n) {
    Text(425, 36, Inx(p, 14, 15));
    Thick(445, 44, 450, 44);
    Text(425, 50, Inx(p, 16, 17));
    Thick(445, 58, 450, 58);
    const MuxRun* pRun = Live() ? &Run().m_muxRun[n - 1] : nullptr;
    for (int i = 0; i < 4; ++i)
        Text(457, 22 + 13 * i,
             Pad5(pRun ? Fmt("%.5d", pRun->m_nValue[i]) : Ref(p, 2 + 3 * i, 3 + 3 * i, 4 + 3 * i, 5, OR)));
}

void BoxBuilder::Ramp(const uint8_t* p, int n) {
    Thick(507, 39, 511, 39);
    Thick(615, 39, 619, 39);
    const std::string strOutput = OutputName(p[27], p[28], "Nop", "M%.2X", "N%.2X");
    Text(511, 32, strOutput);
    Text(619, 32, strOutput);
    Text(425, 36, Inx(p, 23, 24));
    Text(542, 36, Inx(p, 23, 24));
    Thick(445, 44, 450, 44);
    Thick(559, 44, 564, 44);
    Text(425, 50, Inx(p, 25, 26));
    Text(542, 50, Inx(p, 25, 26));
    Thick(445, 58, 450, 58);
    SecondBox();
    Text(618, 43, Fmt("AR%.2X", n));
    static constexpr int X[7] = {457, 457, 457, 568, 568, 568, 568};
    static constexpr int Y[7] = {35, 48, 61, 22, 35, 48, 61};
    const RampRun& run = Run().m_rampRun[n - 1];
    Text(457, 22, Pad5(Fmt("%.5d", run.m_nOutput)), true);
    if (Live()) {
        const int values[5] = {run.m_nLevel1, run.m_nLevel2, run.m_nMaxLevel, run.m_nStartStopLevel,
                               run.m_nRate};
        for (int i = 0; i < 5; ++i)
            Text(X[i], Y[i], Pad5(Fmt("%.5d", values[i])));
        // The gain is a factor with two decimals.
        const double fGain = run.m_fGain;
        Text(X[5], Y[5], Pad5(Fmt("%.2d.%.2d", int(fGain), int((fGain - std::floor(fGain)) * 100))));
        Text(X[6], Y[6], Pad5(Fmt("%.5d", run.m_nOffset)));
        return;
    }
    for (int i = 0; i < 7; ++i) {
        std::string str = Ref(p, 2 + 3 * i, 3 + 3 * i, 4 + 3 * i, 5, OR);
        if (i == 5 && p[17] < 0x20 && !str.empty())
            str = InsertPoint(str.substr(1), 2);
        Text(X[i], Y[i], Pad5(str));
    }
}

void BoxBuilder::DataReg(const uint8_t* p, int n) {
    if (Live()) {
        const DataRegRun& run = Run().m_dataRegRun[n - 1];
        Text(457, 48, Pad5(Fmt("%.5d", run.m_nValue)), true);
        Text(457, 61, Pad5(Fmt("%.5d", run.m_nResolved)));
        return;
    }
    Text(457, 48, " 00000", true);
    Text(457, 61, Pad5(Ref(p, 1, 2, 3, 5, OR)));
}

void BoxBuilder::Shift(const uint8_t* p) {
    const int nLength = p[1];
    Thick(445, 44, 450, 44);
    Thick(445, 72, 450, 72);
    Text(430, 34, Fmt("%d", nLength));
    Text(425, 61, Inx(p, 4, 5));
    Text(457, 48, Fmt("%c%.2x-%c%.2x", Chr(p[2]), p[3], Chr(p[2]), (p[3] + nLength - 1) & 0xFF));
}

void BoxBuilder::Move(const uint8_t* p, int n) {
    Text(457, 22, Fmt("%d", p[1] >> 4));
    if (Live()) {
        const MoveRun& run = Run().m_moveRun[n - 1];
        Text(457, 35, Pad5(Fmt("%.2X", unsigned(run.m_nCount))));
        Text(457, 48, Pad5(Fmt("%.4X", unsigned(run.m_nSource))));
        Text(457, 61, Pad5(Fmt("%.4X", unsigned(run.m_nSecond))));
        return;
    }
    Text(457, 35, Pad5(Fmt("%.2X", unsigned(BcdToInt(p[9]) + 100 * p[8]))));
    Text(457, 48,
         Pad5(p[2] == 0x80 ? Ref(p, 2, 3, 4, 5, OR)
                           : Fmt("%.4X", unsigned(BcdToInt(p[4]) + 100 * BcdToInt(p[3]) + 10000 * p[2]))));
    Text(457, 61, Pad5(Fmt("DR%.2X", p[6])));
}

}  // namespace

std::vector<int> BlockInfoRows(const ProgramImage& program, const int* pHoverMark, const int* pPinMark) {
    std::vector<int> rows;
    int nLine = 0;  // the program line of the row being looked at
    for (int nRow = 0; nRow < PROG_MAX_ROWS; ++nRow) {
        const bool bComment = program.m_rowFlags[nRow] == ROW_COMMENT_FLAG;
        // A comment row has no box to show; the boxes of the rows after it are still drawn.
        if (!bComment && nLine < PROG_MAX_LINES && (pHoverMark[nRow] == 1 || pPinMark[nRow] == 1))
            rows.push_back(nRow);
        nLine += !bComment;
    }
    return rows;
}

bool BuildBlockInfo(const ProgramImage& program, int nRow, const BlockInfoContext& context,
                    BlockInfoBox& box) {
    box.Clear();
    if (nRow < 0 || nRow >= PROG_MAX_ROWS)
        return false;
    const int nLine = LadderLineOfRow(program.m_rowFlags, nRow);
    if (nLine < 0 || nLine >= PROG_MAX_LINES)
        return false;
    const ProgramLine& line = program.Line(nLine);
    const uint8_t byLetter = line.m_byCoilLetter;
    switch (byLetter) {
        case ' ':
        case 0:
        case 'Y':
        case 'Q':
        case 'M':
        case 'N':
            return false;
        default:
            break;
    }
    const int nKind = ElemKindFromCoil(line.m_byCoilPrefix, byLetter);
    // Digits that are no hex digits give -1, which names no record.
    const int n = HexNumberValue(char(line.m_szCoilNumber[0]), char(line.m_szCoilNumber[1]));
    BoxBuilder builder(program, context, box);
    builder.Frame(line.m_byCoilPrefix, byLetter, line.m_szCoilNumber[0], line.m_szCoilNumber[1], nKind);
    builder.Contents(nKind, n);
    return true;
}

std::string TimerValueText(int nValue, int nTimeBase) {
    std::string str = Fmt("%.4d", nValue);
    if ((nTimeBase == 1 || nTimeBase == 2) && str.size() < 5)
        str = InsertPoint(str, size_t(nTimeBase + 1));
    return str;
}
