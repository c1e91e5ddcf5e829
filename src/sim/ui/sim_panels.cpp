// Simulation: the toggles of the I/O panel, the link network's input switch panel, the two-value
// panel of the fast inputs' pulses, the two analog input panels and the AT value panel, with the modes
// that enable them and where they open. A panel opens without taking the keys from the ladder: the
// arrows and Space keep moving its cursor while the panels are up.
#include "sim/ui/sim_panels.h"

#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/tool_bar_ex.h"
#include "core/two_value_dlg.h"
#include "sim/ui/analog_sim_dlg.h"
#include "sim/ui/analog_sim_ext_dlg.h"
#include "sim/ui/analog_value_dlg.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/screen_place.h"

namespace {

// The AT value panel first opens this far below the top of the view's client area.
constexpr int AT_PANEL_FIRST_Y = 300;

// The view's window on the screen, where the analog panels first open.
wxRect ViewScreenRect(const CRH5LADDERView& view) {
    return view.m_pCanvas ? view.m_pCanvas->GetScreenRect() : wxRect(0, 0, 800, 600);
}

bool PanelShown(const wxWindow* pPanel) {
    return PanelHasWindow(pPanel) && pPanel->IsShown();
}

// What the user works in an open panel: its title bar, by which it is moved, and every control in
// it, on the screen. The panel's empty parts may lie under another panel.
void AddWorkedParts(const wxWindow& panel, std::vector<PlaceRect>& taken) {
    const wxRect outer = panel.GetRect();
    const int nClientTop = panel.ClientToScreen(wxPoint(0, 0)).y;
    if (nClientTop > outer.y)
        taken.push_back({outer.x, outer.y, outer.width, nClientTop - outer.y});
    for (const wxWindow* pChild : panel.GetChildren()) {
        if (!pChild->IsShown() || pChild->IsTopLevel())
            continue;
        if (pChild->GetChildren().empty())
            taken.push_back(ToPlaceRect(pChild->GetScreenRect()));
        else
            AddWorkedParts(*pChild, taken);
    }
}

// The main window that holds the view's window.
const CMainFrame* MainFrameOf(const wxWindow* pWindow) {
    while (pWindow && !dynamic_cast<const CMainFrame*>(pWindow))
        pWindow = pWindow->GetParent();
    return static_cast<const CMainFrame*>(pWindow);
}

// What a panel opening now keeps clear of, on the screen: the main window's menu bar and tool bars;
// the view's other open panels and, in the front panel's display, the relay's picture, whose LCD
// and keys the user works while it runs.
PlaceObstacles ObstaclesOf(const CRH5LADDERView& view, const wxWindow& opening) {
    PlaceObstacles obstacles;
    if (const CMainFrame* pMain = MainFrameOf(view.m_pCanvas)) {
        if (const wxMenuBar* pMenus = pMain->GetMenuBar(); pMenus && pMenus->IsShownOnScreen())
            obstacles.bars.push_back(ToPlaceRect(pMenus->GetScreenRect()));
        for (int i = 0; i < 4; ++i)
            if (const wxWindow* pBar = pMain->GetBar(i); pBar && pBar->IsShownOnScreen())
                obstacles.bars.push_back(ToPlaceRect(pBar->GetScreenRect()));
    }
    for (const wxWindow* pPanel : std::initializer_list<const wxWindow*>{
             view.m_pIOPanel, view.m_pInputPanel, view.m_pTwoValueDlg, view.m_pAnalogPanel,
             view.m_pAnalogExtPanel, view.m_pAnalogValuePanel})
        if (pPanel != &opening && PanelShown(pPanel))
            AddWorkedParts(*pPanel, obstacles.taken);
    if (view.m_nDisplayMode == 1 && view.m_pCanvas) {
        const PanelGeometry& g = view.m_panelGeometry;
        const wxPoint at =
            view.m_pCanvas->ClientToScreen(view.LogicalToClient(wxPoint(g.origin.x, g.origin.y)));
        obstacles.taken.push_back({at.x, at.y, g.nPictureWidth, g.nPictureHeight});
    }
    return obstacles;
}

// A panel that its own rule (its first place, or where the user left it) put at rc stays there when
// that lies inside the display and covers nothing that ObstaclesOf names; otherwise it goes to the
// nearest place that does neither.
void KeepPanelClear(wxTopLevelWindow& panel, const wxRect& rc, const CRH5LADDERView& view) {
    const wxWindow* pOn = view.m_pCanvas ? static_cast<const wxWindow*>(view.m_pCanvas) : &panel;
    const PlaceRect placed =
        PlacePanel(ToPlaceRect(rc), ToPlaceRect(DisplayAreaOf(pOn)), ObstaclesOf(view, panel));
    if (placed.x != rc.x || placed.y != rc.y)
        panel.Move(placed.x, placed.y);
}

// A panel opening for the first time goes to its own place at (screen coordinates) with its own
// size, unless that place is not clear (KeepPanelClear).
void MoveToFirstPlace(wxTopLevelWindow& panel, wxPoint at, const CRH5LADDERView& view) {
    panel.Move(at);
    KeepPanelClear(panel, wxRect(at, panel.GetSize()), view);
}

// A panel made anew goes back to its remembered place, as the user left it, where that is clear;
// the first time it goes to its first place.
void PlacePanelWindow(wxTopLevelWindow& panel, const PanelPlace& place, const CRH5LADDERView& view) {
    if (place.m_bValid) {
        SetPanelWindowRect(panel, place.m_rect);
        KeepPanelClear(panel, place.m_rect, view);
    } else {
        MoveToFirstPlace(panel, wxPoint(PANEL_FIRST_X, PANEL_FIRST_Y), view);
    }
}

// The input switch panel opens this far below the top of the screen the first time.
constexpr int SWITCH_PANEL_FIRST_Y = 200;

// The AT values stand for the model's AT inputs: a model of the catalogue without them has no use for
// the panel. A program whose model the catalogue lacks keeps it.
bool ModelHasAtInputs(const CRH5LADDERView& view) {
    const CRH5LADDERDoc* pDoc = view.GetProgramDoc();
    const CModelInfo* pModel = pDoc ? pDoc->CatalogueModel(pDoc->m_nModelIndex) : nullptr;
    return !pModel || pModel->m_nAT > 0;
}

// The models whose relays form a link network.
bool HasLinkNetwork(int nModelCode) {
    return nModelCode == 0x30 || nModelCode == 0x34 || nModelCode == 0x70 || nModelCode == 0x74;
}

}  // namespace

