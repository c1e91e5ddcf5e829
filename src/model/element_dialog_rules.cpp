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
    // The search compares only each entry's table member, and the result points into the constant
    // array, so it stays valid for the whole run. AQ is the one table it does not find.
    const auto* pArea = std::ranges::find(BLOCK_IMAGE_AREAS, table, &BlockImageArea::table);
    return pArea == BLOCK_IMAGE_AREAS.end() ? nullptr : pArea;
}

// The copy length is the image's nBytes, not the table's own size, which is why A arrives with 200
// bytes only. The static_assert on BLOCK_IMAGE_AREAS keeps the areas adjacent and no longer than
// their tables, so the copies fill m_bytes without gap or overlap.
void BlockParamImage::CopyFrom(const BlockParamTables& tables) {
    for (const BlockImageArea& area : BLOCK_IMAGE_AREAS)
        std::memcpy(m_bytes + area.nImageOffset, tables.Area(area.table), area.nBytes);
}

// The span is a view into m_bytes, not a copy: writing through it edits the image, and it must not
// outlive the image. For AQ its size is 0, so check the size before indexing.
std::span<uint8_t> BlockParamImage::Area(BlockTable table) {
    const BlockImageArea* pArea = BlockImageAreaOf(table);
    return pArea ? std::span<uint8_t>(m_bytes + pArea->nImageOffset, pArea->nBytes) : std::span<uint8_t>();
}

// Casting const away is harmless here, because the other overload only computes a span and the
// result turns into a read-only one on return.
std::span<const uint8_t> BlockParamImage::Area(BlockTable table) const {
    return const_cast<BlockParamImage*>(this)->Area(table);
}

// ---- kinds, tabs and numbers ------------------------------------------------------------------------

