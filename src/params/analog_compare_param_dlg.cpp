// Element parameter dialog: the analog comparator page.
#include "params/analog_compare_param_dlg.h"

void CAnalogCompareParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
