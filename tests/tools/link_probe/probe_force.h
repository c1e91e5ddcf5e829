// Test utility: the probe's `force ELEMENT 0|1`: the elements the relay lets the PC switch, the
// probe's usage line for it, and what the poll cycle after the force says of the element. Window-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "model/run_state.h"

// One element to switch: its name as the force frame carries it ("M05") and the state asked for.
struct ProbeForce {
    std::string strName;
    bool bOn = false;
};

// The families the I/O panel forces, each up to its last number, and where a poll cycle's states
// keep them.
struct ProbeForceFamily {
    char cLetter;
    int nLast;
    const int32_t* (*pStates)(const ElemState& state);
};

inline constexpr ProbeForceFamily PROBE_FORCE_FAMILIES[] = {
    {'I', int(std::extent_v<decltype(ElemState::m_i)>), [](const ElemState& s) { return &s.m_i[0]; }},
    {'X', int(std::extent_v<decltype(ElemState::m_x)>), [](const ElemState& s) { return &s.m_x[0]; }},
    {'Z', int(std::extent_v<decltype(ElemState::m_z)>), [](const ElemState& s) { return &s.m_z[0]; }},
    {'M', int(std::extent_v<decltype(ElemState::m_m)>), [](const ElemState& s) { return &s.m_m[0]; }},
    {'N', int(std::extent_v<decltype(ElemState::m_n)>), [](const ElemState& s) { return &s.m_n[0]; }},
};

inline constexpr const char PROBE_FORCE_USAGE[] =
    "       link_probe (--port PATH | --index N) [--station N] [--budget MS] force ELEMENT 0|1\n"
    "       ELEMENT: I01..I0C X01..X0C Z01..Z04 M01..M3F N01..N3F\n";

namespace probe_force_detail {

// '0'..'9' and 'A'..'F' as the force frame writes them; -1 for any other character.
inline int UpperHexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

inline const ProbeForceFamily* FamilyOf(char cLetter) {
    for (const ProbeForceFamily& family : PROBE_FORCE_FAMILIES)
        if (family.cLetter == cLetter)
            return &family;
    return nullptr;
}

// The element's number within its family, or 0 for a name of no forceable element.
inline int NumberOf(const std::string& strName) {
    if (strName.size() != 3 || !FamilyOf(strName[0]))
        return 0;
    const int nHigh = UpperHexDigit(strName[1]), nLow = UpperHexDigit(strName[2]);
    if (nHigh < 0 || nLow < 0)
        return 0;
    const int nNumber = 16 * nHigh + nLow;
    return nNumber >= 1 && nNumber <= FamilyOf(strName[0])->nLast ? nNumber : 0;
}

}  // namespace probe_force_detail

// The element and state of `force ELEMENT 0|1`: a letter of the five families and its number as two
// upper-case hex digits within the family, and exactly "0" or "1". Nothing for anything else, so the
// probe refuses before it opens the port.
inline std::optional<ProbeForce> ParseProbeForce(const std::string& strElement, const std::string& strState) {
    if (probe_force_detail::NumberOf(strElement) == 0 || (strState != "0" && strState != "1"))
        return std::nullopt;
    return ProbeForce{strElement, strState == "1"};
}

// The element's state in a poll cycle's states (0 or 1); nothing for a name ParseProbeForce refuses.
inline std::optional<int> ForcedStateIn(const ElemState& state, const ProbeForce& force) {
    const int nNumber = probe_force_detail::NumberOf(force.strName);
    if (nNumber == 0)
        return std::nullopt;
    return probe_force_detail::FamilyOf(force.strName[0])->pStates(state)[nNumber - 1] != 0 ? 1 : 0;
}

// What the probe ends with after the poll cycle: status 0 when the element reads the forced state;
// else 1 and the line for stderr, naming the element and what it reads, or that it reads nothing
// (nRead empty: the cycle read no states, as with a relay in STOP).
struct ProbeForceVerdict {
    int nStatus;
    std::string strMessage;
};

inline ProbeForceVerdict JudgeProbeForce(const ProbeForce& force, std::optional<int> nRead) {
    const std::string strAsked = force.bOn ? "1" : "0";
    if (!nRead)
        return {1, "link_probe: " + force.strName + " reads nothing after forcing it " + strAsked +
                       ": the relay is in STOP\n"};
    if ((*nRead != 0) == force.bOn)
        return {0, ""};
    return {1, "link_probe: " + force.strName + " reads " + (*nRead ? "1" : "0") + " after forcing it " +
                   strAsked + "\n"};
}
