// Application core: the view's framework side: its window and first update, the paint dispatch by
// display mode, row-wise scrolling and the wheel, the key filter, the two display modes and print set-up.
#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/dc.h>

#include <algorithm>

#include "core/main_frame.h"
#include "core/message_dlg.h"
#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "core/tool_bar_ex.h"
#include "core/two_value_dlg.h"
#include "editor/print_layout.h"
#include "link/view_timer_ids.h"
#include "panel/lcd_menu_state.h"
#include "panel/panel_extent.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "sim/ui/analog_sim_dlg.h"
#include "sim/ui/io_panel_dlg.h"

namespace {

// The hidden list buttons, which the operand strip's layout moves and shows. Entry 3 comes first, as it
// alone carries its own caption and font.
struct ListButton {
    int nEntry;
    int nCommand;
    unsigned nCaption;
    int x, y, cx, cy;
    bool bFixedFont;
};

constexpr ListButton VIEW_LIST_BUTTON_TABLE[VIEW_LIST_BUTTONS] = {
    {3, res::ID_SHOW_LIST_N, res::IDS_LIST_N_CAPTION, 0, 100, 300, 300, true},
    {0, res::ID_SHOW_LIST_M, res::IDS_LIST_BUTTON_MORE, 100, 100, 25, 25, false},
    {1, res::ID_SHOW_LIST_N_SPARE, res::IDS_LIST_BUTTON_MORE, 100, 100, 25, 25, false},
    {2, res::ID_SHOW_LIST_T, res::IDS_LIST_BUTTON_MORE, 100, 100, 25, 25, false},
    {4, res::ID_SHOW_LIST_C, res::IDS_LIST_BUTTON_MORE, 100, 100, 25, 25, false},
    {5, res::ID_SHOW_LIST_R, res::IDS_LIST_BUTTON_MORE, 100, 100, 25, 25, false},
    {6, res::ID_SHOW_LIST_G, res::IDS_LIST_BUTTON_MORE, 100, 100, 25, 25, false},
    {7, res::ID_SHOW_LIST_H, res::IDS_LIST_BUTTON_MORE, 100, 100, 25, 25, false},
};

// The display-mode commands: each is checked while its mode is shown and always available; a program
// that fails the check is refused by the command itself, with its message.
struct ModeCommand {
    int nCommand;
    void (CRH5LADDERView::*pHandler)();
    int nMode;
};

constexpr ModeCommand VIEW_MODE_COMMANDS[] = {
    {res::ID_PANEL_MODE, &CRH5LADDERView::OnPanelMode, 1},
    {res::ID_LADDER_MODE, &CRH5LADDERView::OnLadderMode, 0},
};

// The scrolled width leaves a margin for the vertical bar; the mode switch leaves a wider one.
constexpr int VIEW_INITIAL_MARGIN = 10;
constexpr int VIEW_SWITCH_MARGIN = 20;
// The panel does not scroll while the window holds all it paints; when the window is smaller the
// bars step by this.
constexpr int VIEW_PANEL_SCROLL_STEP = 10;
constexpr int PANEL_WHEEL_STEPS = 4;  // scroll steps per turn of the wheel

// A floating panel's window exists once it was first shown.
bool HasWindow(const wxWindow* pWindow) {
    return pWindow && pWindow->GetHandle();
}

}  // namespace

bool CRH5LADDERView::OnCreate(wxDocument* pDoc, long nFlags) {
    if (!wxView::OnCreate(pDoc, nFlags))
        return false;
    wxWindow* pFrame = GetFrame();
    if (!pFrame)
        pFrame = wxGetApp().CreateChildFrame(pDoc, this);
    if (!pFrame)
        return false;
    m_pCanvas = new CLadderCanvas(this, pFrame);
    CreateWindowResources();
    BindCoreCommands();
    pFrame->Show();
    OnInitialUpdate();
    return true;
}

