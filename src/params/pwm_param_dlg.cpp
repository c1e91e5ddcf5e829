// Element parameter dialog: the PWM page.
#include "params/pwm_param_dlg.h"

void CPwmParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    DisableWhileRunning({});
}
