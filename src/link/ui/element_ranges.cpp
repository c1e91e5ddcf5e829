// Device link: whether the program fits the reduced element set of the old firmware, which is also
// the element set of the 200-line series: blocks and markers up to 0F, no N, none of the newer blocks.
#include <wx/app.h>
#include <wx/msgdlg.h>

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/rh5ladder_view.h"
#include "model/shared_codes.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"

namespace {

// The highest number of a block or marker in the reduced set.
constexpr int REDUCED_LAST_NUMBER = 0x0F;
// The first program line that a 200-line program cannot hold.
constexpr int REDUCED_LINES = 200;
// The text screens that the reduced set has, H01..H0F.
constexpr int REDUCED_TEXT_SCREENS = 15;

// The number of two hex digits as the firmware reads it; a character that is no hex digit counts -1,
// so a blank number is never above a limit.
int CellNumber(const uint8_t* pDigits) {
    return HexDigitValue(char(pDigits[0])) * 16 + HexDigitValue(char(pDigits[1]));
}

// What a finding names, and the message format it is told in.
struct RangeFinding {
    unsigned nFormat;  // res::IDS_RANGE_IN_PROGRAM or res::IDS_RANGE_IN_BLOCKS
    wxString strItem;
};

// Elements of the program lines whose numbers stop at 0F, contacts and coils alike; T and C are
// named by the edition's words for them.
struct NumberedLetter {
    uint8_t byLetter;
    unsigned nName;  // 0: the letter names itself
};
constexpr NumberedLetter LINE_NUMBERED_LETTERS[] = {
    {'T', res::IDS_RANGE_TIMER}, {'C', res::IDS_RANGE_COUNTER}, {'G', 0}, {'M', 0}};

// Coils (of any prefix but 'A') whose numbers stop at a limit; a limit below 0 refuses every number.
struct CoilLimit {
    uint8_t byLetter;
    int nLast;
    const char* pszItem;
};
constexpr CoilLimit COIL_LIMITS_BEFORE_SCREENS[] = {{'R', REDUCED_LAST_NUMBER, "RTC > 0F"},
                                                    {'H', REDUCED_LAST_NUMBER, "H > 0F"}};
constexpr CoilLimit COIL_LIMITS_AFTER_SCREENS[] = {{'P', 0x01, "P > 01"}, {'S', -1, "S"}};

// The two-letter blocks, none of which the reduced set has.
constexpr std::array<std::array<uint8_t, 2>, 7> NEWER_BLOCKS = {
    {{'A', 'R'}, {'A', 'S'}, {'M', 'D'}, {'P', 'I'}, {'M', 'X'}, {'D', 'R'}, {'M', 'U'}}};

// The cells of a line whose bytes a used line has in other than blanks.
constexpr int LINE_ELEMENT_BYTES[] = {0, 1, 4, 5, 8, 9, 13, 14};

wxString NumberedItem(const NumberedLetter& entry) {
    const wxString strName = entry.nName ? LoadResString(entry.nName) : wxString(char(entry.byLetter));
    return strName + " > 0F";
}

std::optional<RangeFinding> LineFinding(wxString strItem) {
    return RangeFinding{res::IDS_RANGE_IN_PROGRAM, std::move(strItem)};
}

// The first element of one line that the reduced set lacks, in the order the firmware tests them.
std::optional<RangeFinding> CheckLetters(const ProgramLine& line) {
    const uint8_t* const contacts[] = {&line.m_contacts[0].m_byLetter, &line.m_contacts[1].m_byLetter,
                                       &line.m_contacts[2].m_byLetter, &line.m_byCoilLetter};
    for (const NumberedLetter& entry : LINE_NUMBERED_LETTERS)
        for (const uint8_t* pLetter : contacts)
            if (*pLetter == entry.byLetter && CellNumber(pLetter + 1) > REDUCED_LAST_NUMBER)
                return LineFinding(NumberedItem(entry));
    for (const uint8_t* pLetter : contacts)
        if (*pLetter == 'N')
            return LineFinding("N");
    return std::nullopt;
}

std::optional<RangeFinding> CheckCoilLimits(const ProgramLine& line, std::span<const CoilLimit> limits) {
    if (line.m_byCoilPrefix == 'A')
        return std::nullopt;
    for (const CoilLimit& limit : limits)
        if (line.m_byCoilLetter == limit.byLetter && CellNumber(line.m_szCoilNumber) > limit.nLast)
            return LineFinding(limit.pszItem);
    return std::nullopt;
}

std::optional<RangeFinding> CheckNewerBlocks(const ProgramLine& line) {
    for (const auto& pair : NEWER_BLOCKS)
        if (line.m_byCoilPrefix == pair[0] && line.m_byCoilLetter == pair[1])
            return LineFinding(wxString(char(pair[0])) + char(pair[1]));
    return std::nullopt;
}

bool IsFieldMarker(uint8_t b) {
    return b == 0xF0 || b == 0xF1 || b == 0xF2;
}

wxString ScreenChars(const uint8_t* pText, int nFrom, int nCount) {
    wxString str;
    for (int i = nFrom; i < nFrom + nCount && i < int(sizeof TextScreen::m_text); ++i)
        str += wxString::From8BitData(reinterpret_cast<const char*>(pText + i), 1);
    return str;
}

// A field of a text screen that shows an M beyond M0F, or a data register: the reduced set has neither.
std::optional<RangeFinding> CheckTextScreens(const TextScreen* pScreens) {
    constexpr int nBytes = int(sizeof TextScreen::m_text);
    for (int nScreen = 1; nScreen <= REDUCED_TEXT_SCREENS; ++nScreen) {
        const uint8_t* pText = &pScreens[nScreen].m_text[0][0];
        for (int i = 0; i + 1 < nBytes; ++i) {
            if (!IsFieldMarker(pText[i]))
                continue;
            const uint8_t byKind = pText[i + 1];
            if (byKind == 'M' && i + 2 < nBytes && pText[i + 2] != '0')
                return LineFinding(wxString::Format("%s(H%X)", ScreenChars(pText, i + 1, 3), nScreen));
            if (byKind == 'D')
                return LineFinding(wxString::Format("DR%s(H%X)", ScreenChars(pText, i + 2, 2), nScreen));
        }
    }
    return std::nullopt;
}

bool LineIsUsed(const uint8_t* pLine, const uint8_t* pLinks) {
    for (int i : LINE_ELEMENT_BYTES)
        if (pLine[i] != ' ')
            return true;
    for (int i = 0; i < PROG_LINE_BYTES; ++i)
        if (pLinks[i] > 1)
            return true;
    return false;
}

// ---- the block records -------------------------------------------------------------------------

std::optional<RangeFinding> BlockFinding(wxString strItem) {
    return RangeFinding{res::IDS_RANGE_IN_BLOCKS, std::move(strItem)};
}

// A value whose first byte refers to an element the reduced set lacks (A0 and the E, F references).
bool IsNewerValue(uint8_t b0) {
    return b0 == 0xA0 || (b0 >> 4) == 0xE || (b0 >> 4) == 0xF;
}

// An input of a timer or counter that names an N, or a numbered element beyond 0F.
bool IsNewerInput(uint8_t byLetter, uint8_t byNumber) {
    switch (byLetter) {
        case 'N':
        case 'n':
            return true;
        case 'M':
        case 'm':
        case 'T':
        case 't':
        case 'C':
        case 'c':
        case 'R':
        case 'r':
        case 'G':
        case 'g':
            return byNumber > REDUCED_LAST_NUMBER;
        default:
            return false;
    }
}

int RecordMode(const uint8_t* pRecord) {
    return pRecord[1] >> 4;
}

std::optional<RangeFinding> CheckTimer(const uint8_t* r) {
    if (RecordMode(r) > 7 || IsNewerValue(r[2]))
        return BlockFinding("TIMER");
    if (IsNewerInput(r[4], r[5]))
        return BlockFinding(LoadResString(res::IDS_RANGE_TIMER));
    return std::nullopt;
}

std::optional<RangeFinding> CheckCounter(const uint8_t* r) {
    const int nMode = RecordMode(r);
    bool bNewer = nMode < 1 || nMode > 8 || IsNewerValue(r[2]);
    if (nMode == 8)
        bNewer = bNewer || IsNewerValue(r[4]) || IsNewerValue(r[8]);
    else
        bNewer = bNewer || IsNewerInput(r[6], r[7]) || (nMode != 7 && IsNewerInput(r[4], r[5]));
    return bNewer ? BlockFinding(LoadResString(res::IDS_RANGE_COUNTER)) : std::nullopt;
}

std::optional<RangeFinding> CheckComparator(const uint8_t* r) {
    auto isNewerSource = [](uint8_t byKind, uint8_t byNumber) {
        return byKind < 0xF2 || byKind > 0xF5 || byNumber > REDUCED_LAST_NUMBER;
    };
    const int nMode = RecordMode(r);
    if (isNewerSource(r[6], r[4]) || isNewerSource(r[7], r[5]) || IsNewerValue(r[2]) || nMode == 6 ||
        nMode == 7)
        return BlockFinding("G");
    return std::nullopt;
}

std::optional<RangeFinding> CheckPwm(const uint8_t* r) {
    constexpr int FIRST_STEP_VALUE = 2, LAST_STEP_VALUE = 47, STEP_VALUE_BYTES = 3;
    bool bNewer = (r[1] & 0xF0) > 0x10;
    for (int i : {50, 52, 54})
        bNewer = bNewer || r[i] == 'N' || r[i] == 'n';
    for (int i = FIRST_STEP_VALUE; i <= LAST_STEP_VALUE; i += STEP_VALUE_BYTES)
        bNewer = bNewer || r[i] > 0x99;
    return bNewer ? BlockFinding("PWM") : std::nullopt;
}

std::optional<RangeFinding> CheckLink(const uint8_t* r) {
    return r[2] == 'N' ? BlockFinding("L") : std::nullopt;
}

// The blocks of the reduced set whose used records are tested, and how many of them it has.
struct RecordCheck {
    BlockTable table;
    int nRecords;
    const uint8_t* (*pUsed)(const BlockUsage& usage);
    std::optional<RangeFinding> (*pCheck)(const uint8_t* pRecord);
};
constexpr RecordCheck RECORD_CHECKS[] = {
    {BlockTable::T, REDUCED_LAST_NUMBER, [](const BlockUsage& u) -> const uint8_t* { return u.m_T; },
     CheckTimer},
    {BlockTable::C, REDUCED_LAST_NUMBER, [](const BlockUsage& u) -> const uint8_t* { return u.m_C; },
     CheckCounter},
    {BlockTable::G, REDUCED_LAST_NUMBER, [](const BlockUsage& u) -> const uint8_t* { return u.m_G; },
     CheckComparator},
    {BlockTable::P, 1, [](const BlockUsage& u) -> const uint8_t* { return u.m_P; }, CheckPwm},
    {BlockTable::L, 8, [](const BlockUsage& u) -> const uint8_t* { return u.m_L; }, CheckLink},
};

}  // namespace