namespace {

// What a page needs to know about its kind. A kind without a row here has no page: its label is
// empty and its number count 0.
struct KindPage {
    int nKind;
    const char* pszLabel;
    int nTable;  // a BlockTable, or -1 for the coils without a table
};

constexpr int NO_TABLE = -1;

// Looked up by kind, so the order of rows has no effect; the order of tabs comes from TAB_RULES.
// Both lists hold the same twenty kinds, and a kind added to TAB_RULES alone would get a tab with
// no label and no numbers.
constexpr KindPage KIND_PAGES[] = {
    {ekOutput, "Q", NO_TABLE},
    {ekExpOutput, "Y", NO_TABLE},
    {ekMarker, "M", NO_TABLE},
    {ekNMarker, "N", NO_TABLE},
    {ekTimer, "T", int(BlockTable::T)},
    {ekCounter, "C", int(BlockTable::C)},
    {ekRtc, "R", int(BlockTable::R)},
    {ekAnalogCompare, "G", int(BlockTable::G)},
    {ekTextScreen, "H", int(BlockTable::H)},
    {ekPwm, "P", int(BlockTable::P)},
    {ekLink, "L", int(BlockTable::L)},
    {ekMU, "MU", int(BlockTable::MU)},
    {ekAS, "AS", int(BlockTable::AS)},
    {ekMD, "MD", int(BlockTable::MD)},
    {ekPI, "PI", int(BlockTable::PI)},
    {ekMX, "MX", int(BlockTable::MX)},
    {ekAR, "AR", int(BlockTable::AR)},
    {ekDR, "DR", int(BlockTable::DR)},
    {ekShift, "SHIFT", int(BlockTable::SHIFT)},
    {ekBlankCoil, "' '", NO_TABLE},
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

// The conditions repeat ModelBitOfKind and IsKindOf300LinesOnly from element_kinds.h by hand, so a
// change there must be made here too. MU is the one kind that needs both a model bit and the full
// series.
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

// A kind without a page and a coil without a table both give nothing; the caller cannot tell them
// apart from this result.
std::optional<BlockTable> BlockTableOfKind(int nKind) {
    const KindPage* pPage = KindPageOf(nKind);
    if (!pPage || pPage->nTable == NO_TABLE)
        return std::nullopt;
    return BlockTable(pPage->nTable);
}

// For example, model code 0x20 on a 200-line program gives ten tabs: Q, Y, M, T, C, R, G, H, L and
// the blank coil. P lacks its model bit, and MU has its bit but falls to the series rule.
std::vector<int> ElementTabs(int nModelCode, bool bLimit200) {
    std::vector<int> tabs;
    for (const TabRule& rule : TAB_RULES) {
        // The bit is tested only when it is not 0, since masking with 0 would otherwise drop every
        // tab that needs no capability.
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
    if (!KindPageOf(nKind))
        return 0;
    // The shift page edits the one shift record.
    return nKind == ekShift ? 1 : TypedNumberLimit(nKind, bLimit200);
}

// A kind without a page has a count of 0, so it gives 1 as well; the result is never below 1.
int PageOpeningNumber(int nKind, int nNumber, bool bLimit200) {
    return nNumber >= 1 && nNumber <= PageNumberCount(nKind, bLimit200) ? nNumber : 1;
}

// ---- coil modes -------------------------------------------------------------------------------------

namespace {

// In the radio group's order: normal, set, reset, toggle.
constexpr CoilMode COIL_MODES[] = {CoilMode::Normal, CoilMode::Set, CoilMode::Reset, CoilMode::Toggle};

}  // namespace

// The index is the place in COIL_MODES, so that array must keep the order of the radio buttons. An
// unknown prefix byte becomes index 0 and is written back by CoilPrefixFromModeIndex as the normal
// mode, not as the byte it was.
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
    // Only upper-case codes count; 'a' to 'f' give -1.
    if (nKey >= 'A' && nKey <= 'F')
        return nKey - 'A' + 10;
    return -1;
}

// With 31 entries, typing 1 on the closed list selects entry 0 (number 01) and opens it; F then
// makes 0x1F = 31 and selects entry 30. Typing 2 and then 5 makes 37, beyond the list, so the 5
// alone counts and entry 4 (number 05) is selected.
HexTypingStep HexTypeKey(int& nFirstKey, bool bListOpen, int nEntries, int nKey) {
    HexTypingStep step;
    const int nValue = HexKeyValue(nKey);
    // Any other key leaves the remembered first key untouched and goes on to the list.
    if (nValue < 0)
        return step;
    const auto entry = [nEntries](int n) { return n >= 0 && n < nEntries ? n : -1; };
    if (!bListOpen) {
        // Remembered before the zero test, so a leading 0 also counts as the first digit if the
        // list is open at the next key.
        nFirstKey = nKey;
        if (nValue == 0)
            return step;  // the list takes the zero itself
        step.bConsumed = true;
        step.nSelect = entry(nValue - 1);
        step.bOpen = true;
        step.bSelChange = true;
        return step;
    }
    // With no remembered key HexKeyValue(0) is -1, so v lies between -16 and -1. It then matches
    // neither of the first two cases below, and the typed key is taken alone.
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

// ---- the checks -------------------------------------------------------------------------------------

namespace {

// These are the page kinds without a block table. Two coils of any other page kind with the same
// number would name the same record.
bool KindMayRepeat(int nKind) {
    return nKind == ekOutput || nKind == ekExpOutput || nKind == ekMarker || nKind == ekNMarker ||
           nKind == ekBlankCoil;
}

// Only the low byte is written: 31 gives "1F", but 256 would give "00". FindNumberClash therefore
// turns away numbers above 0xFF first.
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

// Numbers are compared as characters, so a cell matches only when its digits are written just as
// TwoDigits writes them. No line is exempt, not even the one being edited; the caller has to judge
// by the nLine of the result.
std::optional<NumberClash> FindNumberClash(const ProgramImage& program, int nKind, int nNumber) {
    if (KindMayRepeat(nKind) || nNumber < 0 || nNumber > 0xFF)
        return std::nullopt;
    const std::string strDigits = TwoDigits(nNumber);
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine) {
        const ProgramLine& line = program.Line(nLine);
        // The prefix matters here: 'R' is an RTC coil by itself but AR or DR after 'A' or 'D', and
        // those do not clash with it.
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

// For n = 5, a T05 elsewhere gives 5. If timer 5 is paired, a T06 elsewhere gives 6. A paired
// timer 4 elsewhere also occupies 5, so it gives 5 whether timer 5 is paired or not.
std::optional<int> FindPairedTimerClash(const ProgramImage& program, int nLine, int n, bool bPaired) {
    for (int nOther = 0; nOther < PROG_MAX_LINES; ++nOther) {
        if (nOther == nLine)
            continue;
        const ProgramLine& line = program.Line(nOther);
        if (line.m_byCoilLetter != TIMER_LETTER)
            continue;
        const int k = CoilNumberOf(line);
        // Digits that are not a hex number name no timer and cannot overlap one.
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

// Byte 1 holds the mode in its high nibble and the input in its low one: 0x73 is mode 7 on input
// 3. The edited record comes from the page, the others from the program's stored tables.
FastInputVerdict CheckFastInput(const ProgramImage& program, int nLine, std::span<const uint8_t> record) {
    FastInputVerdict verdict;
    if (record.size() < size_t(COUNTER_RECORD_BYTES))
        return verdict;
    const int nMode = record[1] >> 4;
    if (nMode != COUNTER_MODE_FAST && nMode != COUNTER_MODE_RATE)
        return verdict;
    const int f = record[1] & 0x0F;
    // Set before the checks, so an accepted fast counter reports its input too; 0 is also what a
    // record outside modes 7 and 8 leaves.
    verdict.nInput = f;
    for (int nOther = 0; nOther < PROG_MAX_LINES; ++nOther) {
        // The edited counter's own stored record may name the same input and would otherwise
        // refuse itself.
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
        // Modes 7 and 8 exclude each other as well: a mode 8 counter on input 3 blocks a mode 7
        // one there.
        if ((nOtherMode == COUNTER_MODE_FAST || nOtherMode == COUNTER_MODE_RATE) && (pOther[1] & 0x0F) == f) {
            verdict.refusal = FastInputRefusal::SharedInput;
            return verdict;
        }
    }
    // Reached only when no other counter shares the input, so a shared input is reported first.
    // With byte 1 at 0x71, bytes 6 and 7 holding 'I' and 1 are refused.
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
