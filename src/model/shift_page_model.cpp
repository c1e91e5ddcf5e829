// Element parameter dialog, window-free: the shift block record and the shift page's rules.
#include "model/shift_page_model.h"

#include <algorithm>

#include "model/element_kinds.h"

int ShiftOutputLimit(uint8_t byKind) {
    // The shift block exists on 300-line programs only.
    switch (byKind) {
        case 'Q':
        case 'Y':
        case 'M':
        case 'N':
            return ContactNumberLimit(byKind, false);
        default:
            return 0;
    }
}

int ShiftCountChoices(uint8_t byKind, int nFirst) {
    return std::clamp(ShiftOutputLimit(byKind) - nFirst + 1, 0, 8);
}

int ShiftCountAfterFirst(uint8_t byKind, int nFirst, int nCount) {
    if (byKind == 'Q')
        return nCount > 1 ? 1 : nCount;
    const int nLimit = ShiftOutputLimit(byKind);
    if (nLimit == 0)
        return nCount;
    // The run nFirst .. nFirst + nCount - 1 must end at the last output at the latest.
    return nFirst + nCount > nLimit + 1 ? 1 : nCount;
}

void ShiftSetKind(std::span<uint8_t> record, int nEntry) {
    if (nEntry < 0 || nEntry >= int(SHIFT_OUTPUT_KINDS.size()))
        return;
    record[SHIFT_KIND] = uint8_t(SHIFT_OUTPUT_KINDS[size_t(nEntry)]);
    record[SHIFT_FIRST] = 1;
}

int ShiftKindEntry(std::span<const uint8_t> record) {
    const size_t nAt = SHIFT_OUTPUT_KINDS.find(char(record[SHIFT_KIND]));
    return nAt == std::string_view::npos ? 0 : int(nAt);
}

void ShiftSetInput(std::span<uint8_t> record, int nEntry) {
    const ContactRef input = ContactRefFromEntry(nEntry, false);
    record[SHIFT_INPUT] = input.m_byLetter;
    record[SHIFT_INPUT_NUMBER] = input.m_byNumber;
}