void CRH5LADDERView::BindCoreCommands() {
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnSelectModel(); }, res::ID_SELECT_MODEL);
    Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, res::ID_SELECT_MODEL);
    BindPrintCommands();
    for (const ModeCommand& cmd : VIEW_MODE_COMMANDS) {
        Bind(
            wxEVT_MENU, [this, cmd](wxCommandEvent&) { (this->*cmd.pHandler)(); }, cmd.nCommand);
        // The main frame disables what no one answers, so the answer enables as well as checks.
        Bind(
            wxEVT_UPDATE_UI,
            [this, cmd](wxUpdateUIEvent& event) {
                event.Enable(true);
                event.Check(m_nDisplayMode == cmd.nMode);
            },
            cmd.nCommand);
    }
}

void CRH5LADDERView::OnInitialUpdate() {
    LayoutLadder();
    if (m_pCanvas)
        m_pCanvas->Refresh();
}

void CRH5LADDERView::LayoutLadder() {
    CreateListButtons();
    FitClientRect();
    PlaceListButtons();
    if (m_nDisplayMode == 0)
        SetLadderScrollSizes(VIEW_INITIAL_MARGIN);
}

void CRH5LADDERView::CreateListButtons() {
    if (!m_pCanvas)
        return;
    for (const ListButton& entry : VIEW_LIST_BUTTON_TABLE) {
        wxButton*& pButton = m_pListButtons[entry.nEntry];
        if (pButton)
            continue;
        pButton = new wxButton;
        pButton->Hide();  // made hidden, so it never flashes up
        pButton->Create(m_pCanvas, entry.nCommand, LoadResString(entry.nCaption), wxPoint(entry.x, entry.y),
                        wxSize(entry.cx, entry.cy), wxBU_EXACTFIT);
        // The first rectangle is no least size: the strip's layout sizes the button to its label.
        pButton->SetMinSize(wxDefaultSize);
        if (entry.bFixedFont)
            pButton->SetFont(CreateMessageFont());
        // Each tells what it opens; its command's tip carries the command's resource number.
        pButton->SetToolTip(LoadResString(res::ResNumber(entry.nCommand)));
    }
}

void CRH5LADDERView::FitClientRect() {
    if (!m_pCanvas)
        return;
    const wxSize size = m_pCanvas->GetClientSize();
    if (size.x > 0 && size.y > 0)
        m_rcClient = wxRect(wxPoint(0, 0), size);
}

// One scroll unit is one display row, so every scroll position, thumb drag and wheel step lands on
// a row boundary. The page step of the scroll bar is the window's height; the view's own page
// requests step LADDER_PAGE_ROWS rows.
void CRH5LADDERView::SetLadderScrollSizes(int nMargin) {
    if (!m_pCanvas)
        return;
    // Setting the rate scrolls the window by nothing, which repaints all of it; after an edit the rate
    // is the one it was.
    int nRateX = 0, nRateY = 0;
    m_pCanvas->GetScrollPixelsPerUnit(&nRateX, &nRateY);
    if (nRateX != LADDER_COL_WIDTH || nRateY != LADDER_ROW_HEIGHT)
        m_pCanvas->SetScrollRate(LADDER_COL_WIDTH, LADDER_ROW_HEIGHT);
    m_pCanvas->SetVirtualSize(LadderScrollWidth(m_rcClient.width, nMargin), LadderPageHeight(m_nRows));
}

// The panel area follows the screen, not the window: a window too small for what the panel paints
// scrolls as far as the relay's picture and its modules reach, and one large enough does not scroll.
void CRH5LADDERView::SetPanelScrollSizes() {
    if (!m_pCanvas)
        return;
    m_pCanvas->SetScrollRate(VIEW_PANEL_SCROLL_STEP, VIEW_PANEL_SCROLL_STEP);
    const PanelPoint reach =
        PanelContentReach(m_panelGeometry, ProgramModelCode(), m_cxPanel, wxGetDisplaySize().x,
                          m_bSimulating || m_bMonitoring, m_sysSet[SYSSET_IO_NUMBER]);
    const wxSize client = m_pCanvas->GetClientSize();
    m_pCanvas->SetVirtualSize(std::max({m_rcClient.width, client.x, reach.x}),
                              std::max({m_rcClient.height, client.y, reach.y}));
}

void CRH5LADDERView::OnPrepareDC(wxDC& dc) {
    if (m_pCanvas)
        m_pCanvas->DoPrepareDC(dc);
}

