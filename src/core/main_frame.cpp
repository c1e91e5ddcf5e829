// Application core: the main window, parent of the one program's child frame.
// Its bars dock like a native application's: the main bar on top, three tool bars in one row below,
// in two rows in a window too narrow for one.
#include "core/main_frame.h"

#include <wx/app.h>
#include <wx/aui/dockart.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stockitem.h>
#include <wx/xrc/xmlres.h>

#include "core/help_topics.h"
#include "core/help_viewer.h"
#include "core/message_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "core/tool_bar_ex.h"
#include "link/firmware_version.h"
#include "platform/kind_of.h"
#include "platform/ui/pending_layout.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

wxDEFINE_EVENT(WM_DEVICE_STOPPED, wxThreadEvent);

namespace {

// The indicator of each pane: its initial text, its label and, by its length, its width.
constexpr unsigned STATUS_INDICATORS[PANE_COUNT] = {res::IDS_NEW_PROGRAM, res::IDS_PANE_FIRMWARE,
                                                    res::IDS_PANE_MODE,   res::IDS_LINK_OFFLINE,
                                                    res::IDS_PANE_MODEL,  res::IDS_PANE_STATION};
constexpr int STATUS_CHAR_WIDTH = 10;

// The commands that nothing carries out yet, or only a program's view, may come only from these ranges:
// the editor's own, the framework's few without a stock id (Replace among them), and Find. The
// framework's stock commands (Exit, Print Setup, the recent files...) have their handlers, and the help
// window's ids are its own.
struct CommandRange {
    int nFirst;
    int nLast;
};
constexpr CommandRange FRAME_UNBUILT_COMMANDS[] = {
    {res::CommandId(32771), res::CommandId(32883)},
    {res::CommandId(57608), res::CommandId(57681)},
    {wxID_FIND, wxID_FIND},
};

struct BarPlace {
    unsigned nResourceId;
    bool bTop;
};
constexpr BarPlace FRAME_BARS[4] = {{128, true}, {130, false}, {154, false}, {156, false}};

struct Accelerator {
    int nFlags;
    int nKey;
    int nCommand;
};

constexpr Accelerator FRAME_ACCELERATORS[] = {
    {wxACCEL_CTRL, 'C', res::ID_COPY_LINES},
    {wxACCEL_CTRL, 'N', wxID_NEW},
    {wxACCEL_CTRL, 'O', wxID_OPEN},
    {wxACCEL_CTRL, 'P', wxID_PRINT},
    {wxACCEL_CTRL, 'R', res::ID_RUN},
    {wxACCEL_CTRL, 'S', wxID_SAVE},
    {wxACCEL_CTRL, 'V', res::ID_PASTE_LINES},
    {wxACCEL_ALT, WXK_BACK, wxID_UNDO},
    {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
    {wxACCEL_NORMAL, WXK_F1, res::ID_HELP_TOPIC},
    {wxACCEL_NORMAL, WXK_F6, res::ID_NEXT_PANE},
    {wxACCEL_SHIFT, WXK_F6, res::ID_PREV_PANE},
    {wxACCEL_CTRL, WXK_INSERT, wxID_COPY},
    {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
    {wxACCEL_CTRL, 'X', res::ID_CUT_LINES},
    {wxACCEL_CTRL, 'Z', wxID_UNDO},
};

// True for a bottom bar docked at the bottom, where the frame keeps it in a row.
bool IsBottomBar(const wxAuiPaneInfo& pane) {
    return pane.IsOk() && pane.IsDocked() && pane.dock_direction == wxAUI_DOCK_BOTTOM;
}

// The label of an indicator: up to and including its last ':' and the blanks after it, which part
// the label from the value; nothing when it has no ':'.
wxString PaneLabel(int nPane) {
    const wxString strIndicator = LoadResString(STATUS_INDICATORS[nPane]);
    const int nColon = strIndicator.Find(':', true);
    if (nColon == wxNOT_FOUND)
        return wxString();
    size_t nEnd = size_t(nColon) + 1;
    while (nEnd < strIndicator.length() && strIndicator[nEnd] == ' ')
        ++nEnd;
    return strIndicator.Left(nEnd);
}

}  // namespace

namespace {

// The class library gives the items of its stock commands (Open, Save, Print ...) help texts of its
// own; each item says what the command's tool button says instead.
void UseOwnHelpOfStockItems(wxMenu& menu) {
    for (wxMenuItem* pItem : menu.GetMenuItems()) {
        if (pItem->GetSubMenu()) {
            UseOwnHelpOfStockItems(*pItem->GetSubMenu());
            continue;
        }
        if (!wxIsStockID(pItem->GetId()) || pItem->GetHelp() != wxGetStockHelpString(pItem->GetId()))
            continue;
        const wxString strOwn = LoadResString(res::ResNumber(pItem->GetId()));
        pItem->SetHelp(strOwn);
    }
}

}  // namespace

int FrameAcceleratorCommand(int nFlags, int nKey) {
    for (const Accelerator& a : FRAME_ACCELERATORS)
        if (a.nFlags == nFlags && a.nKey == nKey)
            return a.nCommand;
    return wxID_NONE;
}

CMainFrame::CMainFrame(wxDocManager* pManager)
    : wxDocMDIParentFrame(pManager, nullptr, wxID_ANY, LoadResString(res::IDS_FRAME_TITLE), wxDefaultPosition,
                          FromDIP(wxSize(1024, 768), nullptr)) {
    wxIcon icon;
    icon.CopyFromBitmap(LoadResBitmap(res::IDR_MAINFRAME));
    if (icon.IsOk())
        SetIcon(icon);
    {
        wxLogNull noLog;  // an edition without a menu bar shows none
        if (wxMenuBar* pMenu =
                wxXmlResource::Get()->LoadMenuBar(wxString::Format("%u", res::IDR_MAINFRAME))) {
            for (size_t i = 0; i < pMenu->GetMenuCount(); ++i)
                UseOwnHelpOfStockItems(*pMenu->GetMenu(i));
            SetMenuBar(pMenu);
        }
    }

#if defined(__WXGTK__)
    // The class library holds the first show back until the window manager tells the size of its
    // frame, and then shows a window it had marked 2 by 1 pixels wide without asking for its size
    // again: GTK gives the menu bar less than it needs and logs a critical. The window opens
    // maximised, so the frame's size is not needed to place it.
    m_deferShow = false;
#endif
    m_dock.SetManagedWindow(this);
    CreateBars();
    CreateStatusPanes();
    m_dock.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("program").CenterPane().PaneBorder(false));
    m_dock.Update();
    SetAccelerators();

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(WM_DEVICE_STOPPED, &CMainFrame::OnDeviceStopped, this);
    Bind(wxEVT_MENU, &CMainFrame::OnHelpCommand, this, res::ID_HELP_TOPIC);
    for (const CommandRange& range : FRAME_UNBUILT_COMMANDS)
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnbuilt, this, range.nFirst, range.nLast);
}