void CRH5LADDERView::OnIoPanel() {
    if (PanelShown(m_pIOPanel)) {
        ClosePanelWindow(m_pIOPanel, m_panelPlace[PANEL_SLOT_IO]);
        return;
    }
    if (PanelHasWindow(m_pIOPanel)) {
        m_pIOPanel->ShowWithoutActivating();
        return;
    }
    m_pIOPanel->m_pView = this;
    if (!m_pIOPanel->Create(m_pCanvas ? static_cast<wxWindow*>(m_pCanvas) : nullptr))
        return;
    m_pIOPanel->UpdateFromView(this);
    PlacePanelWindow(*m_pIOPanel, m_panelPlace[PANEL_SLOT_IO], *this);
    // In the front panel's display a simulation keeps the panel hidden until it is asked for again.
    if (m_nDisplayMode == 0 || m_bMonitoring) {
        m_pIOPanel->ShowWithoutActivating();
        m_panelPlace[PANEL_SLOT_IO].m_bValid = true;
    }
}

void CRH5LADDERView::OnUpdateIoPanel(wxUpdateUIEvent& event) {
    event.Enable(m_bSimulating || m_bMonitoring);
    event.Check(PanelShown(m_pIOPanel));
}

void CRH5LADDERView::OnStatusPanel() {
    PanelPlace& place = m_panelPlace[PANEL_SLOT_INPUT_SWITCH];
    if (PanelShown(m_pInputPanel)) {
        ClosePanelWindow(m_pInputPanel, place);
        return;
    }
    if (PanelHasWindow(m_pInputPanel)) {
        m_pInputPanel->ShowWithoutActivating();
        return;
    }
    if (!m_pInputPanel->Create(nullptr))
        return;
    m_pInputPanel->m_pView = this;
    m_pInputPanel->UpdateSwitchTexts();
    if (place.m_bValid) {
        SetPanelWindowRect(*m_pInputPanel, place.m_rect);
        KeepPanelClear(*m_pInputPanel, place.m_rect, *this);
    } else {
        // The first time it stands at the right edge of the view's width, its size its own.
        const int nViewWidth = m_pCanvas ? m_pCanvas->GetClientSize().x : 0;
        MoveToFirstPlace(*m_pInputPanel,
                         wxPoint(nViewWidth - m_pInputPanel->GetSize().x, SWITCH_PANEL_FIRST_Y), *this);
        place.m_bValid = true;
    }
    m_pInputPanel->ShowWithoutActivating();
}

