// Ladder editor: the view commands that show or hide parts of the window: the operand-usage strip,
// the block information boxes, the free-cell count and the main frame's three bottom tool bars.
#include <wx/event.h>

#include <algorithm>

#include "core/main_frame.h"
#include "core/rh5ladder_view.h"
#include "core/tool_bar_ex.h"
#include "res/command_ids.h"

namespace {

// A toggle's flag in the view; null for the bottom tool bars, whose flag is the main frame's.
struct ViewToggle {
    int nCommand;
    int CRH5LADDERView::*pFlag;
};

constexpr ViewToggle VIEW_TOGGLES[] = {
    {res::ID_SHOW_USAGE_STRIP, &CRH5LADDERView::m_bShowUsageStrip},
    {res::ID_SHOW_EXTRA, &CRH5LADDERView::m_bShowExtra},
    {res::ID_SHOW_CELL_COUNT, &CRH5LADDERView::m_bShowCellCount},
    {res::ID_TOGGLE_CONTROL_BARS, nullptr},
};

const ViewToggle* FindToggle(int nCommand) {
    const auto* pEnd = std::end(VIEW_TOGGLES);
    const auto* p =
        std::find_if(std::begin(VIEW_TOGGLES), pEnd, [&](auto& e) { return e.nCommand == nCommand; });
    return p == pEnd ? nullptr : p;
}

}  // namespace

// The view's toggle commands. The document manager hands the active view every command and update
// request first, and the main frame disables whatever no view answers.
void CRH5LADDERView::BindToggleCommands() {
    Bind(wxEVT_MENU, &CRH5LADDERView::OnViewToggle, this, res::ID_SHOW_USAGE_STRIP, res::ID_SHOW_CELL_COUNT);
    Bind(wxEVT_MENU, &CRH5LADDERView::OnViewToggle, this, res::ID_TOGGLE_CONTROL_BARS);
    Bind(wxEVT_UPDATE_UI, &CRH5LADDERView::OnUpdateViewToggle, this, res::ID_SHOW_USAGE_STRIP,
         res::ID_SHOW_CELL_COUNT);
    Bind(wxEVT_UPDATE_UI, &CRH5LADDERView::OnUpdateViewToggle, this, res::ID_TOGGLE_CONTROL_BARS);
}

void CRH5LADDERView::OnViewToggle(wxCommandEvent& event) {
    const ViewToggle* pToggle = FindToggle(event.GetId());
    if (!pToggle) {
        event.Skip();
        return;
    }
    if (!pToggle->pFlag) {
        OnToggleControlBars();
        return;
    }
    int& nFlag = this->*pToggle->pFlag;
    nFlag = nFlag ? 0 : 1;
    PlaceListButtons();  // the strip's buttons come and go with it
    if (m_pCanvas)
        m_pCanvas->Refresh();
}

void CRH5LADDERView::OnUpdateViewToggle(wxUpdateUIEvent& event) {
    const ViewToggle* pToggle = FindToggle(event.GetId());
    if (!pToggle) {
        event.Skip();
        return;
    }
    if (pToggle->pFlag) {
        event.Enable(true);
        event.Check(this->*pToggle->pFlag == 1);
        return;
    }
    const CMainFrame* pMain = FindMainFrame();
    event.Enable(pMain != nullptr);
    event.Check(pMain && pMain->m_bBarsShown);
}

void CRH5LADDERView::OnToggleControlBars() {
    CMainFrame* pMain = FindMainFrame();
    if (!pMain)
        return;
    const bool bShow = !pMain->m_bBarsShown;
    ShowBottomBars(bShow);
    if (bShow)
        for (int i = 1; i <= 3; ++i)
            if (CToolBarEx* pBar = pMain->GetBar(i))
                pBar->Enable(true);
    pMain->GetDockManager().Update();
    LayoutPanel(0, 0, 0);
    if (m_pCanvas)
        m_pCanvas->Refresh();
}
