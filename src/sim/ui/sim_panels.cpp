// Simulation: the toggles of the I/O panel, the link network's input switch panel, the two-value
// panel of the fast inputs' pulses, the two analog input panels and the AT value panel, with the modes
// that enable them and where they open. A panel opens without taking the keys from the ladder: the
// arrows and Space keep moving its cursor while the panels are up.
#include "sim/ui/sim_panels.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// The main window's menu bar and tool bars on the screen, which a panel keeps clear of.
std::vector<PlaceRect> BarsOf(const CRH5LADDERView& view) {
    std::vector<PlaceRect> bars;
    if (const CMainFrame* pMain = MainFrameOf(view.m_pCanvas)) {
        if (const wxMenuBar* pMenus = pMain->GetMenuBar(); pMenus && pMenus->IsShownOnScreen())
            bars.push_back(ToPlaceRect(pMenus->GetScreenRect()));
        for (int i = 0; i < 4; ++i)
            if (const wxWindow* pBar = pMain->GetBar(i); pBar && pBar->IsShownOnScreen())
                bars.push_back(ToPlaceRect(pBar->GetScreenRect()));
    }
    return bars;
}

// In the front panel's display the relay's picture, whose LCD and keys the user works while it runs.
void AddRelayPicture(const CRH5LADDERView& view, std::vector<PlaceRect>& taken) {
    if (view.m_nDisplayMode == 1 && view.m_pCanvas) {
        const PanelGeometry& g = view.m_panelGeometry;
        const wxPoint at =
            view.m_pCanvas->ClientToScreen(view.LogicalToClient(wxPoint(g.origin.x, g.origin.y)));
        taken.push_back({at.x, at.y, g.nPictureWidth, g.nPictureHeight});
    }
}

