// Element parameter dialog: the text display page.
#include "params/hmi_param_dlg.h"

void CHmiParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
