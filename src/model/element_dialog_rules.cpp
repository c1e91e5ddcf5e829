// Program model: the element parameter dialog's image of the tables, its tabs and number lists, the
// hex typing of its lists and the checks of its OK.
#include "model/element_dialog_rules.h"

#include <wx/defs.h>

#include <algorithm>
#include <cstring>

#include "model/element_kinds.h"
#include "model/shared_codes.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

// ---- the image ------------------------------------------------------------------------------------

const BlockImageArea* BlockImageAreaOf(BlockTable table) {
    const auto* pArea = std::ranges::find(BLOCK_IMAGE_AREAS, table, &BlockImageArea::table);
    return pArea == BLOCK_IMAGE_AREAS.end() ? nullptr : pArea;
}

void BlockParamImage::CopyFrom(const BlockParamTables& tables) {
    for (const BlockImageArea& area : BLOCK_IMAGE_AREAS)
        std::memcpy(m_bytes + area.nImageOffset, tables.Area(area.table), area.nBytes);
}

std::span<uint8_t> BlockParamImage::Area(BlockTable table) {
    const BlockImageArea* pArea = BlockImageAreaOf(table);
    return pArea ? std::span<uint8_t>(m_bytes + pArea->nImageOffset, pArea->nBytes) : std::span<uint8_t>();
}

std::span<const uint8_t> BlockParamImage::Area(BlockTable table) const {
    return const_cast<BlockParamImage*>(this)->Area(table);
}

// ---- kinds, tabs and numbers ------------------------------------------------------------------------

namespace {

struct KindPage {
    int nKind;
    const char* pszLabel;
    int nNumbers;     // numbers on a 300-line program
    int nNumbers200;  // on a 200-line program
    int nTable;       // a BlockTable, or -1 for the coils without a table
};

constexpr int NO_TABLE = -1;

constexpr KindPage KIND_PAGES[] = {
    {ekOutput, "Q", 0x08, 0x08, NO_TABLE},
    {ekExpOutput, "Y", 0x0C, 0x0C, NO_TABLE},
    {ekMarker, "M", 0x3F, 0x0F, NO_TABLE},
    {ekNMarker, "N", 0x3F, 0x0F, NO_TABLE},
    {ekTimer, "T", 0x1F, 0x0F, int(BlockTable::T)},
    {ekCounter, "C", 0x1F, 0x0F, int(BlockTable::C)},
    {ekRtc, "R", 0x1F, 0x0F, int(BlockTable::R)},
    {ekAnalogCompare, "G", 0x1F, 0x0F, int(BlockTable::G)},
    {ekTextScreen, "H", 0x1F, 0x0F, int(BlockTable::H)},
    {ekPwm, "P", 0x02, 0x02, int(BlockTable::P)},
    {ekLink, "L", 0x08, 0x08, int(BlockTable::L)},
    {ekMU, "MU", 0x0F, 0x0F, int(BlockTable::MU)},
    {ekAS, "AS", 0x1F, 0x1F, int(BlockTable::AS)},
    {ekMD, "MD", 0x1F, 0x1F, int(BlockTable::MD)},
    {ekPI, "PI", 0x0F, 0x0F, int(BlockTable::PI)},
    {ekMX, "MX", 0x0F, 0x0F, int(BlockTable::MX)},
    {ekAR, "AR", 0x0F, 0x0F, int(BlockTable::AR)},
    {ekDR, "DR", 0xF0, 0xF0, int(BlockTable::DR)},
    {ekShift, "SHIFT", 0x01, 0x01, int(BlockTable::SHIFT)},
    {ekBlankCoil, "' '", 0, 0, NO_TABLE},
};

const KindPage* KindPageOf(int nKind) {
    const auto* pPage = std::ranges::find(KIND_PAGES, nKind, &KindPage::nKind);
    return pPage == std::end(KIND_PAGES) ? nullptr : pPage;
}

// The tabs in their order, each with what the program must offer for it.
struct TabRule {
    int nKind;
    int nModelBit;     // 0: every model
    bool bFullSeries;  // only on 300-line programs
};

constexpr TabRule TAB_RULES[] = {
    {ekOutput, 0, false},
    {ekExpOutput, 0, false},
    {ekMarker, 0, false},
    {ekNMarker, 0, true},
    {ekTimer, 0, false},
    {ekCounter, 0, false},
    {ekRtc, 0, false},
    {ekAnalogCompare, 0, false},
    {ekTextScreen, 0, false},
    {ekPwm, MODEL_HAS_PWM, false},
    {ekLink, MODEL_HAS_LINK, false},
    {ekMU, MODEL_HAS_LINK, true},
    {ekAS, 0, true},
    {ekMD, 0, true},
    {ekPI, 0, true},
    {ekMX, 0, true},
    {ekAR, 0, true},
    {ekDR, 0, true},
    {ekShift, 0, true},
    {ekBlankCoil, 0, false},
};

}  // namespace

