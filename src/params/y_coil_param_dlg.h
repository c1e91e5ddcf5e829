// Element parameter dialog: the Y page, the expansion output coils Y01..Y0C with their coil mode. Its
// number list holds the entries of its template.
#pragma once

#include "params/m_coil_param_dlg.h"

class CYCoilParamDlg : public CMCoilParamDlg {
public:
    CYCoilParamDlg() : CMCoilParamDlg(ekExpOutput, res::IDD_Y_COIL_PAGE) {}

protected:
    bool FillsNumberList() const override { return false; }
};