wxPoint CRH5LADDERView::ClientToLogical(wxPoint ptClient) const {
    return m_pCanvas ? m_pCanvas->CalcUnscrolledPosition(ptClient) : ptClient;
}

wxPoint CRH5LADDERView::LogicalToClient(wxPoint ptLogical) const {
    return m_pCanvas ? m_pCanvas->CalcScrolledPosition(ptLogical) : ptLogical;
}

wxPoint CRH5LADDERView::GetScrollPosition() const {
    return ClientToLogical(wxPoint(0, 0));
}

void CRH5LADDERView::OnChangeFilename() {
    wxView::OnChangeFilename();
    if (CMainFrame* pMain = FindMainFrame())
        pMain->ShowProgramTitleOf(*this);
}

void CRH5LADDERView::OnDraw(wxDC* pDC) {
    if (!pDC)
        return;
    if (m_nDisplayMode == 1)
        DrawPanel(*pDC);
    else
        DrawLadder(*pDC);
    // A transfer that ended without closing its progress window leaves it to the next paint.
    if (!m_bUploading && !m_bDownloading && m_pProgress && m_pProgress->IsShown())
        m_pProgress->Hide();
}

bool CRH5LADDERView::OnVScroll(ScrollCode code, int nTrackRow) {
    if (m_nDisplayMode != 0)
        return false;
    if (!m_pCanvas)
        return true;
    CLadderCanvas& canvas = *m_pCanvas;
    const int nMaxRow = canvas.GetScrollLines(wxVERTICAL) - canvas.GetScrollPageSize(wxVERTICAL);
    canvas.Scroll(-1, LadderScrollTarget(code, canvas.GetViewStart().y, nTrackRow, nMaxRow));
    canvas.Update();
    const int xc = LadderOriginX(m_rcClient.x, m_rcClient.width) - GetScrollPosition().x;
    for (const wxRect& rcBand : LadderScrollBands(xc, m_rcClient.GetBottom() + 1))
        canvas.RefreshRect(rcBand, true);
    return true;
}

bool CRH5LADDERView::OnMouseWheel(int nFlags, int nDelta, wxPoint pt) {
    // The panel scrolls only where the window is smaller than what it paints; then the wheel moves it.
    if (m_nDisplayMode != 0) {
        if (m_pCanvas && nDelta != 0 && !(nFlags & (VIEW_MK_SHIFT | VIEW_MK_CONTROL)))
            m_pCanvas->Scroll(-1, std::max(0, m_pCanvas->GetViewStart().y +
                                                  (nDelta > 0 ? -PANEL_WHEEL_STEPS : PANEL_WHEEL_STEPS)));
        return true;
    }
    // The program window is never split, so only the modifier keys keep the wheel from the ladder.
    if (nFlags & (VIEW_MK_SHIFT | VIEW_MK_CONTROL))
        return false;
    // One row per wheel event, however far the wheel turned.
    if (nDelta != 0)
        OnVScroll(nDelta > 0 ? ScrollCode::LineUp : ScrollCode::LineDown, 0);

    // The block information box follows the pointer: the row under it, after the scroll.
    std::fill(std::begin(m_hoverMark), std::end(m_hoverMark), 0);
    const wxPoint ptLogical = ClientToLogical(pt);
    const int x0 = LadderOriginX(m_rcClient.x, m_rcClient.width);
    const int nCol = LadderGridColumn(ptLogical.x, x0 - LADDER_TOP);
    const int nRow = LadderDisplayRow(ptLogical.y);
    if (nCol == LADDER_COIL_COL && nRow >= 0 && nRow < std::min(m_nRows, PROG_MAX_ROWS) &&
        m_rowFlags[nRow] != 1)
        m_hoverMark[nRow] = 1;
    InvalidateInfoColumn();
    return true;
}

bool CRH5LADDERView::PreTranslateMessage(const wxKeyEvent& event) const {
    return event.GetKeyCode() == WXK_F4 && event.ControlDown();
}

