// Application core: the view's own state around its program: construction, the window resources
// it makes once it has a window, File New's reset and destruction. The program's defaults are the
// model's; the view's groups keep theirs beside their members.
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_view.h"
#include "core/two_value_dlg.h"
#include "editor/find_dlg.h"
#include "editor/find_operand_dlg.h"
#include "editor/find_result_dlg.h"
#include "link/my_thread.h"
#include "link/serial_port.h"
#include "model/undo_ring.h"
#include "panel/lcd_builtin_glyphs.h"
#include "platform/mono_clock.h"
#include "platform/ui/res_library.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"
#include "sim/sim_input_states.h"
#include "sim/ui/analog_sim_dlg.h"
#include "sim/ui/analog_sim_ext_dlg.h"
#include "sim/ui/analog_value_dlg.h"
#include "sim/ui/input_switch_panel_dlg.h"
#include "sim/ui/io_panel_dlg.h"
#include "tables/elem_table_dlg.h"

CAutoResetEvent g_evtStateLock;
CRH5LADDERView* g_pActiveView = nullptr;
CRH5LADDERView* g_pPollView = nullptr;
CRH5LADDERView* g_pLinkView = nullptr;

namespace {
// The views alive, oldest first. A view that goes (a File Open that failed, or the old program after
// a successful one) hands the globals back to the newest view still alive, so they never dangle.
std::vector<CRH5LADDERView*> g_liveViews;
}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CRH5LADDERView, wxView);

namespace {

// Closes a panel's window when it has one, then releases the object.
template <typename T>
void DestroyPanel(T*& pPanel) {
    if (!pPanel)
        return;
    if (pPanel->GetHandle())
        pPanel->Destroy();  // the window system deletes it once its events are done
    else
        delete pPanel;
    pPanel = nullptr;
}

}  // namespace

// The program's part comes from ProgramData; the window resources (progress window, bitmaps, back
// buffers, screen metrics) wait for the view's window, so a view can be made before there is one.
CRH5LADDERView::CRH5LADDERView() {
    g_liveViews.push_back(this);
    g_pActiveView = this;
    g_pPollView = this;
    BecomeLinkView();
    WriteLiveDefaults();
    BindToggleCommands();
    BindEditCommands();
    BindSimCommands();
    BindLinkCommands();
    BindTableCommands();
    BindSettingsCommands();
    AllocatePanels();
    LoadBuiltinGlyphs();
    ResetViewBlocks();
    ResetUndoRing(m_undo);
    g_evtStateLock.Set();  // the display lock starts free
}

CRH5LADDERView::~CRH5LADDERView() {
    m_timers.KillAll();  // no tick may reach a view that is going
    // The link is the view's: it ends with it.
    if (g_pLinkView == this && m_bOnline)
        g_serialPort.CloseLocked();
    // No poll cycle may touch the store once members start to go.
    if (m_pPollThread) {
        m_pPollThread->Join();
        delete m_pPollThread;
        m_pPollThread = nullptr;
    }
    ReleasePanels();
    DestroyPanel(m_pAnalogValuePanel);  // File New keeps this panel, so only the destructor releases it
    if (m_pProgress)
        m_pProgress->Destroy();
    m_pProgress = nullptr;
    for (wxButton*& pButton : m_pListButtons)
        pButton = nullptr;  // children of the canvas, which owns them
    ReleaseOffscreen();
    std::erase(g_liveViews, this);
    CRH5LADDERView* pNewest = g_liveViews.empty() ? nullptr : g_liveViews.back();
    if (g_pActiveView == this)
        g_pActiveView = pNewest;
    if (g_pPollView == this)
        g_pPollView = pNewest;
    if (g_pLinkView == this) {
        if (pNewest) {
            pNewest->BecomeLinkView();
        } else {
            g_pLinkView = nullptr;
            SetLinkHost(nullptr);
            SetLinkUser(nullptr);
        }
    }
}

void CRH5LADDERView::BecomeLinkView() {
    g_pLinkView = this;
    SetLinkHost(&m_linkHost);
    SetLinkUser(&m_linkHost);
}

void CRH5LADDERView::WriteLiveDefaults() {
    for (int k = 0; k < PanelLayout::KNOB_COUNT; ++k)
        for (int d = 0; d < 4; ++d)
            m_panelLayout.m_knobDigits[4 * k + d] = CharToGlyph("0.00"[d]);
}

void CRH5LADDERView::AllocatePanels() {
    m_pAnalogExtPanel = new CAnalogSimExtDlg;
    m_pIOPanel = new CIOPanelDlg;
    m_pElemTable = new CElemTableDlg;
    m_pInputPanel = new CInputSwitchPanelDlg;
    m_pTwoValueDlg = new CTwoValueDlg;
    m_pSimInputs = new CSimInputStates;
    m_pAnalogPanel = new CAnalogSimDlg;
    m_pReplaceDlg = new CFindOperandDlg;
    m_pFindDlg = new CFindDlg;
    if (!m_pAnalogValuePanel)
        m_pAnalogValuePanel = new CAnalogValueDlg;  // File New keeps this one
    m_pCompareResult = new CFindResultDlg(this);
}

void CRH5LADDERView::CreateWindowResources() {
    if (m_pProgress)
        m_pProgress->Destroy();
    AllocateProgress();
    LoadPanelBitmaps();
    ReleaseOffscreen();
    AllocateOffscreen();
    m_bLargeFonts = wxScreenDC().GetPPI().y > 96;
    ResetPanelSize();
}

