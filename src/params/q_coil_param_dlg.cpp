// Element parameter dialog: the Q page.
#include "params/q_coil_param_dlg.h"

#include <wx/odcombo.h>

void CQCoilParamDlg::LoadBlock(int nIndex) {
    CMCoilParamDlg::LoadBlock(nIndex);
    if (wxWindow* pList = NumberList(); pList && pList->IsEnabled())
        pList->SetFocus();
}
