// Element parameter dialog: the link page.
#include "params/link_param_dlg.h"

void CLinkParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
