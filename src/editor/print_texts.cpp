// Ladder editor: the mode and parameter texts of the printed block tables.
#include "editor/print_texts.h"

#include <cctype>
#include <cstdio>

#include "core/rh5ladder_view.h"
#include "editor/print_geometry.h"
#include "model/param_ref.h"
#include "model/shared_codes.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// Where each kind's mode names start in the label table, and how many modes it has.
struct ModeNames {
    char cKind;
    int nFirst;
    int nModes;
};
constexpr ModeNames MODE_NAMES[] = {
    {'T', res::PRINT_LABEL_T, 8}, {'C', res::PRINT_LABEL_C, 9}, {'R', res::PRINT_LABEL_R, 5},
    {'G', res::PRINT_LABEL_G, 8}, {'H', res::PRINT_LABEL_H, 3},
};

constexpr int TIMER_MODES_WITH_INPUT[] = {2, 3, 4, 6, 7};
constexpr uint8_t CONTACT_LOW = 'L';

std::string Label(unsigned nId) {
    return LoadResString(nId).utf8_string();
}

std::string Format(const char* pszFormat, auto... args) {
    char sz[64];
    std::snprintf(sz, sizeof sz, pszFormat, args...);
    return sz;
}

// ref(a, b, c; d): the value field gathered from bytes a, b and c with d digits.
std::string RefOf(uint8_t b0, uint8_t b1, uint8_t b2, int nDigits) {
    const uint8_t bytes[3] = {b0, b1, b2};
    return FormatParamRef(bytes, nDigits, OPERAND_ENCODING_VALUE_SOURCE);
}

std::string Ref(const uint8_t* rec, int a, int b, int c, int nDigits) {
    return RefOf(rec[a], rec[b], rec[c], nDigits);
}

// A record byte that stands for a letter, as a character: printable ASCII as it stands, anything else
// a blank, so a damaged record never prints a control byte or ends a text early.
char Letter(uint8_t by) {
    return by >= 0x20 && by < 0x7F ? char(by) : ' ';
}

// inp(a, b): a contact input, "Low" or its letter and number. The number byte is binary (7 for I07),
// so it is always printed as two hex digits, as the information box shows it.
std::string Input(const uint8_t* rec, int a, int b) {
    if (rec[a] == CONTACT_LOW)
        return "Low";
    return Format("%c%.2X", Letter(rec[a]), unsigned(rec[b]));
}

// input(k, n) of a comparator: a block operand's kind and number, or two hex bytes.
std::string CompareInput(const uint8_t* rec, int k, int n) {
    if (rec[k] >= 0xA0)
        return BlockTypeText(rec[k] & 0x0F) + Format("%.2X", unsigned(rec[n]));
    return Format("%.2X.%.2X", unsigned(rec[k]), unsigned(rec[n]));
}

std::string FastInput(const uint8_t* rec) {
    return Format("I0%c", HexDigit(rec[1] & 0x0F));
}

std::string TimerText(const uint8_t* rec, int nMode) {
    const int nBase = rec[1] & 0x0F;
    std::string str = Ref(rec, 2, 3, 6, 4);
    if ((nBase == 1 || nBase == 2) && !str.empty() && std::isdigit(static_cast<unsigned char>(str[0])) &&
        str.size() >= size_t(nBase + 1))
        str.insert(size_t(nBase + 1), ".");
    str += nBase == 4 ? " min" : " sec";
    for (int m : TIMER_MODES_WITH_INPUT)
        if (m == nMode)
            return str + " " + Label(res::IDS_PRINT_RESET_INPUT) + Input(rec, 4, 5);
    return str;
}