CMainFrame::~CMainFrame() {
    m_dock.UnInit();
    wxGetApp().OnMainFrameGone(this);
}

void CMainFrame::CreateBars() {
    for (int i = 0; i < 4; ++i) {
        const BarPlace& place = FRAME_BARS[i];
        m_bars[i] = new CToolBarEx(this, place.nResourceId);
        wxAuiPaneInfo info;
        info.Name(wxString::Format("bar%u", place.nResourceId)).ToolbarPane().CloseButton(false);
        if (place.bTop) {
            // The main bar may dock on any side.
            info.Top().Gripper(true);
        } else {
            // The bottom bars stay at the bottom, side by side in one row, in this order.
            info.Bottom()
                .Row(0)
                .Position(i)
                .Gripper(false)
                .TopDockable(false)
                .LeftDockable(false)
                .RightDockable(false);
        }
        m_dock.AddPane(m_bars[i], info);
    }
}

void CMainFrame::CreateStatusPanes() {
    m_wndStatusBar = CreateStatusBar(PANE_COUNT);
    FitStatusPanes();
    // The dock manager keeps the frame's own size events, which a parent of child frames must not
    // pass on; the status bar, as wide as the frame, tells each new width.
    m_wndStatusBar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FitStatusPanes();
        WrapBottomBars();
        event.Skip();
    });
    for (int nPane = 0; nPane < PANE_COUNT; ++nPane)
        m_wndStatusBar->SetStatusText(LoadResString(STATUS_INDICATORS[nPane]), nPane);
    m_strFilePane = m_wndStatusBar->GetStatusText(PANE_FILE);
    // The model indicator's value only sizes its pane: without a program there is no model to name.
    SetStatusPane(PANE_MODEL, wxString());
    // The firmware indicator's too: no relay's firmware is known before a connect.
    SetStatusPane(PANE_FIRMWARE, FIRMWARE_NOT_KNOWN);
}

