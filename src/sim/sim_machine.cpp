// Simulation: the simulated relay without a window, for the command-line runner, tests and benchmarks.
#include "sim/sim_machine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <sstream>

#include "model/shared_codes.h"
#include "platform/mono_clock.h"
#include "sim/analog_panel_values.h"

// Members are constructed in the order of their declaration, so m_pProgram must be declared ahead
// of m_engine, whose initializer dereferences it. The engine keeps references to the program, the
// element states and the panel values, and calls this machine back as its hooks.
CSimMachine::CSimMachine()
    : m_engine(*m_pProgram, m_elemState,
               SimPanelValues{m_fAnalogIn, m_fAnalogOut, m_nFastPulses, m_fSimClock5, m_fSimClock14}, *this) {
}

std::optional<SimRefFault> CSimMachine::Start() {
    // The check comes before anything is cleared, so a refused start leaves the inputs, outputs
    // and block states as they were.
    if (std::optional<SimRefFault> fault = m_engine.CheckAllBlockReferences())
        return fault;
    // A nonzero setting byte has the M markers cleared along with the rest; a zero byte leaves
    // them standing.
    m_engine.ClearForStart(m_pProgram->m_sysSet[SYSSET_M_KEEP] != 0);
    return std::nullopt;
}

void CSimMachine::Stop() {
    m_bClockRunning[0] = m_bClockRunning[1] = false;
    m_engine.ClearForStop();
}

// Due rules fire first, so the power flow of this scan already sees the inputs they write. RunScan
// fills m_outputsBefore with the outputs as the scan began, which the rule check then compares
// with the outputs it left. A rule armed here, even with a delay of 0, fires at the next call of
// FireDueRules at the earliest.
void CSimMachine::Scan() {
    FireDueRules();
    m_engine.RunScan(m_outputsBefore);
    CheckSimEventRules(m_pProgram->m_simEvents, m_outputsBefore, m_elemState, *this);
}

void CSimMachine::FireDueRules() {
    // Most programs have no rule waiting: the clock is not read for them on every scan.
    if (m_ruleDue.empty())
        return;
    // The time is read once, so all rules of this call are measured against the same moment.
    const int64_t nNow = NowMs();
    // Rules fire one at a time in the order they fall due, so of two rules with the same target
    // the later one decides its value. The search starts afresh each round because firing kills
    // the rule's timer and so changes m_ruleDue. The loop relies on that entry being removed;
    // otherwise it would find the same rule again.
    for (;;) {
        auto next = std::min_element(m_ruleDue.begin(), m_ruleDue.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        if (next == m_ruleDue.end() || next->second > nNow)
            return;
        FireSimEventRule(m_pProgram->m_simEvents, next->first, m_nModelCode, m_elemState, m_fAnalogIn, *this);
    }
}

void CSimMachine::TickTimers() {
    m_engine.AdvanceTimers();
}

// A tick for a clock that is not running is dropped, while TickTimers always reaches the engine,
// where the timer blocks that are running advance.
void CSimMachine::TickClock(SimClock clock) {
    if (!ClockRunning(clock))
        return;
    if (clock == SimClock::Counter)
        m_engine.AdvanceCounterClock();
    else
        m_engine.AdvancePwmClock();
}

// Builds one line of space-separated groups, a digit per element with the first element leftmost,
// so Q01 and Q03 on with Q02 off begins "Q=101". A nonzero state of whatever value prints as 1. H,
// P and L are left out, though FindElement knows them.
std::string CSimMachine::StateLineOf(const ElemState& e) {
    struct Family {
        const char* pszName;
        const int32_t* p;
        size_t n;
    };
    const Family families[] = {
        {"I", e.m_i, std::size(e.m_i)}, {"X", e.m_x, std::size(e.m_x)}, {"Z", e.m_z, std::size(e.m_z)},
        {"Q", e.m_q, std::size(e.m_q)}, {"Y", e.m_y, std::size(e.m_y)}, {"M", e.m_m, std::size(e.m_m)},
        {"N", e.m_n, std::size(e.m_n)}, {"T", e.m_t, std::size(e.m_t)}, {"C", e.m_c, std::size(e.m_c)},
        {"R", e.m_r, std::size(e.m_r)}, {"G", e.m_g, std::size(e.m_g)}};
    std::string strLine;
    for (const Family& family : families) {
        if (!strLine.empty())
            strLine += ' ';
        strLine += family.pszName;
        strLine += '=';
        for (size_t i = 0; i < family.n; ++i)
            strLine += family.p[i] ? '1' : '0';
    }
    return strLine;
}

std::optional<SimClockTime> ParseClockTime(const std::string& strText) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char cTail = 0;
    // The final %c matches only when text follows the seconds, which makes the count 7; exactly 6
    // therefore means six fields and nothing after them.
    if (std::sscanf(strText.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &cTail) != 6)
        return std::nullopt;
    // The lower bounds matter because %2d also accepts a sign, so "-5" would read as an hour of
    // -5.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1970 || h < 0 || mi < 0 ||
        s < 0)
        return std::nullopt;
    std::tm date{};
    date.tm_year = y - 1900;
    date.tm_mon = mo - 1;
    date.tm_mday = d;
    date.tm_hour = 12;  // midday, so no daylight-saving change moves the date
    // timegm carries a day the month does not have into the next month: 2023-02-30 becomes March
    // 2, and the changed tm_mday gives it away. It also fills in the tm_wday returned below.
    if (timegm(&date) == -1 || date.tm_mday != d)
        return std::nullopt;
    // The weekday counts from Sunday as 0, and the year keeps its last two digits, so 2024 becomes
    // 24.
    return SimClockTime{date.tm_wday, h, mi, s, y % 100, mo, d};
}

