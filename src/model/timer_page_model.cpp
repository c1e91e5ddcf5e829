// Element parameter dialog: the timer page's fields and edits without its window.
#include "model/timer_page_model.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/element_dialog_rules.h"
#include "model/element_kinds.h"
#include "model/shared_codes.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"

namespace {

// The element kinds of the preset kind list's entries, N first, in the order of g_strOperandKinds.
constexpr std::array<int, 13> PRESET_KIND_ELEMENTS = {ekNone, ekV,  ekA,  ekTimer, ekCounter, ekAT, ekAQ,
                                                      ekDR,   ekAS, ekMD, ekPI,    ekMX,      ekAR};
// An index into PRESET_KIND_ELEMENTS doubles as an index into g_strOperandKinds. This catches a
// differing length but not a differing order, so a new kind must go in at the same place in both.
static_assert(PRESET_KIND_ELEMENTS.size() == g_strOperandKinds.size());

// Only the low byte is shown, as two upper-case digits: 10 gives "0A".
std::string Hex2(int nValue) {
    char sz[8];
    std::snprintf(sz, sizeof sz, "%.2X", unsigned(nValue) & 0xFFu);
    return sz;
}

// Records start after the table's first byte. The result is a view into the table, so writing to
// it changes the table; an index out of range or a table too short gives an empty span, which the
// callers test for. A negative index wraps in the unsigned offset, but the check refuses it before
// the offset is used.
std::span<uint8_t> RecordOf(std::span<uint8_t> table, int nIndex) {
    const size_t nOffset = 1 + size_t(TIMER_RECORD_BYTES) * size_t(nIndex);
    if (nIndex < 0 || nIndex >= TimerCount(false) || nOffset + TIMER_RECORD_BYTES > table.size())
        return {};
    return table.subspan(nOffset, TIMER_RECORD_BYTES);
}

std::span<const uint8_t> RecordOf(std::span<const uint8_t> table, int nIndex) {
    const size_t nOffset = 1 + size_t(TIMER_RECORD_BYTES) * size_t(nIndex);
    if (nIndex < 0 || nIndex >= TimerCount(false) || nOffset + TIMER_RECORD_BYTES > table.size())
        return {};
    return table.subspan(nOffset, TIMER_RECORD_BYTES);
}

// The partner is the record right after, so the last timer's partner side comes back empty.
std::span<uint8_t> SideRecord(std::span<uint8_t> table, int nIndex, TimerSide side) {
    return RecordOf(table, side == TimerSide::This ? nIndex : nIndex + 1);
}

// The mode is the high nibble and the time base the low one, which is kept: 0x12 set to mode 7
// becomes 0x72.
void SetMode(std::span<uint8_t> record, int nMode) {
    record[TIMER_BYTE_MODE] = uint8_t((nMode << 4) | (record[TIMER_BYTE_MODE] & 0x0F));
}

// Writes a reference of kind entry 1..12 with number n by the ValueSource layout: one-letter kinds in
// b0 (b1 0, b2 untouched), two-letter kinds as 0xA0, their sub-code and b2 = n.
void WriteReference(std::span<uint8_t> record, int nKindEntry, int nNumber) {
    const std::string strName = std::string(g_strOperandKinds[size_t(nKindEntry)]) + Hex2(nNumber);
    const int nCode = OperandDeviceCode(strName);
    // A name without a device code leaves the old reference in place.
    if (nCode < 0)
        return;
    // The code carries b0 in bits 16..23, b1 in bits 8..15 and b2 in the low byte. b0 must be
    // stored first, as the test below reads it back.
    record[TIMER_BYTE_PRESET_B0] = uint8_t(nCode >> 16);
    record[TIMER_BYTE_PRESET_B1] = uint8_t(nCode >> 8);
    if (record[TIMER_BYTE_PRESET_B0] == VS_TWO_LETTER)
        record[TIMER_BYTE_PRESET_B2] = uint8_t(nCode);
}

}  // namespace

// Each mask has four digit places, matching the four stored digits: 1234 reads 12.34 with time
// base 1 and 123.4 with time base 2.
const char* TimerPresetMask(int nTimeBase) {
    switch (nTimeBase) {
        case 1:
            return "##.##";
        case 2:
            return "###.#";
        default:
            return "####";
    }
}

