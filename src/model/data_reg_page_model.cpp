// Element parameter dialog, window-free: the DR record as its page shows it.
#include "model/data_reg_page_model.h"

ConstantRange DataRegConstantRange(int nRegisterMode) {
    constexpr int UNSIGNED_MAX = 65535;
    return nRegisterMode == 0 ? ConstantRange{0, UNSIGNED_MAX, false} : ConstantRange{};
}

OperandView ShowDataRegRecord(std::span<const uint8_t> record, const DataRegRun* pLive) {
    OperandView view = ShowOperand(OperandAt(record, DATA_REG_SOURCE), 0);
    if (pLive)
        view.strConstant = LiveValueText(pLive->m_nValue);
    return view;
}
