// Element parameter dialog: the timer page.
#include "params/timer_param_dlg.h"

namespace {

constexpr int TIMER_MODE_PAIRED = 7;        // the high nibble of byte 1 of both timers of a pair
constexpr int TIMER_MODE_INDEX_PAIRED = 3;  // the radio position of the pairing

}  // namespace

void CTimerParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(nIndex);
    m_nModeIndex = !record.empty() && (record[1] >> 4) == TIMER_MODE_PAIRED ? TIMER_MODE_INDEX_PAIRED : 0;
    DisableWhileRunning({});
}
