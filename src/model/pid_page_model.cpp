// Element parameter dialog, window-free: the PI record as its page shows it.
#include "model/pid_page_model.h"

namespace {

// Indexed by page row, not record order: row index 4 reads bytes 17-19 and index 5 bytes 14-16.
constexpr int ROW_OFFSETS[PID_OPERANDS] = {2, 5, 8, 11, 17, 14};

}  // namespace

int PidRowOffset(int nRow) {
    return nRow >= 0 && nRow < PID_OPERANDS ? ROW_OFFSETS[nRow] : -1;
}

// A record under 30 bytes gives the default view, unlocked and without live texts even when pLive
// is set.
PidPageView ShowPidRecord(std::span<const uint8_t> record, const PidRun* pLive) {
    PidPageView view;
    if (record.size() < size_t(PID_RECORD_BYTES))
        return view;
    for (int r = 0; r < PID_OPERANDS; ++r)
        view.rows[size_t(r)] = ShowOperand(OperandAt(record, ROW_OFFSETS[r]), 0);
    if (!pLive)
        return view;
    view.bLocked = true;
    view.strOutput = LiveValueText(pLive->m_nOutput, true);
    // Same row order as ROW_OFFSETS, m_nTd before m_nTi, so each live value stands beside its own
    // operand.
    const int values[PID_OPERANDS] = {pLive->m_nSv, pLive->m_nPv, pLive->m_nTs,
                                      pLive->m_nKp, pLive->m_nTd, pLive->m_nTi};
    for (int r = 0; r < PID_OPERANDS; ++r)
        view.strValues[size_t(r)] = LiveValueText(values[r], true);
    return view;
}