void CRH5LADDERView::OnUpdateStatusPanel(wxUpdateUIEvent& event) {
    event.Enable(HasLinkNetwork(ProgramModelCode()) && (m_bSimulating || m_bMonitoring));
    event.Check(PanelShown(m_pInputPanel));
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
        m_pTwoValueDlg->ShowWithoutActivating();
        m_bReopenPanel[3] = 1;
        return;
    }
    m_pTwoValueDlg->m_pView = this;
    m_pTwoValueDlg->m_nValue1 = m_twoValues[0];
    m_pTwoValueDlg->m_nValue2 = m_twoValues[1];
    if (!m_pTwoValueDlg->Create(nullptr))
        return;
    PlacePanelWindow(*m_pTwoValueDlg, m_panelPlace[PANEL_SLOT_TWO_VALUE], *this);
    m_panelPlace[PANEL_SLOT_TWO_VALUE].m_bValid = true;
    m_pTwoValueDlg->ShowWithoutActivating();
}

void CRH5LADDERView::OnUpdateValuePanel(wxUpdateUIEvent& event) {
    event.Enable(m_bSimulating && !(ProgramModelCode() & MODEL_NO_ANALOG));
    event.Check(PanelShown(m_pTwoValueDlg));
}

void CRH5LADDERView::OnAnalogInputPanel() {
    if (ProgramModelCode() & MODEL_NO_ANALOG)
        return;
    if (PanelShown(m_pAnalogPanel)) {
        ClosePanelWindow(m_pAnalogPanel, m_panelPlace[PANEL_SLOT_ANALOG_IN]);
        m_bReopenPanel[1] = 0;
        return;
    }
    if (PanelHasWindow(m_pAnalogPanel)) {
        m_pAnalogPanel->ShowWithoutActivating();
        m_bReopenPanel[1] = 1;
        return;
    }
    ++m_nAnalogPanelCreated;
    m_pAnalogPanel->m_pView = this;
    if (!m_pAnalogPanel->Create(nullptr))
        return;
    m_pAnalogPanel->LoadFromView();
    PanelPlace& place = m_panelPlace[PANEL_SLOT_ANALOG_IN];
    if (place.m_bValid) {
        // Its window went to the remembered place as it was made.
        KeepPanelClear(*m_pAnalogPanel, m_pAnalogPanel->GetRect(), *this);
    } else {
        // The first time it stands at the right edge of the view, centred on its height.
        const wxRect view = ViewScreenRect(*this);
        const wxSize own = m_pAnalogPanel->GetSize();
        MoveToFirstPlace(
            *m_pAnalogPanel,
            view.GetPosition() + wxPoint(view.width - own.x, view.height / 2 - (view.height - own.y) / 2),
            *this);
        place.m_bValid = true;
    }
    m_pAnalogPanel->ShowWithoutActivating();
}

void CRH5LADDERView::OnUpdateAnalogInputPanel(wxUpdateUIEvent& event) {
    event.Enable(!(ProgramModelCode() & MODEL_NO_ANALOG) && m_bSimulating && m_nDisplayMode == 0);
    event.Check(PanelShown(m_pAnalogPanel));
}