// The bottom bars stand in one row while each has at least half its width there, the toolkit's
// overflow menu holding the buttons of a bar cut short; a bar with less starts the next row, so no
// bar is pushed out of the window.
void CMainFrame::WrapBottomBars() {
    const int nBorder = m_dock.GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    const int nRoom = GetClientSize().x;
    int rows[4] = {};
    int starts[4] = {};
    int nRow = 0;
    int nUsed = 0;
    bool bMoved = false;
    for (int i = 1; i < 4; ++i) {
        const wxAuiPaneInfo& pane = m_dock.GetPane(m_bars[i]);
        if (!IsBottomBar(pane))
            continue;
        // The dock draws each bar's frame outside the bar.
        const int nWidth = m_bars[i]->GetBestSize().x + (pane.HasBorder() ? 2 * nBorder : 0);
        if (nUsed > 0 && nRoom - nUsed < nWidth / 2) {
            ++nRow;
            nUsed = 0;
        }
        rows[i] = nRow;
        starts[i] = nUsed;
        nUsed += nWidth;
        bMoved |= pane.dock_row != nRow;
    }
    if (!bMoved)
        return;
    for (int i = 1; i < 4; ++i) {
        wxAuiPaneInfo& pane = m_dock.GetPane(m_bars[i]);
        // A tool bar's position in its row is its distance from the row's start in pixels.
        if (IsBottomBar(pane))
            pane.Row(rows[i]).Position(starts[i]);
    }
    m_dock.Update();
}

// The file pane takes a sixth of the window, the others ten pixels a character of their indicators.
// A window narrower than that shrinks every pane alike, so the last one still shows beside the size
// grip, which takes a square at the bar's right end.
void CMainFrame::FitStatusPanes() {
    const wxSize bar = m_wndStatusBar->GetClientSize();
    int widths[PANE_COUNT];
    widths[PANE_FILE] = GetSize().x / 6;
    int nTotal = widths[PANE_FILE];
    for (int nPane = 1; nPane < PANE_COUNT; ++nPane) {
        widths[nPane] = STATUS_CHAR_WIDTH * int(LoadResString(STATUS_INDICATORS[nPane]).length());
        nTotal += widths[nPane];
    }
    const int nRoom = bar.x - bar.y;
    if (nRoom > 0 && nTotal > nRoom)
        for (int& nWidth : widths)
            nWidth = nWidth * nRoom / nTotal;
    m_wndStatusBar->SetStatusWidths(PANE_COUNT, widths);
}

void CMainFrame::SetAccelerators() {
    std::vector<wxAcceleratorEntry> entries;
    for (const Accelerator& a : FRAME_ACCELERATORS)
        entries.emplace_back(a.nFlags, a.nKey, a.nCommand);
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
}

