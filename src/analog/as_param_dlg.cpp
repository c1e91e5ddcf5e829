// Analog and arithmetic block pages: the AS page.
#include "analog/as_param_dlg.h"

void CASParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
