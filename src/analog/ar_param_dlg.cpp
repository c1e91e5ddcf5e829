// Analog and arithmetic block pages: the AR page.
#include "analog/ar_param_dlg.h"

void CARParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