CMainFrame* CRH5LADDERView::FindMainFrame() const {
    for (wxWindow* pWindow = GetFrame(); pWindow; pWindow = pWindow->GetParent())
        if (auto* pMain = dynamic_cast<CMainFrame*>(pWindow))
            return pMain;
    return dynamic_cast<CMainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

// The three bottom tool bars, which the control-bar command toggles too.
void CRH5LADDERView::ShowBottomBars(bool bShow) {
    CMainFrame* pMain = FindMainFrame();
    if (!pMain)
        return;
    pMain->m_bBarsShown = bShow ? 1 : 0;
    for (int i = 1; i <= 3; ++i) {
        if (CToolBarEx* pBar = pMain->GetBar(i)) {
            wxAuiPaneInfo& pane = pMain->GetDockManager().GetPane(pBar);
            if (pane.IsOk())
                pane.Show(bShow);
        }
    }
}

void CRH5LADDERView::OnPanelMode() {
    if (m_nDisplayMode == 1 || !CheckProgram())
        return;
    m_rtcEdit[0] = 0;
    if (m_bMonitoring) {
        // The poll pauses for the switch and comes back through the start timer at the monitoring pace.
        KillViewTimer(TIMER_DEVICE_POLL);
        SetViewTimer(TIMER_MONITOR_START, ViewTimerPeriodMs(TIMER_MONITOR_START));
    }
    m_nDisplayMode = 1;
    m_panelHooks.TakeOpeningForm();
    if (m_bSimulating && HasWindow(m_pIOPanel))
        m_pIOPanel->Hide();
    if (HasWindow(m_pTwoValueDlg)) {
        m_pTwoValueDlg->m_nValue1 = m_twoValues[0];
        m_pTwoValueDlg->m_nValue2 = m_twoValues[1];
        m_pTwoValueDlg->TransferDataToWindow();
        m_pTwoValueDlg->Refresh();
        m_pTwoValueDlg->Show();
    } else if (m_bSimulating) {
        OnValuePanel();
    }
    if (HasWindow(m_pAnalogPanel))
        m_pAnalogPanel->Hide();
    for (wxButton* pButton : m_pListButtons)
        if (pButton)
            pButton->Hide();
    SetPanelScrollSizes();
    ShowBottomBars(false);
    if (CMainFrame* pMain = FindMainFrame())
        pMain->GetDockManager().Update();
    LayoutPanel(0, 0, 0);
    // The panel comes back on its home screen, drawn afresh: a menu left open would show stale cells.
    DrawLcdHomeScreen();
    StartLcdBlink();
    if (m_pCanvas)
        m_pCanvas->Refresh();
}

void CRH5LADDERView::OnLadderMode() {
    if (m_nDisplayMode == 0)
        return;
    m_bPasswordPrompt = 0;
    KillViewTimer(TIMER_LCD_BLINK);
    KillViewTimer(TIMER_DEVICE_POLL);
    if (ElementEditOpen(*this))
        OnPanelEsc();
    m_panelHooks.MarkModifiedIfChanged();
    // The ladder mode polls at the idle pace, whatever pace the panel left behind.
    SetViewTimer(TIMER_DEVICE_POLL, ViewTimerPeriodMs(TIMER_DEVICE_POLL));
    if (m_bSimulating && HasWindow(m_pAnalogPanel)) {
        m_pAnalogPanel->LoadFromView();
        m_pAnalogPanel->Show();
    }
    m_nLcdLevel = LCD_LEVEL_HOME;
    ClearTextScreenState();
    m_nHomePage = 0;
    auto showSimPanels = [this] {
        if (HasWindow(m_pIOPanel)) {
            m_pIOPanel->Show();
            m_pIOPanel->UpdateFromView(this);
        }
        if (HasWindow(m_pTwoValueDlg))
            m_pTwoValueDlg->Hide();
    };
    showSimPanels();
    // The ladder's mode is set before the bars come back: the resizes they cause must lay out the
    // ladder's scroll range, not the panel's.
    m_nDisplayMode = 0;
    ShowBottomBars(true);
    FitClientRect();
    SetLadderScrollSizes(VIEW_SWITCH_MARGIN);
    if (CMainFrame* pMain = FindMainFrame())
        pMain->GetDockManager().Update();
    PlaceListButtons();
    showSimPanels();
    if (m_pCanvas)
        m_pCanvas->Refresh();
}

bool CRH5LADDERView::OnPreparePrinting(wxPrintDialogData& info) {
    wxPrintData& data = info.GetPrintData();
    if (!data.IsOk())
        return true;  // no printer to prepare for: the print dialog works alone
    data.SetOrientation(wxPORTRAIT);
    data.SetPaperId(wxPAPER_A4);
    // Nothing here measures the printer, so no printer context is made for it.
    const int nPages = PreparePrintPages();
    info.SetMinPage(1);
    info.SetMaxPage(nPages);
    info.SetFromPage(1);
    info.SetToPage(nPages);
    // The preview shows one page at a time by itself.
    return true;
}

int CRH5LADDERView::PreparePrintPages() {
    const bool bComments = m_printOpt[2] != 0;
    const PrintRowFlags rowFlags(m_rowFlags);
    if (!m_printOpt[5])
        m_nPrintToLine =
            PrintRangeEnd(rowFlags, m_nRows, bComments, [this](int nRow) { return IsLineEmpty(nRow); });
    const PrintRange range =
        ClampPrintRange({m_nPrintFromLine, m_nPrintToLine}, PrintRowLimit(rowFlags, m_nRows, bComments));
    m_nPrintFromLine = range.nFrom;
    m_nPrintToLine = range.nTo;
    m_nPrintRowsPerPage = PrintRowsPerPage(m_printOpt[0] != 0);
    const int nPages =
        PrintPageCount(PrintLadderPages(range, m_nPrintRowsPerPage), m_printOpt[3] != 0, m_printOpt[4] != 0);
    BuildPrintLinkCarry(rowFlags, PrintLinks(m_links), m_nRows, bComments, m_printLinkCarry);
    std::fill(&m_screenGlyphs[0][0], &m_screenGlyphs[0][0] + 31 * 64, CharToGlyph(' '));
    DrawTextScreens();
    return nPages;
}

void CRH5LADDERView::OnBeginPrinting() {
    if (CMainFrame* pMain = FindMainFrame())
        pMain->m_bPrinting = 1;
}

void CRH5LADDERView::OnEndPrinting() {
    if (CMainFrame* pMain = FindMainFrame())
        pMain->m_bPrinting = 0;
}

// The window's input. In the front-panel mode the mouse belongs to the simulated device.
// The canvas's input goes to the ladder grid in the ladder mode and to the front panel otherwise.
void CRH5LADDERView::OnMouseMove(int nFlags, wxPoint pt) {
    if (m_nDisplayMode == 1)
        OnPanelMouseMove(nFlags, pt);
    else
        OnGridMouseMove(nFlags, pt);
}

void CRH5LADDERView::OnLButtonDown(int nFlags, wxPoint pt) {
    if (m_nDisplayMode == 1)
        OnPanelButtonDown(nFlags, pt);
    else
        OnGridButtonDown(nFlags, pt);
}

void CRH5LADDERView::OnLButtonUp(int nFlags, wxPoint pt) {
    if (m_nDisplayMode == 1)
        OnPanelButtonUp(nFlags, pt);
    else
        OnGridButtonUp(nFlags, pt);
}

void CRH5LADDERView::OnLButtonDblClk(int nFlags, wxPoint pt) {
    if (m_nDisplayMode == 0)
        OnGridDblClk(nFlags, pt);
}

void CRH5LADDERView::OnRButtonDown(int nFlags, wxPoint pt) {
    if (m_nDisplayMode == 1)
        OnPanelRButtonDown(nFlags, pt);
    else
        OnGridRButtonDown(nFlags, pt);
}

void CRH5LADDERView::OnRButtonUp(int nFlags, wxPoint pt) {
    if (m_nDisplayMode == 1)
        OnPanelRButtonUp(nFlags, pt);
    else
        OnGridRButtonUp(nFlags, pt);
}

void CRH5LADDERView::OnKeyDown(int nChar, int nRepCnt, int nFlags) {
    if (m_nDisplayMode == 1)
        OnPanelKeyDown(nChar, nRepCnt, nFlags);  // the numeric keypad's keys included
    else
        OnGridKeyDown(nChar, nRepCnt, nFlags);
}
