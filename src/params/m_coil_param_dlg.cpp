// Element parameter dialog: the M page and the coil mode of the one-letter coil pages.
#include "params/m_coil_param_dlg.h"

#include <wx/radiobut.h>

namespace {

// The radio group in the order of the mode index: normal, set, reset, toggle.
constexpr int MODE_RADIOS[] = {res::IDC_COIL_NORMAL, res::IDC_COIL_SET, res::IDC_COIL_RESET,
                               res::IDC_COIL_TOGGLE};

}  // namespace

// Keeps the coil mode of a coil page as an index from 0 to 3, matched by position to four radio
// buttons. The dialog sets m_nModeIndex before it calls LoadBlock, which passes it on to the
// buttons, and reads it back on OK to form the coil's prefix.
CMCoilParamDlg::CMCoilParamDlg(int nKind, unsigned nTemplate) : CElementPageDlg(nKind, nTemplate) {}

void CMCoilParamDlg::OnInitDialog() {
    CElementPageDlg::OnInitDialog();
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModeNormal(); }, res::IDC_COIL_NORMAL);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModeSet(); }, res::IDC_COIL_SET);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModeReset(); }, res::IDC_COIL_RESET);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModeToggle(); }, res::IDC_COIL_TOGGLE);
}

void CMCoilParamDlg::ModeToRadios() {
    // The position in MODE_RADIOS is the mode: index 2 turns on the reset button and turns the
    // others off.
    for (size_t i = 0; i < std::size(MODE_RADIOS); ++i)
        if (auto* pRadio = dynamic_cast<wxRadioButton*>(FindWindow(MODE_RADIOS[i])))
            pRadio->SetValue(int(i) == m_nModeIndex);
}

// If no button is found pressed, m_nModeIndex keeps its former value.
void CMCoilParamDlg::ModeFromRadios() {
    for (size_t i = 0; i < std::size(MODE_RADIOS); ++i)
        if (auto* pRadio = dynamic_cast<wxRadioButton*>(FindWindow(MODE_RADIOS[i]));
            pRadio && pRadio->GetValue())
            m_nModeIndex = int(i);
}

void CMCoilParamDlg::LoadBlock(int nIndex) {
    CElementPageDlg::LoadBlock(nIndex);
    ModeToRadios();
    DisableWhileRunning({res::IDC_COIL_NORMAL, res::IDC_COIL_SET, res::IDC_COIL_RESET, res::IDC_COIL_TOGGLE});
}

void CMCoilParamDlg::OnSelChangeNumber() {
    // LoadBlock sets the buttons from m_nModeIndex, so the user's choice has to be in it before
    // the base handler can load another number.
    ModeFromRadios();
    CElementPageDlg::OnSelChangeNumber();
}