std::optional<BlockTable> BlockTableOfKind(int nKind) {
    const KindPage* pPage = KindPageOf(nKind);
    if (!pPage || pPage->nTable == NO_TABLE)
        return std::nullopt;
    return BlockTable(pPage->nTable);
}

std::vector<int> ElementTabs(int nModelCode, bool bLimit200) {
    std::vector<int> tabs;
    for (const TabRule& rule : TAB_RULES) {
        if ((rule.nModelBit && !(nModelCode & rule.nModelBit)) || (rule.bFullSeries && bLimit200))
            continue;
        tabs.push_back(rule.nKind);
    }
    return tabs;
}

std::string ElementTabLabel(int nKind) {
    const KindPage* pPage = KindPageOf(nKind);
    return pPage ? pPage->pszLabel : "";
}

int PageNumberCount(int nKind, bool bLimit200) {
    const KindPage* pPage = KindPageOf(nKind);
    return pPage ? (bLimit200 ? pPage->nNumbers200 : pPage->nNumbers) : 0;
}

int PageOpeningNumber(int nKind, int nNumber, bool bLimit200) {
    return nNumber >= 1 && nNumber <= PageNumberCount(nKind, bLimit200) ? nNumber : 1;
}

// ---- coil modes -------------------------------------------------------------------------------------

namespace {

// In the radio group's order: normal, set, reset, toggle.
constexpr CoilMode COIL_MODES[] = {CoilMode::Normal, CoilMode::Set, CoilMode::Reset, CoilMode::Toggle};

}  // namespace

int CoilModeIndexFromPrefix(int nPrefix) {
    for (size_t i = 0; i < std::size(COIL_MODES); ++i)
        if (int(COIL_MODES[i]) == nPrefix)
            return int(i);
    return 0;
}

uint8_t CoilPrefixFromModeIndex(int nModeIndex) {
    if (nModeIndex < 0 || nModeIndex >= int(std::size(COIL_MODES)))
        nModeIndex = 0;
    return uint8_t(COIL_MODES[nModeIndex]);
}

// ---- hex typing -------------------------------------------------------------------------------------

int HexKeyValue(int nKey) {
    if (nKey >= '0' && nKey <= '9')
        return nKey - '0';
    if (nKey >= WXK_NUMPAD0 && nKey <= WXK_NUMPAD9)
        return nKey - WXK_NUMPAD0;
    if (nKey >= 'A' && nKey <= 'F')
        return nKey - 'A' + 10;
    return -1;
}

HexTypingStep HexTypeKey(int& nFirstKey, bool bListOpen, int nEntries, int nKey) {
    HexTypingStep step;
    const int nValue = HexKeyValue(nKey);
    if (nValue < 0)
        return step;
    const auto entry = [nEntries](int n) { return n >= 0 && n < nEntries ? n : -1; };
    if (!bListOpen) {
        nFirstKey = nKey;
        if (nValue == 0)
            return step;  // the list takes the zero itself
        step.bConsumed = true;
        step.nSelect = entry(nValue - 1);
        step.bOpen = true;
        step.bSelChange = true;
        return step;
    }
    const int v = 16 * HexKeyValue(nFirstKey) + nValue;
    step.bConsumed = true;
    step.bClose = true;
    step.bSelChange = true;
    if (v == 0)
        step.nSelect = entry(0);
    else if (v >= 1 && v <= nEntries)
        step.nSelect = v - 1;
    else
        step.nSelect = entry(nValue == 0 ? 0 : nValue - 1);
    return step;
}

// ---- typed element numbers ------------------------------------------------------------------------

