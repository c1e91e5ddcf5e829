// Element parameter dialog, window-free: the AS and MD records as their pages show and write them.
#include "model/arith_page_model.h"

#include <cstdio>

namespace {

constexpr int OUTPUT_ITEMS = 3;
constexpr uint8_t OUTPUT_LETTERS[OUTPUT_ITEMS] = {0, 'M', 'N'};

bool Fits(std::span<const uint8_t> record) {
    return record.size() >= size_t(ARITH_RECORD_BYTES);
}

}  // namespace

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
    const uint8_t byKind = record[ARITH_OUT_KIND];
    view.nOutKind = byKind < OUTPUT_ITEMS ? byKind : -1;
    view.bOutNumberUsable = byKind != 0;
    if (view.bOutNumberUsable) {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%.2X", record[ARITH_OUT_NUMBER]);
        view.strOutNumber = sz;
    }
    if (pLive) {
        view.bLocked = true;
        view.strResult = LiveValueText(pLive->m_nResult);
        const int values[ARITH_OPERANDS] = {pLive->m_nOperand1, pLive->m_nOperand2, pLive->m_nOperand3};
        for (int j = 0; j < ARITH_OPERANDS; ++j)
            view.operands[size_t(j)].strConstant = LiveValueText(values[j]);
    }
    return view;
}

bool ChooseArithOutput(std::span<uint8_t> record, int nItem) {
    if (!Fits(record) || nItem < 0 || nItem >= OUTPUT_ITEMS || nItem == record[ARITH_OUT_KIND])
        return false;
    record[ARITH_OUT_KIND] = uint8_t(nItem);
    record[ARITH_OUT_NUMBER] = nItem == 0 ? 0 : 1;
    return true;
}

uint8_t ArithOutputLetter(std::span<const uint8_t> record) {
    return Fits(record) && record[ARITH_OUT_KIND] < OUTPUT_ITEMS ? OUTPUT_LETTERS[record[ARITH_OUT_KIND]] : 0;
}

void StoreArithOutputNumber(std::span<uint8_t> record, int nNumber) {
    if (ArithOutputLetter(record) != 0 && nNumber >= 1 && nNumber <= 0xFF)
        record[ARITH_OUT_NUMBER] = uint8_t(nNumber);
}