void CMainFrame::SetStatusPane(int nPane, const wxString& strValue) {
    if (nPane < 0 || nPane >= PANE_COUNT || !m_wndStatusBar)
        return;
    wxString strText;
    if (nPane == PANE_LINK)
        strText = " " + strValue;
    else if (nPane == PANE_STATION)
        strText = PaneLabel(nPane) + strValue;
    else
        strText = " " + PaneLabel(nPane) + strValue;
    // The pane is painted at once, and with it whatever else waits to be drawn.
    LayOutPending(this);
    m_wndStatusBar->SetStatusText(strText, nPane);
    if (nPane == PANE_FILE)
        m_strFilePane = strText;
    m_wndStatusBar->Update();
}

void CMainFrame::SetStatusText(const wxString& strText, int nPane) {
    wxDocMDIParentFrame::SetStatusText(strText, nPane);
    if (nPane == PANE_FILE && m_wndStatusBar)
        m_strFilePane = strText;
}

// The framework gives back whatever the pane held when the help began, which a help that began on
// one frame and ended on the other, or a hover that began while a menu's help showed, leaves empty.
// A button or item without help leaves the file shown.
void CMainFrame::DoGiveHelp(const wxString& strHelp, bool bShow) {
    if (!m_wndStatusBar)
        return;
    m_wndStatusBar->SetStatusText(bShow && !strHelp.empty() ? strHelp : m_strFilePane, PANE_FILE);
}

wxString CMainFrame::GetStatusPane(int nPane) const {
    if (nPane < 0 || nPane >= PANE_COUNT || !m_wndStatusBar)
        return wxString();
    return m_wndStatusBar->GetStatusText(nPane);
}

namespace {

// True when a menu or one of its sub-menus has an item with the key (wxACCEL_ flags and key code).
bool MenuHasKey(const wxMenu& menu, int nFlags, int nKey) {
    for (const wxMenuItem* pItem : menu.GetMenuItems()) {
        if (pItem->GetSubMenu() && MenuHasKey(*pItem->GetSubMenu(), nFlags, nKey))
            return true;
        const std::unique_ptr<wxAcceleratorEntry> pAccel(pItem->GetAccel());
        if (pAccel && pAccel->GetFlags() == nFlags && pAccel->GetKeyCode() == nKey)
            return true;
    }
    return false;
}

}  // namespace

bool CMainFrame::IsCommandKey(const wxKeyEvent& event) const {
    // The modifier bits of a key event are those of an accelerator entry.
    const int nFlags = event.GetModifiers() & (wxACCEL_ALT | wxACCEL_CTRL | wxACCEL_SHIFT);
    const int nKey = event.GetKeyCode();
    if (FrameAcceleratorCommand(nFlags, nKey) != wxID_NONE)
        return true;
    if (nFlags == 0 && nKey == WXK_F10)
        return true;
    const wxMenuBar* pMenus = GetMenuBar();
    if (!pMenus)
        return false;
    for (size_t i = 0; i < pMenus->GetMenuCount(); ++i) {
        if (MenuHasKey(*pMenus->GetMenu(i), nFlags, nKey))
            return true;
        const wxString strTitle = pMenus->GetMenuLabel(i);
        const int nMnemonic = strTitle.Find('&');
        if (nFlags == wxACCEL_ALT && nMnemonic != wxNOT_FOUND && size_t(nMnemonic) + 1 < strTitle.length() &&
            wxToupper(strTitle[size_t(nMnemonic) + 1]) == wxToupper(nKey))
            return true;
    }
    return false;
}

CRH5LADDERView* CMainFrame::GetActiveProgramView() const {
    wxDocManager* pManager = GetDocumentManager();
    return pManager ? AsKind<CRH5LADDERView>(pManager->GetCurrentView()) : nullptr;
}

void CMainFrame::ShowProgramTitle(const wxString& strProgram) {
    const wxString strEditor = LoadResString(res::IDS_FRAME_TITLE);
    SetTitle(strProgram.empty() ? strEditor : strProgram + " - " + strEditor);
}

void CMainFrame::ShowProgramTitleOf(const CRH5LADDERView& view) {
    if (&view == g_pActiveView && view.GetFrame())
        ShowProgramTitle(view.GetFrame()->GetLabel());
}

