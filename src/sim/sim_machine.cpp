// Simulation: the simulated relay without a window, for the command-line runner, tests and benchmarks.
#include "sim/sim_machine.h"

#include <cstdio>
#include <ctime>
#include <iterator>
#include <sstream>

#include "model/shared_codes.h"
#include "platform/mono_clock.h"

CSimMachine::CSimMachine()
    : m_engine(*m_pProgram, m_elemState,
               SimPanelValues{m_fAnalogIn, m_fAnalogOut, m_nFastPulses, m_fSimClock5, m_fSimClock14}, *this) {}

std::optional<SimRefFault> CSimMachine::Start() {
    if (std::optional<SimRefFault> fault = m_engine.CheckAllBlockReferences())
        return fault;
    m_engine.ClearForStart(m_pProgram->m_sysSet[SYSSET_M_KEEP] != 0);
    return std::nullopt;
}

void CSimMachine::Stop() {
    m_bClockRunning[0] = m_bClockRunning[1] = false;
    m_engine.ClearForStop();
}

void CSimMachine::Scan() {
    m_engine.RunScan(m_outputsBefore);
}

void CSimMachine::TickTimers() {
    m_engine.AdvanceTimers();
}

void CSimMachine::TickClock(SimClock clock) {
    if (!ClockRunning(clock))
        return;
    if (clock == SimClock::Counter)
        m_engine.AdvanceCounterClock();
    else
        m_engine.AdvancePwmClock();
}

std::string CSimMachine::StateLineOf(const ElemState& e) {
    struct Family {
        const char* pszName;
        const int32_t* p;
        size_t n;
    };
    const Family families[] = {{"I", e.m_i, std::size(e.m_i)}, {"X", e.m_x, std::size(e.m_x)},
                               {"Z", e.m_z, std::size(e.m_z)}, {"Q", e.m_q, std::size(e.m_q)},
                               {"Y", e.m_y, std::size(e.m_y)}, {"M", e.m_m, std::size(e.m_m)},
                               {"N", e.m_n, std::size(e.m_n)}, {"T", e.m_t, std::size(e.m_t)},
                               {"C", e.m_c, std::size(e.m_c)}, {"R", e.m_r, std::size(e.m_r)},
                               {"G", e.m_g, std::size(e.m_g)}};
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
    if (std::sscanf(strText.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &cTail) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1970 || h < 0 || mi < 0 ||
        s < 0)
        return std::nullopt;
    std::tm date{};
    date.tm_year = y - 1900;
    date.tm_mon = mo - 1;
    date.tm_mday = d;
    date.tm_hour = 12;  // midday, so no daylight-saving change moves the date
    if (timegm(&date) == -1 || date.tm_mday != d)
        return std::nullopt;
    return SimClockTime{date.tm_wday, h, mi, s, y % 100, mo, d};
}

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
        int nId = 2;
        if (!(in >> nId))
            nId = 2;
        if (nId == 2)
            m_machine.TickTimers();
        else if (nId == 5)
            m_machine.TickClock(SimClock::Counter);
        else if (nId == 14)
            m_machine.TickClock(SimClock::Pwm);
        else
            return refuse("no such timer");
    } else if (strCommand == "set") {
        std::string strName;
        double fValue = 0;
        if (!(in >> strName >> fValue))
            return refuse("set needs a name and a value");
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
    } else if (strCommand == "clock") {
        std::string strTime;
        in >> strTime;
        const std::optional<SimClockTime> time = ParseClockTime(strTime);
        if (!time)
            return refuse("not a clock time");
        m_machine.m_pcClock = *time;
    } else if (strCommand == "ms") {
        long long nMs = 0;
        if (!(in >> nMs) || nMs < 0)
            return refuse("ms needs a count");
        if (!m_pMsClock)
            return refuse("no hand-driven millisecond counter");
        m_pMsClock->Advance(nMs);
    } else if (strCommand == "pulses") {
        int n1 = 0, n2 = 0;
        if (!(in >> n1 >> n2) || n1 < 0 || n2 < 0 || n1 > 1000 || n2 > 1000)
            return refuse("pulses needs two counts 0..1000");
        m_machine.m_nFastPulses[0] = n1;
        m_machine.m_nFastPulses[1] = n2;
    } else {
        return refuse("unknown step");
    }
    return true;
}