std::string CounterText(const uint8_t* rec, int nMode, uint8_t byExtra) {
    if (nMode == 8) {
        std::string str = RefOf(rec[8], rec[9], byExtra, 4);
        if (str.size() == 4)
            str.insert(2, ".");
        return str + " " + Ref(rec, 2, 3, 6, 6) + " " + Ref(rec, 4, 5, 7, 6) + ",I:" + FastInput(rec);
    }
    const std::string strPreset = Ref(rec, 2, 3, 8, 6) + " ";
    if (nMode == 7)
        return strPreset + Label(res::IDS_PRINT_RESET_INPUT) + Input(rec, 6, 7) + "," +
               Label(res::IDS_PRINT_FAST_INPUT) + FastInput(rec);
    return strPreset + Label(res::IDS_PRINT_DIRECTION_INPUT) + Input(rec, 4, 5) + "," +
           Label(res::IDS_PRINT_RESET_INPUT) + Input(rec, 6, 7);
}

std::string ClockText(const uint8_t* rec, int nMode) {
    auto bcd = [rec](int i) { return BcdToInt(rec[i]); };
    auto weekday = [&bcd](int i) { return PrintWeekdayName(bcd(i) % 7); };
    switch (nMode) {
        case 1:
        case 2:
            return weekday(2) + "-" + weekday(3) + " " + Format("%.2d:%.2d", bcd(4), bcd(5)) + " " +
                   Format("%.2d:%.2d", bcd(6), bcd(7));
        case 3:
            return Format("%.2d-%.2d", bcd(2), bcd(3)) + " " + Format("%.2d.%.2d", bcd(4), bcd(5)) + " " +
                   Format("%.2d.%.2d", bcd(6), bcd(7));
        case 4:
            return weekday(3) + " " + Format("%.2d:%.2d:%.2d", bcd(4), bcd(5), bcd(7));
        default:
            return " ";
    }
}

std::string CompareText(const uint8_t* rec, int nMode) {
    if (nMode == 0)
        return " ";
    std::string str = Ref(rec, 2, 3, 8, 4);
    if (str.size() >= 4) {
        str.insert(2, ".");
        str += "V ";
    } else {
        str += "  V ";
    }
    const std::string strAy = nMode <= 3 ? CompareInput(rec, 7, 5) : std::string();
    return str + "Ax:" + CompareInput(rec, 6, 4) + " Ay:" + strAy;
}

}  // namespace

std::string PrintWeekdayName(int n) {
    if (n < 0 || n > 6)
        return {};
    return Label(res::g_printLabelIds[res::PRINT_LABEL_WEEKDAY + n]);
}

std::string PrintModeText(char cKind, int nMode) {
    std::string str = Format("%d:", nMode);
    for (const ModeNames& names : MODE_NAMES)
        if (names.cKind == cKind && nMode >= 0 && nMode < names.nModes)
            str += Label(res::g_printLabelIds[names.nFirst + nMode]);
    return CutModeText(str);
}

std::string BlockParamText(char cKind, const uint8_t* pRecord, uint8_t byCounterExtra) {
    const int nMode = pRecord[1] >> 4;
    switch (cKind) {
        case 'T':
            return TimerText(pRecord, nMode);
        case 'C':
            return CounterText(pRecord, nMode, byCounterExtra);
        case 'R':
            return ClockText(pRecord, nMode);
        case 'G':
            return CompareText(pRecord, nMode);
        default:
            return {};
    }
}

std::string PrintParamText(const CRH5LADDERView& v, char cKind, int n) {
    struct KindTable {
        char cKind;
        BlockTable table;
    };
    constexpr KindTable TABLES[] = {
        {'T', BlockTable::T}, {'C', BlockTable::C}, {'R', BlockTable::R}, {'G', BlockTable::G}};
    for (const KindTable& entry : TABLES) {
        if (entry.cKind != cKind)
            continue;
        const uint8_t* pRecord = v.m_blockTables.Record(entry.table, n);
        if (!pRecord)
            return {};
        const uint8_t byExtra = n >= 1 && n <= 31 ? v.m_blockTables.m_C[BLOCK_C_EXTRA_OFFSET + n] : 0;
        return BlockParamText(cKind, pRecord, byExtra);
    }
    return {};
}
