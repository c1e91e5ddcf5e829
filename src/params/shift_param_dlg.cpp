// Element parameter dialog: the shift page.
#include "params/shift_param_dlg.h"

void CShiftParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
