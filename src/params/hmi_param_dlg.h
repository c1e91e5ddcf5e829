// Element parameter dialog: the text display page, H01..H1F (H01..H0F on a 200-line program). Block
// Hn shows text screen n on the relay's display while its coil is on; the page chooses the block and
// its mode, the screens themselves are the text-screen editor's.
#pragma once

#include "model/element_kinds.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CHmiParamDlg : public CBlockParamPageDlg {
public:
    CHmiParamDlg() : CBlockParamPageDlg(ekTextScreen, res::IDD_HMI_PAGE, BlockTable::H) {}

    void LoadBlock(int nIndex) override;
    // The mode list's choice, as the control reports it; tests call it directly.
    void OnSelChangeMode();

protected:
    void OnInitDialog() override;
};