namespace {

struct LetterKind {
    char cLetter;
    int nKind;
};

constexpr LetterKind CONTACT_LETTER_KINDS[] = {
    {'I', ekInput},     {'X', ekExpInput}, {'Z', ekZInput},        {'Q', ekOutput},
    {'Y', ekExpOutput}, {'M', ekMarker},   {'N', ekNMarker},       {'T', ekTimer},
    {'C', ekCounter},   {'R', ekRtc},      {'G', ekAnalogCompare},
};

// In the order of g_strOperandKinds.
constexpr int OPERAND_ENTRY_KINDS[] = {ekNone, ekV,  ekA,  ekTimer, ekCounter, ekAT, ekAQ,
                                       ekDR,   ekAS, ekMD, ekPI,    ekMX,      ekAR};
static_assert(std::size(OPERAND_ENTRY_KINDS) == g_strOperandKinds.size());

// The kinds that only blocks name, which have no page of their own.
struct KindLimit {
    int nKind;
    int nLimit;
};
constexpr KindLimit SOURCE_LIMITS[] = {
    {ekInput, 0x0C}, {ekExpInput, 0x0C}, {ekZInput, 0x04}, {ekV, 0x08},
    {ekA, 0x08},     {ekAT, 0x04},       {ekAQ, 0x04},
};

constexpr int TYPED_DIGITS = 2;

}  // namespace

int ElementKindOfContactLetter(char cLetter) {
    const char cUpper = (cLetter >= 'a' && cLetter <= 'z') ? char(cLetter - 'a' + 'A') : cLetter;
    const auto* pEntry = std::ranges::find(CONTACT_LETTER_KINDS, cUpper, &LetterKind::cLetter);
    return pEntry == std::end(CONTACT_LETTER_KINDS) ? ekNone : pEntry->nKind;
}

int ElementKindOfOperandEntry(int nEntry) {
    return nEntry >= 0 && nEntry < int(std::size(OPERAND_ENTRY_KINDS)) ? OPERAND_ENTRY_KINDS[nEntry] : ekNone;
}

int TypedNumberLimit(int nKind, bool bLimit200) {
    if (const auto* pEntry = std::ranges::find(SOURCE_LIMITS, nKind, &KindLimit::nKind);
        pEntry != std::end(SOURCE_LIMITS))
        return pEntry->nLimit;
    if (nKind == ekBlankCoil || nKind == ekShift || nKind == ekMU)
        return 0;
    return PageNumberCount(nKind, bLimit200);
}

TypedNumber CheckTypedNumber(const std::string& strNew, int nCaret, int nKind, bool bLimit200) {
    TypedNumber verdict;
    std::string strText = strNew;
    nCaret = std::clamp(nCaret, 0, int(strText.size()));
    if (strText.size() == TYPED_DIGITS + 1) {
        // The field holds two digits: the typed one takes the place of its neighbour on the right, or
        // at the end of the first, so typing on never makes the field longer.
        const int nTyped = nCaret - 1;
        strText.erase(nTyped >= 0 && nTyped < TYPED_DIGITS ? size_t(nTyped + 1) : 0, 1);
        nCaret = std::min(nCaret, TYPED_DIGITS);
    }
    if (strText.size() > TYPED_DIGITS)
        return verdict;
    if (strText.empty() || strText == "0") {
        verdict = {true, strText, int(strText.size()), 1};
        return verdict;
    }
    // One digit reads as its two-digit form; the pair is built as two characters, not by putting a
    // literal in front of the text, which GCC 12 at -O3 mistakes for an overlapping copy.
    const std::string strDigits = strText.size() == 1 ? std::string{'0', strText[0]} : strText;
    const int nValue = HexNumberValue(strDigits[0], strDigits[1]);
    const int nLimit = TypedNumberLimit(nKind, bLimit200);
    if (nValue < 0 || nValue == 0 || nLimit == 0)
        return verdict;
    int nNumber = nValue;
    if (nValue > nLimit) {
        if (nKind != ekDR)
            return verdict;
        // The last data register stands for every number past it.
        nNumber = nLimit;
        strText = {HexDigit(uint8_t(nLimit >> 4)), HexDigit(uint8_t(nLimit & 0x0F))};
    }
    verdict.bAccepted = true;
    verdict.strText = strText;
    verdict.nNumber = nNumber;
    verdict.nCaret = strText.size() == 1 ? 1 : nCaret == TYPED_DIGITS ? 0 : nCaret;
    return verdict;
}

// ---- the checks -------------------------------------------------------------------------------------

namespace {

bool KindMayRepeat(int nKind) {
    return nKind == ekOutput || nKind == ekExpOutput || nKind == ekMarker || nKind == ekNMarker ||
           nKind == ekBlankCoil;
}

std::string TwoDigits(int nNumber) {
    return {HexDigit(uint8_t((nNumber >> 4) & 0x0F)), HexDigit(uint8_t(nNumber & 0x0F))};
}

int CoilNumberOf(const ProgramLine& line) {
    return HexNumberValue(char(line.m_szCoilNumber[0]), char(line.m_szCoilNumber[1]));
}

constexpr uint8_t TIMER_LETTER = 'T';
constexpr uint8_t COUNTER_LETTER = 'C';
constexpr uint8_t PAIRED_TIMER_PREFIX = 'P';
constexpr int COUNTER_MODE_FAST = 7;
constexpr int COUNTER_MODE_RATE = 8;
constexpr int COUNTER_RECORD_BYTES = 10;

}  // namespace

