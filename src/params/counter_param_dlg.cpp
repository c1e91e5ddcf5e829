// Element parameter dialog: the counter page.
#include "params/counter_param_dlg.h"

void CCounterParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
