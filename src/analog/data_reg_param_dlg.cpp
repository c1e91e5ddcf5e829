// Analog and arithmetic block pages: the data register page.
#include "analog/data_reg_param_dlg.h"

void CDataRegParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
