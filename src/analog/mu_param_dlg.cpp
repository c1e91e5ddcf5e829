// Analog and arithmetic block pages: the MU page.
#include "analog/mu_param_dlg.h"

void CMUParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
