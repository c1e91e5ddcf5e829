// Element parameter dialog, window-free: the MX record as its page shows and writes it.
#include "model/mux_page_model.h"

#include <cstdio>

#include "model/element_kinds.h"

namespace {

constexpr int MODE_ITEMS = 4;

bool Fits(std::span<const uint8_t> record) {
    return record.size() >= size_t(MUX_RECORD_BYTES);
}

size_t SelectOffset(int nSelect) {
    return size_t(MUX_SELECT1 + 2 * nSelect);
}

bool IsSelect(std::span<const uint8_t> record, int nSelect) {
    return Fits(record) && nSelect >= 0 && nSelect < MUX_SELECTS;
}

}  // namespace

std::span<uint8_t> MuxOperand(std::span<uint8_t> record, int j) {
    return Fits(record) && j >= 0 && j < MUX_OPERANDS ? OperandAt(record, 2 + OPERAND_BYTES * j)
                                                      : std::span<uint8_t>();
}

MuxPageView ShowMuxRecord(std::span<const uint8_t> record, bool bLimit200, const MuxRun* pLive) {
    MuxPageView view;
    if (!Fits(record))
        return view;
    const int nMode = record[MUX_MODE] & 0x0F;
    view.nMode = nMode < MODE_ITEMS ? nMode : -1;
    view.nModeTextId = AnalogModeTextId(nMode);
    for (int j = 0; j < MUX_OPERANDS; ++j)
        view.operands[size_t(j)] = ShowOperand(OperandAt(record, 2 + OPERAND_BYTES * j), 0);
    for (int s = 0; s < MUX_SELECTS; ++s) {
        MuxSelectView& select = view.selects[size_t(s)];
        select.nItem = ContactIndexFromLetter(record[SelectOffset(s)], bLimit200);
        select.bNumberUsable = select.nItem != 0;
        if (select.bNumberUsable) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "%.2X", record[SelectOffset(s) + 1]);
            select.strNumber = sz;
        }
    }
    if (pLive) {
        view.bLocked = true;
        view.strOutput = LiveValueText(pLive->m_nOutput, true);
        for (int j = 0; j < MUX_OPERANDS; ++j)
            view.strValues[size_t(j)] = LiveValueText(pLive->m_nValue[j], true);
    }
    return view;
}

void SetMuxMode(std::span<uint8_t> record, int nItem) {
    if (Fits(record) && nItem >= 0 && nItem < MODE_ITEMS)
        record[MUX_MODE] = uint8_t((record[MUX_MODE] & 0xF0) | nItem);
}

bool ChooseMuxSelect(std::span<uint8_t> record, int nSelect, int nItem, bool bLimit200) {
    if (!IsSelect(record, nSelect) || nItem < 0 ||
        nItem == ContactIndexFromLetter(record[SelectOffset(nSelect)], bLimit200))
        return false;
    const ContactRef input = ContactRefFromEntry(nItem, bLimit200);
    record[SelectOffset(nSelect)] = input.m_byLetter;
    record[SelectOffset(nSelect) + 1] = input.m_byNumber;
    return true;
}

uint8_t MuxSelectLetter(std::span<const uint8_t> record, int nSelect) {
    if (!IsSelect(record, nSelect) || record[SelectOffset(nSelect)] == CONTACT_REF_NONE.m_byLetter)
        return 0;
    return record[SelectOffset(nSelect)];
}

void StoreMuxSelectNumber(std::span<uint8_t> record, int nSelect, int nNumber) {
    if (MuxSelectLetter(record, nSelect) != 0 && nNumber >= 1 && nNumber <= 0xFF)
        record[SelectOffset(nSelect) + 1] = uint8_t(nNumber);
}
