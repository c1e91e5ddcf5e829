// Analog and arithmetic block pages: the PI page.
#include "analog/pi_param_dlg.h"

void CPIParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
