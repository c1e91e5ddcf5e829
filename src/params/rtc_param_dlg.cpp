// Element parameter dialog: the real-time-clock page.
#include "params/rtc_param_dlg.h"

void CRtcParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
