// Simulation: the input switch panel of the link network: the 64 buttons, their texts from the link
// table, and the clicks that flip its values.
#include "sim/ui/input_switch_panel_dlg.h"

#include <wx/button.h>
#include <wx/xrc/xmlres.h>

#include "core/rh5ladder_view.h"
#include "res/dialog_ids.h"
#include "sim/sim_input_states.h"
#include "sim/ui/sim_panels.h"

static_assert(CInputSwitchPanelDlg::SWITCHES == CSimInputStates::SIM_INPUT_COUNT);

bool CInputSwitchPanelDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_INPUT_SWITCH_PANEL)))
        return false;
    Bind(wxEVT_BUTTON, &CInputSwitchPanelDlg::OnCommand, this);
    // The keyboard never closes the panel; its close box only hides it.
    KeepOpenOnEnterAndEsc(*this);
    HideOnClose(*this);
    return true;
}

void CInputSwitchPanelDlg::UpdateSwitchTexts() {
    const CSimInputStates* pTable = m_pView ? m_pView->m_pSimInputs : nullptr;
    for (int k = 0; k < SWITCHES; ++k) {
        m_values[k] = pTable ? pTable->m_nValue[k] : 0;
        if (wxWindow* pButton = FindWindow(res::IDC_SWITCH_FIRST + k))
            pButton->SetLabel(m_values[k] ? "1" : "0");
    }
}

void CInputSwitchPanelDlg::ToggleSwitch(int nId) {
    const int k = nId - res::IDC_SWITCH_FIRST;
    if (k < 0 || k >= SWITCHES)
        return;
    m_values[k] = m_values[k] == 0 ? 1 : 0;
    if (m_pView && m_pView->m_pSimInputs)
        m_pView->m_pSimInputs->m_nValue[k] = m_values[k];
    if (wxWindow* pButton = FindWindow(nId))
        pButton->SetLabel(m_values[k] ? "1" : "0");
}

void CInputSwitchPanelDlg::OnCommand(wxCommandEvent& event) {
    const int nId = event.GetId();
    const bool bSwitch = nId >= res::IDC_SWITCH_FIRST && nId < res::IDC_SWITCH_FIRST + SWITCHES;
    // While a relay is monitored the network is the real one: the switches only show it.
    if (bSwitch && !(m_pView && m_pView->m_bMonitoring))
        ToggleSwitch(nId);
    event.Skip();
}
