// Test support: the relay emulator's replies to the program upload.
#include "support/relay_upload_answers.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "link/firmware_version.h"
#include "link/line_group_codec.h"
#include "model/shared_codes.h"

namespace {

std::string Hex2(int nValue) {
    char sz[4];
    std::snprintf(sz, sizeof sz, "%02X", nValue & 0xFF);
    return sz;
}

std::string Repeat(const std::string& str, int n) {
    std::string strAll;
    for (int i = 0; i < n; ++i)
        strAll += str;
    return strAll;
}

// A blank line group as the download would send it.
std::string BlankLineGroup() {
    std::array<uint8_t, PROG_LINES_BYTES> lines{};
    lines.fill(' ');
    LineGroupData data{};
    EncodeLineGroup(lines, 1, data);
    return std::string(reinterpret_cast<const char*>(&data), sizeof data);
}

// The payload of a default record of an "FW" kind (frame bytes 10 on) for block n.
std::string DefaultFw(char cKind, int n) {
    switch (cKind) {
        case 'T':
            return "011   0000000000";
        case 'C':
            return "01      0000000";
        case 'G':
            return "012" + ("1" + BlockOperandName(3, 1)) + ("1" + BlockOperandName(3, 2)) + "00000";
        case 'R':
            return "01000000000000";
        case 'H':
            return "2" + std::string(64, ' ');
        case 'P':
            return "1" + std::to_string(n % 10) + "1" + std::string(9, ' ') + Repeat("000000000001", 8);
        case 'L':
            return "11I0101";
        case 'S':
            return "   1Q01";
        default:
            return {};
    }
}

// The payload of a default record of a "GW" kind (frame bytes 11 on).
std::string DefaultGw(const std::string& strKind) {
    const std::string strZero7 = "0000000";
    if (strKind == "AS")
        return Repeat(strZero7, 3) + "   ";
    if (strKind == "MD")
        return Repeat("0000001", 3) + "   ";
    if (strKind == "PI")
        return "0" + Repeat(strZero7, 2) + Repeat("000001", 4) + "   ";
    if (strKind == "MX")
        return "0" + std::string(6, ' ') + Repeat(strZero7, 4);
    if (strKind == "AR")
        return "0" + std::string(6, ' ') + Repeat(strZero7, 2) + "0001000" + "000000" + "000010" + "000100" +
               strZero7 + "   ";
    if (strKind == "MU")
        return "01000011000100001";
    if (strKind == "DR")
        return strZero7;
    return {};
}

// A blank old line group.
std::string BlankOldLineGroup() {
    std::array<uint8_t, PROG_LINES_BYTES> lines{};
    lines.fill(' ');
    LineGroupDataOld data{};
    EncodeLineGroupOld(lines, 1, data);
    return std::string(reinterpret_cast<const char*>(&data), sizeof data);
}

// The payload of a default record of an old "FW" kind (frame bytes 10 on) for block n.
std::string DefaultFwOld(char cKind) {
    switch (cKind) {
        case 'T':
            return "   10100000";
        case 'C':
            return "      1000000";
        case 'G':
            return "1A01A020000";
        case 'R':
            return "10000000000";
        case 'H':
            return "2" + std::string(48, ' ');
        case 'P':
            return std::string(9, ' ') + "1" + Repeat("0000000001", 8);
        case 'L':
            return "11I0101";
        default:
            return {};
    }
}

std::string StoredOr(const RelayMemory& memory, const std::string& strKey, const std::string& strDefault) {
    const auto it = memory.find(strKey);
    return it == memory.end() ? strDefault : it->second;
}

bool IsHexPair(const std::string& str, size_t nAt) {
    return str.size() >= nAt + 2 && std::isxdigit(uint8_t(str[nAt])) && std::isxdigit(uint8_t(str[nAt + 1]));
}

// The reads of an old relay's program, mirroring the old frames it was written with.
std::optional<std::string> OldProgramReply(const RelayMemory& memory, const std::string& strLetters,
                                           const std::string& p) {
    if (strLetters == "LR" && p.size() == 2)
        return "LR" + p + StoredOr(memory, "LW" + p, BlankOldLineGroup());
    if (strLetters == "FR" && p.size() == 3 && IsHexPair(p, 1)) {
        const std::string strDefault = DefaultFwOld(p[0]);
        if (strDefault.empty())
            return std::nullopt;
        std::string strRecord = StoredOr(memory, "FW" + p, strDefault);
        // The R reply has the length of the other modes' frame: mode 3's sixth digit pair has no room.
        if (p[0] == 'R')
            strRecord.resize(std::min(strRecord.size(), size_t(11)));
        return "FR" + p + strRecord;
    }
    if (strLetters == "AR" && p.size() == 1)
        return "AR" + StoredOr(memory, "AW" + p, "010+00");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> UploadReplyData(const RelayMemory& memory, const RelayState& state,
                                           const std::string& strLetters, const std::string& strParams) {
    const std::string& p = strParams;
    if (!HasNewFrameSet(state.nFirmwareMajor + state.nFirmwareMinor / 10.0)) {
        if (const auto old = OldProgramReply(memory, strLetters, p))
            return old;
        // The old relay reads no other program sections; its glyphs and settings read as below.
        if (strLetters != "UR" && strLetters != "SR" && strLetters != "XR")
            return std::nullopt;
    }
    if (strLetters == "LR" && p.size() == 2)
        return "LR" + p + StoredOr(memory, "LW" + p, BlankLineGroup());
    if (strLetters == "FR" && p.size() == 3 && IsHexPair(p, 1)) {
        const std::string strDefault = DefaultFw(p[0], std::stoi(p.substr(1), nullptr, 16));
        if (strDefault.empty())
            return std::nullopt;
        return "FR" + p + StoredOr(memory, "FW" + p, strDefault);
    }
    if (strLetters == "GR" && p.size() == 4 && IsHexPair(p, 2)) {
        const std::string strDefault = DefaultGw(p.substr(0, 2));
        if (strDefault.empty())
            return std::nullopt;
        return "GR" + p + StoredOr(memory, "GW" + p, strDefault);
    }
    // The analog settings come back without their channel digit.
    if (strLetters == "AR" && p.size() == 1)
        return "AR" + StoredOr(memory, "AW" + p, "010+00");
    // Sixteen data registers from the first one named, each as the download wrote it.
    if (strLetters == "PR" && p.size() == 6 && p.compare(0, 2, "DR") == 0 && IsHexPair(p, 2)) {
        const int nFirst = std::stoi(p.substr(2, 2), nullptr, 16);
        std::string str = "PR" + p;
        for (int k = 0; k < 16; ++k)
            str += StoredOr(memory, "GWDR" + Hex2(nFirst + k), DefaultGw("DR"));
        return str;
    }
    if (strLetters == "PR" && p == "AQ0104")
        return "PRAQ01" + StoredOr(memory, "PWAQ01", "04" + Repeat("0000000", 4));
    if (strLetters == "HR" && p.size() == 6 && p.compare(0, 2, "DR") == 0 && IsHexPair(p, 2))
        return "HR" + p.substr(0, 4) + StoredOr(memory, "HWDR" + p.substr(2, 2), "04" + Repeat("000000", 4));
    if (strLetters == "UR" && p.size() == 2)
        return "UR" + p + StoredOr(memory, "UW" + p, std::string(64, '0'));
    // The settings as the download wrote them; a relay never written has its own defaults.
    if (strLetters == "SR" && p.empty())
        return "SR" + StoredOr(memory, "SW", Hex2(state.nLanguage).substr(1) + "00000");
    if (strLetters == "SR" && p == "M")
        return "SRM" + StoredOr(memory, "SWM", "0300000");
    if (strLetters == "SR" && p == "U")
        return "SRU" + StoredOr(memory, "SWU", Hex2(state.nLanguage) + std::string(10, '0'));
    if (strLetters == "XR" && p.empty())
        return "XR" + StoredOr(memory, "XW", "00");
    if (strLetters == "ER" && p.empty())
        return "ER0" + std::to_string(state.nExpansions % 10);
    return std::nullopt;
}
