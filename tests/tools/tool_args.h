// Test utilities: how every tool of this folder reads the numbers of its command line. A number
// is the argument's whole text within its range, so "abc", "3x" or a value that does not fit is
// refused rather than taken as 0 or cut to some other value.
#pragma once

#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>

// The whole number that the argument spells in base nBase (10 or 16; no sign but '-', no prefix)
// when it lies in nMin..nMax; nothing for any other text.
inline std::optional<long long> WholeArgument(const char* pszArg, long long nMin, long long nMax,
                                              int nBase = 10) {
    const char* pEnd = pszArg + std::strlen(pszArg);
    long long nValue = 0;
    const auto [pStop, ec] = std::from_chars(pszArg, pEnd, nValue, nBase);
    if (pszArg == pEnd || ec != std::errc() || pStop != pEnd || nValue < nMin || nValue > nMax)
        return std::nullopt;
    return nValue;
}

// True for an argument that looks like an option ("-x", "--help"): a tool never takes one as a
// file name.
inline bool IsOptionLike(const char* pszArg) {
    return pszArg[0] == '-';
}
