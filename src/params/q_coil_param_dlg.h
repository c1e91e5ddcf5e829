// Element parameter dialog: the Q page, the output coils Q01..Q08 with their coil mode. Its number
// list holds the entries of its template.
#pragma once

#include "params/m_coil_param_dlg.h"

class CQCoilParamDlg : public CMCoilParamDlg {
public:
    CQCoilParamDlg() : CMCoilParamDlg(ekOutput, res::IDD_Q_COIL_PAGE) {}

    // As the other coil pages, and the number list takes the focus.
    void LoadBlock(int nIndex) override;

protected:
    bool FillsNumberList() const override { return false; }
};