void CRH5LADDERView::OnAnalogInputPanelExt() {
    if (PanelShown(m_pAnalogExtPanel)) {
        ClosePanelWindow(m_pAnalogExtPanel, m_panelPlace[PANEL_SLOT_ANALOG_IN_EXT]);
        m_bReopenPanel[2] = 0;
        return;
    }
    if (PanelHasWindow(m_pAnalogExtPanel)) {
        m_pAnalogExtPanel->ShowWithoutActivating();
        m_bReopenPanel[2] = 1;
        return;
    }
    m_pAnalogExtPanel->m_pView = this;
    if (!m_pAnalogExtPanel->Create(m_pCanvas ? static_cast<wxWindow*>(m_pCanvas) : nullptr))
        return;
    PanelPlace& place = m_panelPlace[PANEL_SLOT_ANALOG_IN_EXT];
    if (place.m_bValid) {
        // The size is the layout's: the remembered one may be the other layout's, from before a
        // toggle while the panel was closed.
        m_pAnalogExtPanel->Move(place.m_rect.GetPosition());
        KeepPanelClear(*m_pAnalogExtPanel, m_pAnalogExtPanel->GetRect(), *this);
    } else {
        const wxRect view = ViewScreenRect(*this);
        const wxSize own = m_pAnalogExtPanel->GetSize();
        // Beside the A01..A04 panel when that stands where it first opened, else near the bottom.
        if (m_nAnalogPanelCreated == 1 && PanelHasWindow(m_pAnalogPanel)) {
            const wxSize first = m_pAnalogPanel->GetSize();
            MoveToFirstPlace(*m_pAnalogExtPanel,
                             view.GetPosition() + wxPoint(view.width - first.x - own.x,
                                                          view.height / 2 - (view.height - first.y) / 2),
                             *this);
        } else {
            MoveToFirstPlace(*m_pAnalogExtPanel,
                             view.GetPosition() + wxPoint(view.width - 2 * own.x - 20, view.height - own.y),
                             *this);
        }
        place.m_bValid = true;
    }
    m_pAnalogExtPanel->ShowWithoutActivating();
}

void CRH5LADDERView::OnUpdateAnalogInputPanelExt(wxUpdateUIEvent& event) {
    event.Enable(m_bSimulating || m_bMonitoring);
    event.Check(PanelShown(m_pAnalogExtPanel));
}

void CRH5LADDERView::OnAnalogValuePanel() {
    if (PanelShown(m_pAnalogValuePanel)) {
        ClosePanelWindow(m_pAnalogValuePanel, m_panelPlace[PANEL_SLOT_AT_VALUE]);
        return;
    }
    if (PanelHasWindow(m_pAnalogValuePanel)) {
        m_pAnalogValuePanel->ShowWithoutActivating();
        return;
    }
    if (!ModelHasAtInputs(*this))
        return;
    m_pAnalogValuePanel->m_pView = this;
    if (!m_pAnalogValuePanel->Create(m_pCanvas ? static_cast<wxWindow*>(m_pCanvas) : nullptr))
        return;
    PanelPlace& place = m_panelPlace[PANEL_SLOT_AT_VALUE];
    if (place.m_bValid) {
        SetPanelWindowRect(*m_pAnalogValuePanel, place.m_rect);
        KeepPanelClear(*m_pAnalogValuePanel, place.m_rect, *this);
    } else {
        MoveToFirstPlace(*m_pAnalogValuePanel,
                         ViewScreenRect(*this).GetPosition() + wxPoint(PANEL_FIRST_X, AT_PANEL_FIRST_Y),
                         *this);
    }
    m_pAnalogValuePanel->ShowWithoutActivating();
    place.m_bValid = true;
}

void CRH5LADDERView::OnUpdateAnalogValuePanel(wxUpdateUIEvent& event) {
    event.Enable((m_bSimulating || m_bMonitoring) && ModelHasAtInputs(*this));
    event.Check(PanelShown(m_pAnalogValuePanel));
}
