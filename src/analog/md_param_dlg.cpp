// Analog and arithmetic block pages: the MD page.
#include "analog/md_param_dlg.h"

void CMDParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
