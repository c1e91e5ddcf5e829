// Element parameter dialog, window-free: the PWM block record and the PWM page's rules.
#include "model/pwm_page_model.h"

#include <algorithm>
#include <cstdio>

#include "model/element_kinds.h"
#include "model/hex_number_field.h"
#include "model/shared_codes.h"

namespace {

// The reference kinds of the kind list that sit in b0 alone: entry, the tag of numbers 01..0F and
// the tag of numbers 10..1F (0 where there are none).
struct OneByteKind {
    int nEntry;
    uint8_t byLow;
    uint8_t byHigh;
};
// The low nibble of b0 is added to a tag, so 0xB5 is kind 3 number 05 and 0xE2 is kind 3 number 12
// (hex). Kinds 1 and 2 have no second tag and end at 0F.
constexpr OneByteKind ONE_BYTE_KINDS[] = {{1, 0xD0, 0}, {2, 0xA0, 0}, {3, 0xB0, 0xE0}, {4, 0xC0, 0xF0}};

// The sub-code is the entry minus 4, so 5 becomes 1 and 12 becomes 8. ReadPwmValue adds the same 4
// back, and the two must stay in step.
constexpr int KIND_FIRST_TWO_LETTER = 5;  // AT; the sub-codes follow the list's order
constexpr int KIND_LAST = 12;

// Expects five characters already known to be digits, as PadDigits leaves them. The first digit
// has a byte of its own and the others go in pairs: 32767 becomes 03 27 67.
void WriteConstantDigits(uint8_t* pValue, const char (&digits)[5]) {
    auto d = [&](int i) { return uint8_t(digits[i] - '0'); };
    pValue[0] = d(0);
    pValue[1] = uint8_t(d(1) << 4 | d(2));
    pValue[2] = uint8_t(d(3) << 4 | d(4));
}

// The length test comes first because the copy below writes backwards from the end of a
// five-character array. Empty text passes and gives 00000.
bool PadDigits(std::string_view strText, char (&digits)[5]) {
    if (strText.size() > 5 ||
        !std::all_of(strText.begin(), strText.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    std::fill(std::begin(digits), std::end(digits), '0');
    // Right-aligns the text over the zeros, so "250" becomes 00250.
    std::copy(strText.begin(), strText.end(), std::end(digits) - strText.size());
    return true;
}

}  // namespace

bool PwmOffersMode2(int nIndex, bool bLimit200) {
    return nIndex == 0 && !bLimit200;
}

void PwmKeepModeOfBlock(std::span<uint8_t> record, int nIndex, bool bLimit200) {
    // With bLimit200 set the record is left untouched. Otherwise any index but 0 has its mode
    // nibble forced to 1, so 0x23 becomes 0x13.
    if (!bLimit200 && !PwmOffersMode2(nIndex, bLimit200))
        record[PWM_MODE_STEP] = uint8_t(0x10 | (record[PWM_MODE_STEP] & 0x0F));
}

bool PwmSetMode(std::span<uint8_t> record, int nMode) {
    // Leaving here keeps the values already entered when the current mode is picked again;
    // everything below overwrites them.
    if (nMode == PwmMode(record))
        return false;
    // Two three-byte constants back to back: 00 00 01 is 00001 for the first value, 00 00 00 is
    // 00000 for the second.
    constexpr uint8_t NEW_STEP[6] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    if (nMode == 1) {
        record[PWM_MODE_STEP] = 0x11;
        for (int k = 0; k < PWM_STEP_COUNT; ++k)
            std::copy(std::begin(NEW_STEP), std::end(NEW_STEP), record.begin() + PWM_STEPS + 6 * k);
        for (int i = 0; i < 3; ++i) {
            record[PWM_SELECT_INPUTS + 2 * i] = CONTACT_REF_NONE.m_byLetter;
            record[PWM_SELECT_INPUTS + 2 * i + 1] = CONTACT_REF_NONE.m_byNumber;
        }
    } else {
        record[PWM_MODE_STEP] = 0x21;
        // Only step 1 is reset. Steps 2 to 8 and the select inputs keep their old bytes, and a
        // later switch to mode 1 resets them all.
        std::copy(std::begin(NEW_STEP), std::end(NEW_STEP), record.begin() + PWM_STEPS);
    }
    record[PWM_MARK] = 1;
    return true;
}

void PwmSetStep(std::span<uint8_t> record, int nEntry) {
    // The mask keeps a large entry from spilling into the mode nibble. Entry 7 stores step 8.
    record[PWM_MODE_STEP] = uint8_t((record[PWM_MODE_STEP] & 0xF0) | ((nEntry + 1) & 0x0F));
}

int PwmValueOffset(std::span<const uint8_t> record, int nValue) {
    int nStep = PwmMode(record) == 2 ? 1 : PwmStep(record);
    if (nStep < 1 || nStep > PWM_STEP_COUNT)
        nStep = 1;
    // A step takes six bytes and a value three: step 3, second value, is 2 + 12 + 3 = 17.
    return PWM_STEPS + 6 * (nStep - 1) + 3 * nValue;
}

PwmValueView ReadPwmValue(const uint8_t* pValue) {
    PwmValueView view;
    char text[16];
    const uint8_t b0 = pValue[0], b1 = pValue[1], b2 = pValue[2];
    if (b0 < VS_CONSTANT_END) {
        std::snprintf(text, sizeof text, "%d%d%d%d%d", b0 & 0x0F, b1 >> 4, b1 & 0x0F, b2 >> 4, b2 & 0x0F);
        view.nKind = 0;
        view.strConstant = text;
        return view;
    }
    int nNumber = 0;
    if (b0 == VS_TWO_LETTER) {
        // An unknown sub-code returns the defaults: kind -1, no number text and 00000.
        if (b1 < VS_SUB_AT || b1 > VS_SUB_AR)
            return view;
        view.nKind = b1 + 4;
        nNumber = b2;
    } else {
        for (const OneByteKind& kind : ONE_BYTE_KINDS) {
            // At most one row matches, since the tags differ. Testing byHigh for 0 first keeps
            // kinds 1 and 2 from claiming a b0 whose high nibble is 0.
            if ((b0 & 0xF0) == kind.byLow)
                view.nKind = kind.nEntry, nNumber = b0 & 0x0F;
            else if (kind.byHigh && (b0 & 0xF0) == kind.byHigh)
                view.nKind = kind.nEntry, nNumber = 0x10 + (b0 & 0x0F);
        }
    }
    std::snprintf(text, sizeof text, "%.2X", nNumber);
    view.strNumber = text;
    return view;
}

void WritePwmValueKind(uint8_t* pValue, int nKind, bool bFirstValue) {
    if (nKind == 0) {
        pValue[0] = 0;
        pValue[1] = 0;
        pValue[2] = bFirstValue ? 1 : 0;
        return;
    }
    // The new reference overwrites all three bytes, so nothing of the earlier constant or
    // reference remains.
    WritePwmValueNumber(pValue, nKind, 1);
}

void WritePwmValueNumber(uint8_t* pValue, int nKind, int nNumber) {
    if (nKind >= KIND_FIRST_TWO_LETTER && nKind <= KIND_LAST) {
        pValue[0] = VS_TWO_LETTER;
        pValue[1] = uint8_t(nKind - 4);
        pValue[2] = uint8_t(nNumber);
        return;
    }
    for (const OneByteKind& kind : ONE_BYTE_KINDS) {
        // A kind that is in neither group, 0 included, matches no row and leaves the value as it
        // was.
        if (kind.nEntry != nKind)
            continue;
        // Number 1F of kind 4 gives F0 + 0F = FF. The number should already lie within
        // PwmRefNumberLimit, because the high tag has room for 10 to 1F only.
        pValue[0] = nNumber >= 0x10 && kind.byHigh ? uint8_t(kind.byHigh + (nNumber - 0x10))
                                                   : uint8_t(kind.byLow + (nNumber & 0x0F));
        pValue[1] = 0;
        pValue[2] = 0;
    }
}

int PwmRefNumberLimit(int nKind) {
    // A constant has no element number: any two digits pass. The references take the 300-line ranges.
    if (nKind == 0)
        return 0xFF;
    return nKind > 0 && nKind <= KIND_LAST ? TypedNumberLimit(ElementKindOfOperandEntry(nKind), false) : 0;
}

bool PwmConstantAccepted(std::string_view strText) {
    char digits[5];
    if (!PadDigits(strText, digits))
        return false;
    int nValue = 0;
    // Padding fixes the length at five digits, so the sum cannot pass 99999 and cannot overflow an
    // int.
    for (char c : digits)
        nValue = 10 * nValue + (c - '0');
    return nValue <= PWM_CONSTANT_MAX;
}

void WritePwmConstant(uint8_t* pValue, std::string_view strText) {
    char digits[5];
    // The padding is done again because PwmConstantAccepted keeps its digits to itself. A refused
    // text leaves the old value in place.
    if (PwmConstantAccepted(strText) && PadDigits(strText, digits))
        WriteConstantDigits(pValue, digits);
}

void PwmSetSelectInput(std::span<uint8_t> record, int nInput, int nEntry, bool bLimit200) {
    if (nInput < 0 || nInput > 2)
        return;
    const ContactRef input = ContactRefFromEntry(nEntry, bLimit200);
    record[PWM_SELECT_INPUTS + 2 * nInput] = input.m_byLetter;
    record[PWM_SELECT_INPUTS + 2 * nInput + 1] = input.m_byNumber;
}
