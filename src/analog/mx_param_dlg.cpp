// Analog and arithmetic block pages: the MX page.
#include "analog/mx_param_dlg.h"

void CMXParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