// What a panel opening now keeps clear of, on the screen: the main window's bars, the view's other
// open panels and the relay's picture.
PlaceObstacles ObstaclesOf(const CRH5LADDERView& view, const wxWindow& opening) {
    PlaceObstacles obstacles{BarsOf(view), {}};
    for (const wxWindow* pPanel : std::initializer_list<const wxWindow*>{
             view.m_pIOPanel, view.m_pInputPanel, view.m_pTwoValueDlg, view.m_pAnalogPanel,
             view.m_pAnalogExtPanel, view.m_pAnalogValuePanel})
        if (pPanel != &opening && PanelShown(pPanel))
            AddWorkedParts(*pPanel, obstacles.taken);
    AddRelayPicture(view, obstacles.taken);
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

// The frame the window manager puts round a panel: its left edge and its title bar above the client
// area. The edges right of and below the client area hold nothing the user works; a neighbour may
// lie on them.
struct PanelFrame {
    int nLeft = 0, nTop = 0;
};

// The frame as far as it is known now. A panel just shown gets its frame only when the window
// manager has taken it, so the frames of the panels already framed count, and the main window's
// title bar, above its menu bar.
PanelFrame FrameEstimate(const CRH5LADDERView& view) {
    PanelFrame frame;
    if (const CMainFrame* pMain = MainFrameOf(view.m_pCanvas))
        if (const wxMenuBar* pMenus = pMain->GetMenuBar(); pMenus && pMenus->IsShownOnScreen())
            frame.nTop = std::max(0, pMenus->GetScreenPosition().y - pMain->GetPosition().y);
    for (const wxWindow* pPanel : std::initializer_list<const wxWindow*>{
             view.m_pIOPanel, view.m_pInputPanel, view.m_pTwoValueDlg, view.m_pAnalogPanel,
             view.m_pAnalogExtPanel, view.m_pAnalogValuePanel}) {
        if (!PanelShown(pPanel))
            continue;
        const wxPoint client = pPanel->ClientToScreen(wxPoint(0, 0)) - pPanel->GetPosition();
        frame.nLeft = std::max(frame.nLeft, client.x);
        frame.nTop = std::max(frame.nTop, client.y);
    }
    return frame;
}

// Every control of a window that holds no other, relative to the client area of panel.
void AddControls(const wxWindow& panel, const wxWindow& window, const wxPoint& clientOrigin,
                 std::vector<PlaceRect>& controls) {
    for (const wxWindow* pChild : window.GetChildren()) {
        if (!pChild->IsShown() || pChild->IsTopLevel())
            continue;
        if (pChild->GetChildren().empty())
            controls.push_back(
                ToPlaceRect(pChild->GetScreenRect().Intersect(wxRect(clientOrigin, panel.GetClientSize()))));
        else
            AddControls(panel, *pChild, clientOrigin, controls);
    }
}

// A shown panel as it stands, framed: its rectangle from the frame's corner to the far edges of its
// client area, and its title bar and controls relative to that corner.
PanelToPlace MeasurePanel(const wxTopLevelWindow& panel, const PanelFrame& frame) {
    const wxSize client = panel.GetClientSize();
    PanelToPlace measured;
    measured.want = {panel.GetPosition().x, panel.GetPosition().y, frame.nLeft + client.x,
                     frame.nTop + client.y};
    if (frame.nTop > 0)
        measured.worked.push_back({0, 0, measured.want.w, frame.nTop});
    const wxPoint origin = panel.ClientToScreen(wxPoint(0, 0));
    std::vector<PlaceRect> controls;
    AddControls(panel, panel, origin, controls);
    for (const PlaceRect& c : controls)
        if (c.w > 0 && c.h > 0)
            measured.worked.push_back({c.x - origin.x + frame.nLeft, c.y - origin.y + frame.nTop, c.w, c.h});
    return measured;
}

// The view's panels with the slots of their remembered places, in the order a start opens them.
std::vector<std::pair<int, wxTopLevelWindow*>> PanelsBySlot(const CRH5LADDERView& view) {
    return {{PANEL_SLOT_IO, view.m_pIOPanel},
            {PANEL_SLOT_TWO_VALUE, view.m_pTwoValueDlg},
            {PANEL_SLOT_ANALOG_IN, view.m_pAnalogPanel},
            {PANEL_SLOT_ANALOG_IN_EXT, view.m_pAnalogExtPanel},
            {PANEL_SLOT_AT_VALUE, view.m_pAnalogValuePanel},
            {PANEL_SLOT_INPUT_SWITCH, view.m_pInputPanel}};
}

}  // namespace

CPanelsOpenedTogether::CPanelsOpenedTogether(CRH5LADDERView& view) : m_view(view) {
    for (int i = 0; i < 7; ++i)
        m_bRemembered[i] = view.m_panelPlace[i].m_bValid;
}

CPanelsOpenedTogether::~CPanelsOpenedTogether() {
    const PanelFrame frame = FrameEstimate(m_view);
    std::vector<PanelToPlace> panels;
    std::vector<wxTopLevelWindow*> windows;
    for (const auto& [nSlot, pPanel] : PanelsBySlot(m_view)) {
        if (!PanelShown(pPanel))
            continue;
        PanelToPlace panel = MeasurePanel(*pPanel, frame);
        if (m_bRemembered[nSlot]) {
            panel.want.x = m_view.m_panelPlace[nSlot].m_rect.x;
            panel.want.y = m_view.m_panelPlace[nSlot].m_rect.y;
            panel.bUserPlace = true;
        }
        panels.push_back(std::move(panel));
        windows.push_back(pPanel);
    }
    if (panels.empty())
        return;
    PlaceObstacles obstacles{BarsOf(m_view), {}};
    AddRelayPicture(m_view, obstacles.taken);
    const wxWindow* pOn = m_view.m_pCanvas ? static_cast<const wxWindow*>(m_view.m_pCanvas) : windows.front();
    const std::vector<PlaceRect> placed = PlacePanels(panels, ToPlaceRect(DisplayAreaOf(pOn)), obstacles);
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i]->GetPosition() != wxPoint(placed[i].x, placed[i].y))
            windows[i]->Move(placed[i].x, placed[i].y);
}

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
