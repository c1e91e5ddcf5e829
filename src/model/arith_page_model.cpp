// Element parameter dialog, window-free: the AS and MD records as their pages show and write them.
#include "model/arith_page_model.h"

namespace {

// Turns an arithmetic record into the page's view, starting from the stored operands and output
// and then laying live run values over them; a short record yields an empty view.
bool Fits(std::span<const uint8_t> record) {
    return record.size() >= size_t(ARITH_RECORD_BYTES);
}

}  // namespace

// The returned span aliases the record, so writing through it edits the operand in place.
std::span<uint8_t> ArithOperand(std::span<uint8_t> record, int j) {
    return Fits(record) && j >= 0 && j < ARITH_OPERANDS ? OperandAt(record, 1 + OPERAND_BYTES * j)
                                                        : std::span<uint8_t>();
}

ArithPageView ShowArithRecord(std::span<const uint8_t> record, bool bMulDiv, const ArithRun* pLive) {
    ArithPageView view;
    if (!Fits(record))
        return view;
    for (int j = 0; j < ARITH_OPERANDS; ++j)
        view.operands[size_t(j)] =
            ShowOperand(OperandAt(record, 1 + OPERAND_BYTES * j), ArithFreshConstant(bMulDiv));
    view.output = ShowMarkerOutput(record, ARITH_OUT_KIND);
    // Must follow the loop above, because it replaces only the constant texts and keeps the rest
    // of each operand view.
    if (pLive) {
        view.bLocked = true;
        view.strResult = LiveValueText(pLive->m_nResult);
        const int values[ARITH_OPERANDS] = {pLive->m_nOperand1, pLive->m_nOperand2, pLive->m_nOperand3};
        for (int j = 0; j < ARITH_OPERANDS; ++j)
            view.operands[size_t(j)].strConstant = LiveValueText(values[j]);
    }
    return view;
}
