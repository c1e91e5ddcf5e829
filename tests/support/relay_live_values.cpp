// Test support: the emulator's answers to the monitor's value reads.
#include "support/relay_live_values.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Drops the sign and pads with zeros. A number too long for its field loses its last digits, so
// the frame keeps its length: 12345 in four digits gives "1234".
std::string Digits(int nValue, int nDigits) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%0*d", nDigits, std::abs(nValue));
    return std::string(sz).substr(0, size_t(nDigits));
}

// A sign and five digits, as "HR" carries each value.
std::string Signed(int nValue) {
    return (nValue < 0 ? "-" : "+") + Digits(nValue, 5);
}

// Gives -1 when two characters are not there or strtol stops before the end of the pair.
int HexNumber(const std::string& str, size_t nAt) {
    if (str.size() < nAt + 2)
        return -1;
    char* pEnd = nullptr;
    // The pair is copied out so that strtol cannot run on into the digits behind it: "AS0104" read
    // at 2 must give 1, not 0x104.
    const std::string strPair = str.substr(nAt, 2);
    const long n = std::strtol(strPair.c_str(), &pEnd, 16);
    return pEnd && *pEnd == 0 ? int(n) : -1;
}

std::string HexPair(int n) {
    char sz[8];
    std::snprintf(sz, sizeof sz, "%02X", n & 0xFF);
    return sz;
}

// A two-digit hex number from a request reaches 255, well past the arrays, hence the range check.
int At(const int (&values)[RelayLiveValues::ELEMENTS], int n) {
    return n >= 0 && n < RelayLiveValues::ELEMENTS ? values[n] : 0;
}
bool At(const bool (&values)[RelayLiveValues::ELEMENTS], int n) {
    return n >= 0 && n < RelayLiveValues::ELEMENTS && values[n];
}

// The number is formatted again in upper case, so a request for "0a" finds the key ending in "0A".
int Hold(const RelayLiveValues& values, const std::string& strKind, int n) {
    const auto it = values.hold.find(strKind + HexPair(n));
    return it == values.hold.end() ? 0 : it->second;
}

}  // namespace

std::optional<std::string> LiveReplyData(const RelayLiveValues& v, bool bNewFrames,
                                         const std::string& strLetters, const std::string& strParams) {
    const std::string& p = strParams;
    // Must come before the general three-character case, which would take "G01" as element 1 of an
    // unknown kind and refuse it.
    if (strLetters == "BR" && p == "G01") {
        std::string str = "BR";
        for (int nValue : v.analogIn)
            str += Digits(nValue, 4);
        return str;
    }
    if (strLetters == "BR" && p.size() == 3) {
        const int n = HexNumber(p, 1);
        if (n < 0)
            return std::nullopt;
        // Timer 5 at 1234 gives "BRT0501234" in the new shape and "BRT1234" in the old, which does
        // not repeat the number.
        if (p[0] == 'T')
            return bNewFrames ? "BR" + p + "0" + Digits(At(v.timer, n), 4)
                              : "BRT" + Digits(At(v.timer, n), 4);
        if (p[0] == 'C') {
            const std::string strCount = Digits(At(v.counter, n), 6);
            // The window clock goes before the count: counter 5 with clock 7 and count 42 gives
            // "BRC050007000042", or "BR0007000042" in the old shape.
            const std::string strClock = At(v.counterLong, n) ? Digits(At(v.windowClock, n), 4) : "";
            return (bNewFrames ? "BR" + p : std::string("BR")) + strClock + strCount;
        }
        if (p[0] == 'P' && bNewFrames) {
            if (At(v.pwmLong, n))
                return "BR" + p + Digits(At(v.pwmStep, n), 1) + Digits(At(v.pwmOnTime, n), 4) + "0" +
                       Digits(At(v.pwmPeriod, n), 4) + "0";
            return "BR" + p + Digits(At(v.pwmPeriod, n), 4) + Digits(At(v.pwmStep, n), 5);
        }
        return std::nullopt;
    }
    if (strLetters == "HR" && p.size() == 6 && bNewFrames) {
        const std::string strKind = p.substr(0, 2);
        const int nFirst = HexNumber(p, 2);
        const std::string strCount = p.substr(4, 2);
        if (nFirst < 0 || (strCount != "01" && strCount != "04"))
            return std::nullopt;
        std::string str = "HR" + p;
        // The numbers run on in hex: "AS0F04" reads AS0F, AS10, AS11 and AS12.
        for (int i = 0; i < (strCount == "01" ? 1 : 4); ++i)
            str += Signed(Hold(v, strKind, nFirst + i));
        return str;
    }
    return std::nullopt;
}