void CRH5LADDERView::ReleasePanels() {
    DestroyPanel(m_pIOPanel);
    DestroyPanel(m_pElemTable);
    DestroyPanel(m_pInputPanel);
    delete m_pSimInputs;
    m_pSimInputs = nullptr;
    DestroyPanel(m_pAnalogExtPanel);
    DestroyPanel(m_pTwoValueDlg);
    DestroyPanel(m_pAnalogPanel);
    DestroyPanel(m_pFindDlg);
    DestroyPanel(m_pReplaceDlg);
    DestroyPanel(m_pCompareResult);
}

void CRH5LADDERView::AllocateProgress() {
    m_pProgress = new CProgressBarDlg;
    if (!m_pProgress->Create(nullptr)) {
        delete m_pProgress;
        m_pProgress = nullptr;
    }
}

void CRH5LADDERView::AllocateOffscreen() {
    m_pPanelDC = new wxMemoryDC;
    m_pBmpBack1 = new wxBitmap;
    m_pBackDC = new wxMemoryDC;
    m_pBmpBack2 = new wxBitmap;
}

void CRH5LADDERView::ReleaseOffscreen() {
    delete m_pPanelDC;
    delete m_pBmpBack2;
    delete m_pBmpBack1;
    delete m_pBackDC;
    m_pPanelDC = m_pBackDC = nullptr;
    m_pBmpBack1 = m_pBmpBack2 = nullptr;
}

void CRH5LADDERView::LoadPanelBitmaps() {
    for (int i = 0; i < VIEW_PANEL_BITMAPS; ++i)
        m_bmpPanel[i] = LoadResBitmap(unsigned(res::IDB_PANEL_PARTS[i]));
}

void CRH5LADDERView::BuildCharChoice() {
    int i = 0;
    for (; i <= 196; ++i)
        m_charChoice[i] = uint8_t(0x20 + i);
    for (uint8_t c = 0xE8; c <= 0xEE; ++c)
        m_charChoice[i++] = c;
    m_charChoice[i++] = 0x10;
    m_charChoice[i++] = 0x11;
    for (uint8_t c = 0xF8; c <= 0xFC; ++c)
        m_charChoice[i++] = c;
    for (uint8_t c : {0xF4, 0xF5, 0xFD, 0xF6})
        m_charChoice[i++] = c;
}

// The view's bytes beside the program: the LCD's character tables, the screen fields and the clipboard.
void CRH5LADDERView::ResetViewBlocks() {
    BuildCharsetTable();
    BuildCharChoice();
    std::memset(m_screenFields, 0, sizeof m_screenFields);
    m_clip = ClipboardImage{};
    std::memset(m_clip.m_lines, ' ', sizeof m_clip.m_lines);
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine)
        for (int k = 0; k < 3; ++k)
            m_clip.m_lines[LadderLinkIndex(nLine, k)] = LINK_NONE;
}

void CRH5LADDERView::ResetPanelSize() {
    const wxSize screen = wxGetDisplaySize();
    if (screen.x == 1024) {
        m_cxPanel = 1020;
        m_cyPanel = 612;
    } else if (screen.x == 800) {
        m_cxPanel = 795;
        m_cyPanel = 445;
    } else {
        m_cxPanel = screen.x;
        m_cyPanel = screen.y;
    }
}

void CRH5LADDERView::ResetProgramData() {
    // What File New keeps of the view: the device's identity and the panels' objects that outlive
    // a program. The program keeps its series and the LCD's extended language itself.
    const std::string strDeviceBrand = m_strDeviceBrand;
    const int bRestartAfterWrite = m_bRestartAfterWrite;
    const int bReopenAtPanel = m_bReopenPanel[0];

    static_cast<ViewLinkBasics&>(*this) = ViewLinkBasics();
    static_cast<ViewRunFlags&>(*this) = ViewRunFlags();
    static_cast<ViewPanelPlacement&>(*this) = ViewPanelPlacement();
    static_cast<ViewLinkFlags&>(*this) = ViewLinkFlags();
    static_cast<ViewModeFlags&>(*this) = ViewModeFlags();
    static_cast<ViewInfoMarks&>(*this) = ViewInfoMarks();
    static_cast<ViewPrintState&>(*this) = ViewPrintState();
    static_cast<LcdState&>(*this) = LcdState();
    static_cast<EditCursor&>(*this) = EditCursor();
    static_cast<ViewEditorMarks&>(*this) = ViewEditorMarks();
    static_cast<ViewTail&>(*this) = ViewTail();

    m_strDeviceBrand = strDeviceBrand;
    m_bRestartAfterWrite = bRestartAfterWrite;
    m_bReopenPanel[0] = bReopenAtPanel;

    g_pPollView = this;
    ResetProgram();
    m_nPrintToLine = g_nLineLimit;
    WriteLiveDefaults();
    ReleasePanels();
    AllocatePanels();
    if (m_pCanvas)
        CreateWindowResources();
    // The tenth glyph of the last row keeps what the constructor read.
    LoadBuiltinGlyphs(LCD_BUILTIN_GLYPHS - 1);
    ResetViewBlocks();
    ResetUndoRing(m_undo);
    OnInitialUpdate();
}
