// Element parameter dialog: the N page, the second marker set N01..N3F, numbered as the M page. The
// dialog sets its mode before the first load; until then it shows none.
#pragma once

#include "params/m_coil_param_dlg.h"

class CNCoilParamDlg : public CMCoilParamDlg {
public:
    CNCoilParamDlg() : CMCoilParamDlg(ekNMarker, res::IDD_N_COIL_PAGE) { m_nModeIndex = -1; }
};