void CMainFrame::OpenHelp(const wxString& strTopic) {
    const wxString strBook = wxFileName(g_strAppDir, LoadResString(res::IDS_APP_NAME) + ".htb").GetFullPath();
    if (!m_pHelp) {
        auto pHelp = std::make_unique<CHelpViewer>(this);
        if (!wxFileName::FileExists(strBook) || !pHelp->AddBook(wxFileName(strBook))) {
            CMessageDlg dlg;
            dlg.m_strText = LoadResString(res::IDS_FILE_MISSING);
            dlg.DoModal();
            return;
        }
        m_pHelp = std::move(pHelp);
    }
    if (strTopic.empty() || !m_pHelp->Display(strTopic))
        m_pHelp->DisplayContents();
}

void CMainFrame::OnHelpTopic() {
    const CRH5LADDERView* pView = GetActiveChild() ? GetActiveProgramView() : nullptr;
    OpenHelp(pView ? wxString(HelpTopicForView(*pView)) : wxString());
}

void CMainFrame::OnHelpCommand(wxCommandEvent&) {
    OnHelpTopic();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    // Closing would take the view from under a running print, so it waits for the print to end; a
    // modified program is never dropped without the question.
    if (m_bPrinting && event.CanVeto()) {
        event.Veto();
        return;
    }
    CRH5LADDERView* pView = GetActiveChild() ? GetActiveProgramView() : nullptr;
    CRH5LADDERDoc* pDoc = pView ? pView->GetProgramDoc() : nullptr;
    if (pDoc && pDoc->IsModified()) {
        wxMessageDialog ask(this, LoadResString(res::IDS_SAVE_CHANGES), LoadResString(res::IDS_FILE_CAPTION),
                            wxYES_NO | wxCANCEL | wxICON_QUESTION);
        const int nAnswer = ask.ShowModal();
        if (nAnswer == wxID_CANCEL || (nAnswer == wxID_YES && !pView->CheckProgram())) {
            event.Veto();
            return;
        }
        if (nAnswer == wxID_YES) {
            pDoc->OnSaveProgram();
            if (pDoc->IsModified()) {
                event.Veto();
                return;
            }
        } else {
            pDoc->Modify(false);
        }
    }
    event.Skip();  // the framework closes document, view and frames
}

void CMainFrame::OnDeviceStopped(wxThreadEvent&) {
    CRH5LADDERView* pView = GetActiveProgramView();
    if (!pView || !pView->m_bMonitoring)
        return;
    // Inside an exchange's message window the port is still held, and the worker that ending
    // monitoring joins may be waiting for it: the view's next tick tells the stop again.
    if (CCommProtocol::ExchangesOnThisThread() > 0 || pView->TicksHeld()) {
        pView->m_bDeviceStoppedPending = 1;
        return;
    }
    pView->OnMonitor();
    SetStatusPane(PANE_LINK, LoadResString(pView->m_bOnline ? res::IDS_LINK_ONLINE : res::IDS_LINK_OFFLINE));
    m_dock.Update();
    pView->LayoutPanel(0, 0, 0);
    if (wxWindow* pFrame = pView->GetFrame())
        pFrame->Refresh();
}

void CMainFrame::OnUpdateUnbuilt(wxUpdateUIEvent& event) {
    // Other frames (the help window) send their requests up to their parent, the main frame; their
    // commands are theirs to answer.
    if (!ComesFromThisFrame(event)) {
        event.Skip();
        return;
    }
    // Commands reach here only when no view, document or panel took them: they are not available.
    event.Enable(event.GetId() == res::ID_HELP_TOPIC);
}

bool CMainFrame::ComesFromThisFrame(const wxUpdateUIEvent& event) const {
    const wxWindow* pWindow = AsKind<wxWindow>(event.GetEventObject());
    if (const wxMenu* pMenu = AsKind<wxMenu>(event.GetEventObject()))
        pWindow = pMenu->GetWindow();
    return !pWindow || wxGetTopLevelParent(const_cast<wxWindow*>(pWindow)) == this;
}
