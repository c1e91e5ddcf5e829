// Element parameter dialog: the M page, the marker coils M01..M3F (01..0F on a 200-line program), and
// the number list and coil mode that the Y and N pages share with it. A coil page has no table: the
// dialog takes its number and mode on OK and turns the mode into the coil's prefix byte.
#pragma once

#include "model/element_kinds.h"
#include "params/element_page_dlg.h"
#include "res/dialog_ids.h"

class CMCoilParamDlg : public CElementPageDlg {
public:
    CMCoilParamDlg() : CMCoilParamDlg(ekMarker, res::IDD_M_COIL_PAGE) {}

    // Selects number nIndex + 1 and shows m_nModeIndex in the radio group; while the view is running
    // the list and the radios are disabled.
    void LoadBlock(int nIndex) override;
    // Reads the radio group into m_nModeIndex, then takes the list's selection as m_nIndex.
    void OnSelChangeNumber() override;
    // The radio buttons: normal, set, reset, toggle.
    void OnModeNormal() { m_nModeIndex = 0; }
    void OnModeSet() { m_nModeIndex = 1; }
    void OnModeReset() { m_nModeIndex = 2; }
    void OnModeToggle() { m_nModeIndex = 3; }

    // The coil mode as a radio index: 0 normal, 1 set, 2 reset, 3 toggle.
    int m_nModeIndex = 0;

protected:
    CMCoilParamDlg(int nKind, unsigned nTemplate);
    void OnInitDialog() override;

    // The radio group into m_nModeIndex and back.
    void ModeToRadios();
    void ModeFromRadios();
};