// Returns a pointer into e itself, so callers can write the state through it. The two digits are
// hexadecimal and count from 1: "X0C" is number 12 and gives m_x[11]. Letters must be upper case.
int32_t* FindElement(ElemState& e, const std::string& strName) {
    if (strName.size() != 3)
        return nullptr;
    const int n = HexNumberValue(strName[1], strName[2]);
    struct Family {
        char cLetter;
        int32_t* p;
        int nCount;
    };
    const Family families[] = {{'I', e.m_i, 12}, {'X', e.m_x, 12}, {'Z', e.m_z, 4},  {'Q', e.m_q, 8},
                               {'Y', e.m_y, 12}, {'M', e.m_m, 63}, {'N', e.m_n, 63}, {'T', e.m_t, 31},
                               {'C', e.m_c, 31}, {'R', e.m_r, 31}, {'G', e.m_g, 31}, {'H', e.m_h, 31},
                               {'P', e.m_p, 2},  {'L', e.m_l, 8}};
    for (const Family& family : families)
        if (family.cLetter == strName[0] && n >= 1 && n <= family.nCount)
            return family.p + n - 1;
    return nullptr;
}

namespace {

// A word of a script line as a whole decimal number in nMin..nMax; nothing when the word is no such
// number ("abc", "3x", a count that does not fit).
std::optional<long long> WholeNumber(const std::string& strWord, long long nMin, long long nMax) {
    long long nValue = 0;
    const char* pEnd = strWord.data() + strWord.size();
    const auto [pStop, ec] = std::from_chars(strWord.data(), pEnd, nValue);
    // from_chars stops at the first character that is no digit, so "3x" fails the end test, and a
    // number too large for long long sets ec.
    if (ec != std::errc() || pStop != pEnd || nValue < nMin || nValue > nMax)
        return std::nullopt;
    return nValue;
}

// The next word of a script line as WholeNumber reads it; nothing when the line has no further word.
std::optional<long long> WholeWord(std::istringstream& in, long long nMin, long long nMax) {
    std::string strWord;
    if (!(in >> strWord))
        return std::nullopt;
    return WholeNumber(strWord, nMin, nMax);
}

// A word of a script line as a finite decimal number; nothing when it is none.
std::optional<double> DecimalNumber(const std::string& strWord) {
    char* pEnd = nullptr;
    const double fValue = std::strtod(strWord.c_str(), &pEnd);
    // strtod also accepts "inf" and "nan" and turns "1e999" into infinity, which the isfinite test
    // refuses.
    if (pEnd == strWord.c_str() || *pEnd != '\0' || !std::isfinite(fValue))
        return std::nullopt;
    return fValue;
}

// The number of a channel named by its letters and two hex digits ("A05", "AT02"); 0 for any other
// name.
int ChannelNumber(const std::string& strName, const std::string& strLetters) {
    // The length is compared first, which keeps both digit accesses below within the name and
    // tells "AT02" from a channel of the letter A.
    if (strName.size() != strLetters.size() + 2 || strName.compare(0, strLetters.size(), strLetters) != 0)
        return 0;
    return std::max(HexNumberValue(strName[strLetters.size()], strName[strLetters.size() + 1]), 0);
}

// The block timers' tick and the two block clocks, by their timer ids.
constexpr int SCRIPT_TICK_TIMERS = 2;
constexpr int SCRIPT_TICK_CLOCK_COUNTER = 5;
constexpr int SCRIPT_TICK_CLOCK_PWM = 14;

}  // namespace

