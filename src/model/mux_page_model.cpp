// Element parameter dialog, window-free: the MX record as its page shows and writes it.
#include "model/mux_page_model.h"

namespace {

// Builds the multiplexer page from a record and hands out the bytes of a single operand for
// editing. Operands and select inputs are decoded by the shared operand rules at this record's
// offsets. A short record gives a default view or an empty span.
bool Fits(std::span<const uint8_t> record) {
    return record.size() >= size_t(MUX_RECORD_BYTES);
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
    view.nMode = AnalogModeItem(record);
    view.nModeTextId = AnalogModeTextId(record[MUX_MODE] & 0x0F);
    for (int j = 0; j < MUX_OPERANDS; ++j)
        view.operands[size_t(j)] = ShowOperand(OperandAt(record, 2 + OPERAND_BYTES * j), 0);
    for (int s = 0; s < MUX_SELECTS; ++s)
        view.selects[size_t(s)] = ShowContactInput(record, MuxSelect(s), bLimit200);
    if (pLive) {
        // The output and the four values are added beside the operand views, which keep showing
        // what the record holds.
        view.bLocked = true;
        view.strOutput = LiveValueText(pLive->m_nOutput, true);
        for (int j = 0; j < MUX_OPERANDS; ++j)
            view.strValues[size_t(j)] = LiveValueText(pLive->m_nValue[j], true);
    }
    return view;
}