// The lines come first, each line's elements in the firmware's order, then the records of the used
// blocks. A program that only uses lines from 200 on fails without a finding to name.
int CRH5LADDERView::CheckElementRanges(int bReport) {
    auto refuse = [&](const RangeFinding& finding) {
        if (bReport)
            wxMessageDialog(wxTheApp->GetTopWindow(),
                            wxString::Format(LoadResString(finding.nFormat), finding.strItem),
                            wxTheApp->GetAppDisplayName(), wxOK)
                .ShowModal();
        return 0;
    };
    int nResult = 1;
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        const ProgramLine& line = m_program.Line(nLine);
        std::optional<RangeFinding> finding = CheckLetters(line);
        if (!finding)
            finding = CheckCoilLimits(line, COIL_LIMITS_BEFORE_SCREENS);
        if (!finding && nLine == 0)
            finding = CheckTextScreens(m_textScreens);
        if (!finding)
            finding = CheckCoilLimits(line, COIL_LIMITS_AFTER_SCREENS);
        if (!finding)
            finding = CheckNewerBlocks(line);
        if (finding)
            return refuse(*finding);
        if (nLine >= REDUCED_LINES &&
            LineIsUsed(m_lines + PROG_LINE_BYTES * nLine, m_links + PROG_LINE_BYTES * nLine))
            nResult = 0;
    }
    UpdateBlockUsage();  // which records are in use follows from the coils, not from the last count
    for (const RecordCheck& check : RECORD_CHECKS) {
        const uint8_t* pUsed = check.pUsed(m_blockUsed);
        for (int n = 1; n <= check.nRecords; ++n) {
            const uint8_t* pRecord = m_blockTables.Record(check.table, n);
            if (!pUsed[n] || !pRecord)
                continue;
            if (const std::optional<RangeFinding> finding = check.pCheck(pRecord))
                return refuse(*finding);
        }
    }
    return nResult;
}