// Runs one step and returns false with strError set when it is refused. Blank lines and lines
// starting with # succeed without doing anything. Output is appended to strOutput, so the caller
// can gather a whole script in one string.
bool CSimScript::RunLine(const std::string& strLine, std::string& strOutput, std::string& strError) {
    std::istringstream in(strLine);
    std::string strCommand;
    if (!(in >> strCommand) || strCommand[0] == '#')
        return true;
    auto refuse = [&](const std::string& strWhy) {
        strError = strWhy + ": " + strLine;
        return false;
    };
    if (strCommand == "scan") {
        m_machine.Scan();
        strOutput += m_machine.StateLine() + "\n";
    } else if (strCommand == "tick") {
        // A tick without an id means the block timers. An id within the range that names no timer,
        // such as 7, gets past the number check and is refused by the last branch below.
        int nId = SCRIPT_TICK_TIMERS;
        std::string strId;
        if (in >> strId) {
            const std::optional<long long> id = WholeNumber(strId, 0, SCRIPT_TICK_CLOCK_PWM);
            if (!id)
                return refuse("no such timer");
            nId = int(*id);
        }
        if (nId == SCRIPT_TICK_TIMERS)
            m_machine.TickTimers();
        else if (nId == SCRIPT_TICK_CLOCK_COUNTER)
            m_machine.TickClock(SimClock::Counter);
        else if (nId == SCRIPT_TICK_CLOCK_PWM)
            m_machine.TickClock(SimClock::Pwm);
        else
            return refuse("no such timer");
    } else if (strCommand == "set") {
        std::string strName, strValue;
        if (!(in >> strName >> strValue))
            return refuse("set needs a name and a value");
        const std::optional<double> value = DecimalNumber(strValue);
        if (!value)
            return refuse("set needs a number as its value");
        const double fValue = *value;
        // The names with A are taken before FindElement, which has no such family. The volts are
        // stored directly, without the range check and the StoreTypedAnalogInput call of the
        // analog step.
        if (strName.size() == 3 && strName[0] == 'A') {
            const int n = HexNumberValue(strName[1], strName[2]);
            if (n < 1 || n > 8)
                return refuse("no such analog input");
            m_machine.m_fAnalogIn[n - 1] = float(fValue);
        } else if (int32_t* pState = FindElement(m_machine.m_elemState, strName)) {
            *pState = fValue != 0 ? 1 : 0;
        } else {
            return refuse("no such element");
        }
    } else if (strCommand == "analog" || strCommand == "at") {
        const bool bAt = strCommand == "at";
        std::string strName, strValue;
        if (!(in >> strName >> strValue))
            return refuse(strCommand + " needs a channel and a value");
        const std::optional<double> value = DecimalNumber(strValue);
        if (!value)
            return refuse(strCommand + " needs a number as its value");
        const int n = ChannelNumber(strName, bAt ? "AT" : "A");
        if (n < 1 || n > (bAt ? RUN_ANALOG_CHANNELS : 8))
            return refuse(bAt ? "no such AT channel (AT01..AT04)" : "no such analog input (A01..A08)");
        RunState& run = m_machine.m_pProgram->m_runState;
        if (bAt) {
            if (!AtInRange(float(*value)))
                return refuse("an AT value lies in -100.0..600.0");
            StoreAtValue(run, m_machine.m_fAnalogOut, n - 1, float(*value));
        } else {
            // The upper limit is widened by a millionth of a volt, so 9.9900005 passes and 9.991
            // is refused.
            if (*value < 0.0 || *value > 9.99 + 1e-6)
                return refuse("an analog input lies in 0.00..9.99 V");
            StoreTypedAnalogInput(run, m_machine.m_elemState, m_machine.m_fAnalogIn, n - 1, float(*value));
        }
    } else if (strCommand == "clock") {
        std::string strTime;
        in >> strTime;
        // A missing word leaves strTime empty, which ParseClockTime refuses like a malformed time.
        const std::optional<SimClockTime> time = ParseClockTime(strTime);
        if (!time)
            return refuse("not a clock time");
        m_machine.m_pcClock = *time;
    } else if (strCommand == "ms") {
        const std::optional<long long> ms = WholeWord(in, 0, SCRIPT_MS_STEP_LAST);
        if (!ms)
            return refuse("ms needs a count 0.." + std::to_string(SCRIPT_MS_STEP_LAST));
        if (!m_pMsClock)
            return refuse("no hand-driven millisecond counter");
        // The step is compared with what is left below the limit rather than added to the counter
        // first, so the test itself cannot overflow.
        if (*ms > SCRIPT_MS_TOTAL_LAST - m_pMsClock->Now())
            return refuse("the millisecond counter would pass " + std::to_string(SCRIPT_MS_TOTAL_LAST));
        m_pMsClock->Advance(*ms);
        // Rules that have come due fire at once instead of waiting for the next scan, including
        // one due at exactly the new time.
        m_machine.FireDueRules();
    } else if (strCommand == "pulses") {
        const std::optional<long long> n1 = WholeWord(in, 0, 1000);
        // The second count is read only after a good first one, so an empty n2 stands for a
        // failure of either, and neither pulse count changes on a refused line.
        const std::optional<long long> n2 = n1 ? WholeWord(in, 0, 1000) : std::nullopt;
        if (!n2)
            return refuse("pulses needs two counts 0..1000");
        m_machine.m_nFastPulses[0] = int(*n1);
        m_machine.m_nFastPulses[1] = int(*n2);
    } else {
        return refuse("unknown step");
    }
    std::string strRest;
    // The branches read just the words they need, so a further word, like the 3 of "pulses 1 2 3",
    // is caught here for all steps, after the step has run.
    if (in >> strRest)
        return refuse("unexpected text after the step");
    return true;
}