std::optional<NumberClash> FindNumberClash(const ProgramImage& program, int nKind, int nNumber) {
    if (KindMayRepeat(nKind) || nNumber < 0 || nNumber > 0xFF)
        return std::nullopt;
    const std::string strDigits = TwoDigits(nNumber);
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        const ProgramLine& line = program.Line(nLine);
        if (ElemKindFromCoil(line.m_byCoilPrefix, line.m_byCoilLetter) != nKind)
            continue;
        if (line.m_szCoilNumber[0] != uint8_t(strDigits[0]) ||
            line.m_szCoilNumber[1] != uint8_t(strDigits[1]))
            continue;
        return NumberClash{nLine, line.HasTwoLetterCoil(), line.m_byCoilPrefix, line.m_byCoilLetter,
                           strDigits};
    }
    return std::nullopt;
}

wxString NumberClashMessage(const NumberClash& clash) {
    const wxString strDigits(clash.strDigits);
    if (clash.bTwoLetter)
        return wxString::Format(LoadResString(res::IDS_BLOCK_NUMBER_USED), wxUniChar(clash.byPrefix),
                                wxUniChar(clash.byLetter), strDigits);
    return wxString::Format(LoadResString(res::IDS_OUTPUT_USED_TWICE),
                            wxString(wxUniChar(clash.byLetter)) + strDigits);
}

std::optional<int> FindPairedTimerClash(const ProgramImage& program, int nLine, int n, bool bPaired) {
    for (int nOther = 0; nOther < PROG_MAX_LINES; ++nOther) {
        if (nOther == nLine)
            continue;
        const ProgramLine& line = program.Line(nOther);
        if (line.m_byCoilLetter != TIMER_LETTER)
            continue;
        const int k = CoilNumberOf(line);
        if (k < 0)
            continue;
        if (k == n || (bPaired && k == n + 1))
            return k;
        if (line.m_byCoilPrefix == PAIRED_TIMER_PREFIX && k + 1 == n)
            return k + 1;
    }
    return std::nullopt;
}

wxString PairedTimerClashMessage(int nNumber) {
    // The name is built as three characters: a literal put in front of a string is taken by GCC 12
    // at -O3 for an overlapping copy.
    const std::string strDigits = TwoDigits(nNumber);
    return wxString::Format(LoadResString(res::IDS_OUTPUT_USED_TWICE),
                            std::string{'T', strDigits[0], strDigits[1]});
}

FastInputVerdict CheckFastInput(const ProgramImage& program, int nLine, std::span<const uint8_t> record) {
    FastInputVerdict verdict;
    if (record.size() < size_t(COUNTER_RECORD_BYTES))
        return verdict;
    const int nMode = record[1] >> 4;
    if (nMode != COUNTER_MODE_FAST && nMode != COUNTER_MODE_RATE)
        return verdict;
    const int f = record[1] & 0x0F;
    verdict.nInput = f;
    for (int nOther = 0; nOther < PROG_MAX_LINES; ++nOther) {
        if (nOther == nLine)
            continue;
        const ProgramLine& line = program.Line(nOther);
        if (line.m_byCoilLetter != COUNTER_LETTER)
            continue;
        // A counter number no table holds names no counter: it is passed over, never read.
        const uint8_t* pOther = program.m_blockTables.Record(BlockTable::C, CoilNumberOf(line));
        if (!pOther)
            continue;
        const int nOtherMode = pOther[1] >> 4;
        if ((nOtherMode == COUNTER_MODE_FAST || nOtherMode == COUNTER_MODE_RATE) && (pOther[1] & 0x0F) == f) {
            verdict.refusal = FastInputRefusal::SharedInput;
            return verdict;
        }
    }
    if (nMode == COUNTER_MODE_FAST && record[6] == 'I' && record[7] == f)
        verdict.refusal = FastInputRefusal::ResetOnSameInput;
    return verdict;
}

wxString FastInputMessage(const FastInputVerdict& verdict) {
    switch (verdict.refusal) {
        case FastInputRefusal::SharedInput:
            return wxString::Format(LoadResString(res::IDS_FAST_INPUT_SHARED), verdict.nInput);
        case FastInputRefusal::ResetOnSameInput:
            return LoadResString(res::IDS_FAST_INPUT_RESET_SAME);
        case FastInputRefusal::None:
            break;
    }
    return {};
}