std::string TimerPresetDigits(const std::string& strText, const std::string& strMask) {
    // The decimal places are completed to the mask's; a text that ends in its point ("12." while the
    // user types) thus stores 1200, not the 0120 that appending a fixed number of zeros would give.
    const size_t nMaskPoint = strMask.find('.');
    const size_t nPlaces = nMaskPoint == std::string::npos ? 0 : strMask.size() - nMaskPoint - 1;
    const size_t nPoint = strText.find('.');
    // Without a point nPoint is npos, and the whole text is the integer part. "1.5" under "##.##"
    // gives "1" and "50", joined to "150" and then filled to "0150".
    std::string str = strText.substr(0, nPoint);
    std::string strDecimals = nPoint == std::string::npos ? std::string() : strText.substr(nPoint + 1);
    if (strDecimals.size() < nPlaces)
        strDecimals.append(nPlaces - strDecimals.size(), '0');
    str += strDecimals;
    // A second point ends up among the decimals and fails here, as does any letter. The empty
    // result tells SetTimerPresetConstant to keep the old preset. An empty text passes and becomes
    // "0000".
    if (!std::all_of(str.begin(), str.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    if (str.size() < 4)
        str.insert(0, 4 - str.size(), '0');
    return str.substr(0, 4);
}

int TimerCount(bool bLimit200) {
    return PageNumberCount(ekTimer, bLimit200);
}

TimerPresetField TimerPresetOf(uint8_t b0, uint8_t b1, uint8_t b2, int nTimeBase) {
    TimerPresetField field;
    field.strMask = TimerPresetMask(nTimeBase);
    // A constant holds one decimal digit per nibble: 0x12, 0x34 gives "1234". The point is not
    // part of the text but comes from the mask. A damaged nibble prints as up to two digits, and
    // eight characters still fit the buffer.
    if (b0 < VS_CONSTANT_END) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%d%d%d%d", b0 >> 4, b0 & 0x0F, b1 >> 4, b1 & 0x0F);
        field.strConstant = sz;
        return field;
    }
    const uint8_t bytes[3] = {b0, b1, b2};
    int nNumber = 0;
    const int nKind = DecodeMonitorOperand(bytes, nNumber, OPERAND_ENCODING_VALUE_SOURCE);
    // The search skips entry 0, the constant, so a decoded ekNone cannot be taken for a kind.
    const auto* pEntry = std::find(PRESET_KIND_ELEMENTS.begin() + 1, PRESET_KIND_ELEMENTS.end(), nKind);
    if (pEntry != PRESET_KIND_ELEMENTS.end()) {
        field.nKindEntry = int(pEntry - PRESET_KIND_ELEMENTS.begin());
        field.strNumber = Hex2(nNumber);
        return field;
    }
    // Bytes that name no element (0xB0, 0xC0, 0xD0, an unknown sub-code) still show their family, with
    // the number 00, so the user sees a reference and can put one right.
    constexpr int FAMILY_ENTRY[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 1, 3, 4};
    field.nKindEntry = FAMILY_ENTRY[b0 >> 4];
    field.strNumber = "00";
    return field;
}

// Builds the page's whole state from the table without changing it. The mode decides first which
// fields are enabled; the preset's first byte then chooses between constant and reference. Only
// the paired mode goes on to read the following record.
TimerPageFields TimerFieldsOf(std::span<const uint8_t> table, int nIndex, bool bLimit200) {
    TimerPageFields f;
    const std::span<const uint8_t> r = RecordOf(table, nIndex);
    if (r.empty()) {
        // As a new record: mode 1, time base 1, preset 0000, no input.
        f.nMode = 1;
        f.modeEntries = {"0", "1", "2", "3", "4", "5", "6"};
        f.nModeEntry = 1;
        f.preset.strMask = TimerPresetMask(1);
        f.nDescriptionId = res::IDS_TIMER_MODE_FIRST + 1;
        f.nPictureId = res::IDB_TIMER_MODES[1];
        return f;
    }
    // 0x12 is mode 1 with time base 2.
    f.nTimeBase = r[TIMER_BYTE_MODE] & 0x0F;
    f.nMode = r[TIMER_BYTE_MODE] >> 4;
    f.bPaired = f.nMode == TIMER_MODE_PAIRED;
    f.nModeIndex = f.bPaired ? TIMER_MODE_INDEX_PAIRED : TIMER_MODE_INDEX_SINGLE;
    // A paired timer offers just its own mode in a disabled list; UnpairTimer is what leads back
    // to the single modes.
    if (f.bPaired) {
        f.modeEntries = {"7"};
        f.nModeEntry = 0;
    } else {
        for (int m = 0; m <= TIMER_MODE_SINGLE_LAST; ++m)
            f.modeEntries.push_back(std::to_string(m));
        // A mode outside the list selects nothing, and the picture below then stays unset.
        f.nModeEntry = f.nMode <= TIMER_MODE_SINGLE_LAST ? f.nMode : -1;
    }
    f.bModeListEnabled = !f.bPaired;
    // Time bases 1..4 are list entries 0..3; any other nibble selects nothing.
    f.nTimeBaseEntry = f.nTimeBase >= 1 && f.nTimeBase <= 4 ? f.nTimeBase - 1 : -1;

    f.preset =
        TimerPresetOf(r[TIMER_BYTE_PRESET_B0], r[TIMER_BYTE_PRESET_B1], r[TIMER_BYTE_PRESET_B2], f.nTimeBase);
    const bool bFunction = f.nMode != TIMER_MODE_NONE;
    f.bParamsEnabled = bFunction;
    f.bConstantEnabled = bFunction && f.preset.nKindEntry == 0;
    f.bReferenceEnabled = bFunction && f.preset.nKindEntry != 0;
    // Mode 0 leaves only the mode list and the number list; the last timer has none to pair with.
    f.bPairEnabled = bFunction && nIndex < TimerCount(bLimit200) - 1;

    if (TimerModeUsesInput(f.nMode)) {
        f.bInputEnabled = true;
        f.nInputEntry = ContactIndexFromLetter(r[TIMER_BYTE_INPUT_LETTER], bLimit200);
        // Entry 0 stands for no input, which has no number to show.
        f.bInputNumberEnabled = f.nInputEntry != 0;
        if (f.bInputNumberEnabled)
            f.strInputNumber = Hex2(r[TIMER_BYTE_INPUT_NUMBER]);
    }
    if (f.nMode <= TIMER_MODE_PAIRED)
        f.nDescriptionId = res::IDS_TIMER_MODE_FIRST + unsigned(f.nMode);
    if (f.bPaired)
        f.nPictureId = res::IDB_TIMER_MODES[TIMER_MODE_PAIRED];
    else if (f.nModeEntry >= 0)
        f.nPictureId = res::IDB_TIMER_MODES[f.nModeEntry];

    if (!f.bPaired)
        return f;
    // The pair: the second timer's time base and preset, and the input that names it, shown only.
    const std::span<const uint8_t> p = RecordOf(table, nIndex + 1);
    // A paired record at the end of the table shows its own half only.
    if (p.empty())
        return f;
    f.nPartnerTimeBase = p[TIMER_BYTE_MODE] & 0x0F;
    f.nPartnerTimeBaseEntry =
        f.nPartnerTimeBase >= 1 && f.nPartnerTimeBase <= 4 ? f.nPartnerTimeBase - 1 : -1;
    f.partnerPreset = TimerPresetOf(p[TIMER_BYTE_PRESET_B0], p[TIMER_BYTE_PRESET_B1], p[TIMER_BYTE_PRESET_B2],
                                    f.nPartnerTimeBase);
    f.bPartnerConstantEnabled = f.partnerPreset.nKindEntry == 0;
    f.bPartnerReferenceEnabled = f.partnerPreset.nKindEntry != 0;
    // These replace what the first record gave above. PairTimer writes the same input into both
    // records, so they agree for a pair made there.
    f.nInputEntry = ContactIndexFromLetter(p[TIMER_BYTE_INPUT_LETTER], bLimit200);
    f.strInputNumber = Hex2(p[TIMER_BYTE_INPUT_NUMBER]);
    return f;
}

// The time base is kept. The paired mode is entered through PairTimer instead, because it has to
// change two records.
void SetTimerMode(std::span<uint8_t> table, int nIndex, int nMode) {
    const std::span<uint8_t> r = RecordOf(table, nIndex);
    if (!r.empty() && nMode >= 0 && nMode <= TIMER_MODE_SINGLE_LAST)
        SetMode(r, nMode);
}

void SetTimerTimeBase(std::span<uint8_t> table, int nIndex, TimerSide side, int nEntry) {
    const std::span<uint8_t> r = SideRecord(table, nIndex, side);
    // Entry 2 stores time base 3 and keeps the mode, so 0x71 becomes 0x73.
    if (!r.empty() && nEntry >= 0 && nEntry <= 3)
        r[TIMER_BYTE_MODE] = uint8_t((r[TIMER_BYTE_MODE] & 0xF0) | (nEntry + 1));
}

// Checks the page's timer limit and both records before writing anything, so a refusal never
// leaves half a pair.
bool PairTimer(std::span<uint8_t> table, int nIndex, bool bLimit200) {
    if (nIndex >= TimerCount(bLimit200) - 1)
        return false;
    const std::span<uint8_t> r = RecordOf(table, nIndex);
    const std::span<uint8_t> p = RecordOf(table, nIndex + 1);
    if (r.empty() || p.empty())
        return false;
    // The list copies the spans, not the bytes, so the writes reach the table.
    for (const std::span<uint8_t>& record : {r, p}) {
        SetMode(record, TIMER_MODE_PAIRED);
        record[TIMER_BYTE_INPUT_LETTER] = 'T';
        // Index 2 is timer number 3, so both records get number 4.
        record[TIMER_BYTE_INPUT_NUMBER] = uint8_t(nIndex + 2);  // the partner's number
    }
    return true;
}

void UnpairTimer(std::span<uint8_t> table, int nIndex) {
    const std::span<uint8_t> r = RecordOf(table, nIndex);
    if (r.empty())
        return;
    // Must be read before SetMode overwrites it. Without it, a timer that was not paired would
    // reset the mode of its unrelated neighbour.
    const bool bWasPaired = r[TIMER_BYTE_MODE] >> 4 == TIMER_MODE_PAIRED;
    SetMode(r, 1);
    if (const std::span<uint8_t> p = RecordOf(table, nIndex + 1); bWasPaired && !p.empty())
        SetMode(p, 1);
}

// Changing the kind discards the old value: a constant starts at 0000, a reference at number 1.
// This has to precede typing a constant, since SetTimerPresetConstant ignores a record that holds
// a reference.
void SetTimerPresetKind(std::span<uint8_t> table, int nIndex, TimerSide side, int nKindEntry) {
    const std::span<uint8_t> r = SideRecord(table, nIndex, side);
    if (r.empty() || nKindEntry < 0 || nKindEntry >= int(PRESET_KIND_ELEMENTS.size()))
        return;
    if (nKindEntry == 0) {
        r[TIMER_BYTE_PRESET_B0] = 0;
        r[TIMER_BYTE_PRESET_B1] = 0;
        return;
    }
    WriteReference(r, nKindEntry, 1);
}

void SetTimerInputKind(std::span<uint8_t> table, int nIndex, int nEntry, bool bLimit200) {
    const std::span<uint8_t> r = RecordOf(table, nIndex);
    if (r.empty())
        return;
    if (nEntry == 0) {
        r[TIMER_BYTE_INPUT_LETTER] = CONTACT_REF_NONE.m_byLetter;
        r[TIMER_BYTE_INPUT_NUMBER] = CONTACT_REF_NONE.m_byNumber;
        return;
    }
    const char cLetter = ContactLetterFromIndex(nEntry, bLimit200);
    if (cLetter == ' ')
        return;
    r[TIMER_BYTE_INPUT_LETTER] = uint8_t(cLetter);
    // The old number may lie outside the new kind's range, so it starts again at 1.
    r[TIMER_BYTE_INPUT_NUMBER] = 1;
}

void SetTimerPresetConstant(std::span<uint8_t> table, int nIndex, TimerSide side, const std::string& strText,
                            const std::string& strMask) {
    const std::span<uint8_t> r = SideRecord(table, nIndex, side);
    // A reference is not overwritten by text from the constant field.
    if (r.empty() || r[TIMER_BYTE_PRESET_B0] >= VS_CONSTANT_END)
        return;
    const std::string strDigits = TimerPresetDigits(strText, strMask);
    if (strDigits.size() != 4)
        return;
    auto digit = [&](size_t k) { return uint8_t(strDigits[k] - '0'); };
    // "1234" is packed as 0x12 and 0x34, the form TimerPresetOf unpacks.
    r[TIMER_BYTE_PRESET_B0] = uint8_t(digit(0) << 4 | digit(1));
    r[TIMER_BYTE_PRESET_B1] = uint8_t(digit(2) << 4 | digit(3));
}

HexFieldResult SetTimerPresetNumber(std::span<uint8_t> table, int nIndex, TimerSide side, int nKindEntry,
                                    const std::string& strText, int nCaret, bool bLimit200) {
    const std::span<uint8_t> r = SideRecord(table, nIndex, side);
    if (r.empty() || nKindEntry < 1 || nKindEntry >= int(PRESET_KIND_ELEMENTS.size()))
        return {};
    const HexFieldResult entry =
        CheckTypedNumber(strText, nCaret, PRESET_KIND_ELEMENTS[size_t(nKindEntry)], bLimit200);
    // A refused text leaves the record alone; the result still goes back to the caller. An
    // accepted one rewrites kind and number together, so the record takes on nKindEntry even if it
    // held another kind.
    if (entry.bAccepted)
        WriteReference(r, nKindEntry, entry.nNumber);
    return entry;
}

HexFieldResult SetTimerInputNumber(std::span<uint8_t> table, int nIndex, const std::string& strText,
                                   int nCaret, bool bLimit200) {
    const std::span<uint8_t> r = RecordOf(table, nIndex);
    if (r.empty())
        return {};
    const uint8_t byLetter = r[TIMER_BYTE_INPUT_LETTER];
    if (byLetter == CONTACT_REF_NONE.m_byLetter)
        return {true, strText, 0, nCaret};  // no input: any text, nothing to store
    // The allowed range follows from the letter already in the record, so SetTimerInputKind has to
    // come first.
    const HexFieldResult entry =
        CheckTypedNumber(strText, nCaret, ElementKindOfContactLetter(char(byLetter)), bLimit200);
    if (entry.bAccepted)
        r[TIMER_BYTE_INPUT_NUMBER] = uint8_t(entry.nNumber);
    return entry;
}
