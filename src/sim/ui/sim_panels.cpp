// Simulation: the toggles of the I/O panel and of the two-value panel of the fast inputs' pulses,
// with the modes that enable them.
#include "sim/ui/sim_panels.h"

#include "core/rh5ladder_view.h"
#include "core/two_value_dlg.h"
#include "sim/ui/io_panel_dlg.h"

namespace {

bool PanelShown(const wxWindow* pPanel) {
    return PanelHasWindow(pPanel) && pPanel->IsShown();
}

}  // namespace

void CRH5LADDERView::OnIoPanel() {
    if (PanelShown(m_pIOPanel)) {
        ClosePanelWindow(m_pIOPanel, m_panelPlace[PANEL_SLOT_IO]);
        return;
    }
    if (PanelHasWindow(m_pIOPanel)) {
        m_pIOPanel->Show();
        return;
    }
    m_pIOPanel->m_pView = this;
    if (!m_pIOPanel->Create(m_pCanvas ? static_cast<wxWindow*>(m_pCanvas) : nullptr))
        return;
    m_pIOPanel->UpdateFromView(this);
    PlacePanelWindow(*m_pIOPanel, m_panelPlace[PANEL_SLOT_IO]);
    // In the front panel's display a simulation keeps the panel hidden until it is asked for again.
    if (m_nDisplayMode == 0 || m_bMonitoring) {
        m_pIOPanel->Show();
        m_panelPlace[PANEL_SLOT_IO].m_bValid = true;
    }
}

void CRH5LADDERView::OnUpdateIoPanel(wxUpdateUIEvent& event) {
    event.Enable(m_bSimulating || m_bMonitoring);
    event.Check(PanelShown(m_pIOPanel));
}

void CRH5LADDERView::OnValuePanel() {
    if (ProgramModelCode() & MODEL_NO_ANALOG)
        return;
    if (PanelShown(m_pTwoValueDlg)) {
        ClosePanelWindow(m_pTwoValueDlg, m_panelPlace[PANEL_SLOT_TWO_VALUE]);
        m_bReopenPanel[3] = 0;
        return;
    }
    if (PanelHasWindow(m_pTwoValueDlg)) {
        m_pTwoValueDlg->Show();
        m_bReopenPanel[3] = 1;
        return;
    }
    m_pTwoValueDlg->m_pView = this;
    m_pTwoValueDlg->m_nValue1 = m_twoValues[0];
    m_pTwoValueDlg->m_nValue2 = m_twoValues[1];
    if (!m_pTwoValueDlg->Create(nullptr))
        return;
    PlacePanelWindow(*m_pTwoValueDlg, m_panelPlace[PANEL_SLOT_TWO_VALUE]);
    m_panelPlace[PANEL_SLOT_TWO_VALUE].m_bValid = true;
    m_pTwoValueDlg->Show();
}

void CRH5LADDERView::OnUpdateValuePanel(wxUpdateUIEvent& event) {
    event.Enable(m_bSimulating && !(ProgramModelCode() & MODEL_NO_ANALOG));
    event.Check(PanelShown(m_pTwoValueDlg));
}
