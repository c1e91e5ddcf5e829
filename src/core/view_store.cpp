// Application core: the view's program store, its construction, defaults, reset and destruction.
// A new program and File New both come from here, so every default is written in one place.
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/elem_note.h"
#include "core/progress_bar_dlg.h"
#include "core/rh5ladder_view.h"
#include "core/two_value_dlg.h"
#include "editor/find_dlg.h"
#include "editor/find_operand_dlg.h"
#include "editor/find_result_dlg.h"
#include "panel/display/lcd_builtin_glyphs.h"
#include "platform/mono_clock.h"
#include "platform/res_library.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"
#include "sim/analog_sim_dlg.h"
#include "sim/analog_sim_ext_dlg.h"
#include "sim/analog_value_dlg.h"
#include "sim/input_switch_panel_dlg.h"
#include "sim/io_panel_dlg.h"
#include "sim/sim_input_states.h"
#include "tables/elem_table_dlg.h"

CAutoResetEvent g_evtStateLock;
CRH5LADDERView* g_pActiveView = nullptr;
CRH5LADDERView* g_pPollView = nullptr;

namespace {
// The views alive, oldest first. A view that goes (a File Open that failed, or the old program after
// a successful one) hands the globals back to the newest view still alive, so they never dangle.
std::vector<CRH5LADDERView*> g_liveViews;
}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CRH5LADDERView, wxView);

namespace {

// Default parameter records: byte 0 is the block number byte 0x80 | n, then the listed bytes.
// Only the first nBytes bytes of a record are written; the rest keep what they held.
struct DefaultRecord {
    BlockTable table;
    int nLastBlock;
    int nBytes;
    uint8_t bytes[57];  // bytes 1.. of the record
};

constexpr uint8_t NO_IN_1 = 0x4C;  // 'L', 'o': the contact source "no input"
constexpr uint8_t NO_IN_2 = 0x6F;

constexpr DefaultRecord DEFAULT_RECORDS[] = {
    {BlockTable::T, 31, 10, {0x11, 0, 0, NO_IN_1, NO_IN_2, 0, 0, 0, 0}},
    {BlockTable::C, 31, 10, {0x10, 0, 0, NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2, 0, 0}},
    {BlockTable::G, 31, 10, {0x12, 0, 0, 0x01, 0x02, 0xF3, 0xF3, 0, 0}},
    {BlockTable::R, 31, 10, {0x10, 0x07, 0x07, 0, 0, 0, 0, 0, 0}},
    {BlockTable::H, 31, 10, {0x20, 0, 0, 0, 0, 0, 0, 0, 0}},
    {BlockTable::L, 31, 10, {0x11, 0x49, 0x01, 0x01, 0, 0, 0, 0, 0}},
    {BlockTable::A, 31, 10, {0x00, 0x10, 0, 0, 0, 0, 0, 0, 0}},
    {BlockTable::P, 2, 57, {0x11, 0,       0,       1,       0,       0,       0,       0,   0, 1, 0, 0,
                            0,    0,       0,       1,       0,       0,       0,       0,   0, 1, 0, 0,
                            0,    0,       0,       1,       0,       0,       0,       0,   0, 1, 0, 0,
                            0,    0,       0,       1,       0,       0,       0,       0,   0, 1, 0, 0,
                            0,    NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2, 0x01}},
    {BlockTable::AS, 31, 12, {}},
    {BlockTable::MD, 31, 14, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
    {BlockTable::MX, 15, 18, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2}},
    {BlockTable::AR, 15, 29, {0x10, 0,    0, 0,    0, 0, 0, 0, 0x10,    0,       0,       0,       0, 0,
                              0,    0x10, 0, 0x01, 0, 0, 0, 0, NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2, 0, 0}},
    {BlockTable::PI, 15, 22, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0x01, 0, 0, 0x01, 0, 0, 0x01, 0, 0}},
    {BlockTable::SHIFT, 1, 6, {0x01, 'Q', 0x01, NO_IN_1, NO_IN_2}},
    {BlockTable::DR, 240, 10, {}},
    {BlockTable::AQ, 4, 10, {}},
    {BlockTable::MU, 15, 10, {0x10, 0, 0, 0x01, 0x80, 0x01, 0, 0, 0x01}},
};

// Models whose analog comparators default to the inputs 5 and 6 instead of 1 and 2.
bool UsesHighAnalogInputs(uint8_t byModelCode) {
    return (byModelCode >= 8 && byModelCode <= 11) || (byModelCode >= 24 && byModelCode <= 27);
}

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

void BlankLines(uint8_t* pLines, uint8_t* pLinks) {
    std::memset(pLines, ' ', PROG_LINES_BYTES);
    std::memset(pLinks, 0, PROG_LINES_BYTES);
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine)
        for (int k : {3, 7, 11})
            pLines[nLine * PROG_LINE_BYTES + k] = LINK_NONE;
}

}  // namespace

ViewUsage::ViewUsage() {
    static constexpr int USAGE_LENGTHS[VIEW_USAGE_STRINGS] = {14, 6,  14, 15, 14, 18, 18,
                                                              18, 18, 18, 18, 11, 4};
    for (int i = 0; i < VIEW_USAGE_STRINGS; ++i) {
        m_strUsage[i].assign(size_t(USAGE_LENGTHS[i]), ' ');
        m_strLive[i] = m_strUsage[i];
    }
}

CRH5LADDERView::CRH5LADDERView() {
    g_liveViews.push_back(this);
    g_pActiveView = this;
    g_pPollView = this;
    WriteLiveDefaults();
    AllocatePanels();
    AllocateProgress();
    LoadPanelBitmaps();
    AllocateOffscreen();
    LoadBuiltinGlyphs();
    ResetProgramBlocks();
    m_bLargeFonts = wxScreenDC().GetPPI().y > 96;
    ResetPanelSize();
    InitBlockTables();
    std::memset(&m_undo, 0, sizeof m_undo);
    m_nUndoSlot = -1;
    m_nUndoCount = -1;
    m_nRedoCount = 0;
    g_evtStateLock.Set();  // the display lock starts free
}

CRH5LADDERView::~CRH5LADDERView() {
    // No poll cycle may touch the store once members start to go; the device link ends monitoring
    // and joins its worker here when it is built.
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
}

void CRH5LADDERView::WriteLiveDefaults() {
    ResetRunState(m_runState);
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
    m_pElemNote = new CElemNote;
    m_pCompareResult = new CFindResultDlg;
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
    delete m_pElemNote;
    m_pElemNote = nullptr;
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

// The program's own data: header, lines, links, rows, comments, screens, title and settings bytes.
void CRH5LADDERView::ResetProgramBlocks() {
    std::memset(m_userGlyphs, 0, sizeof m_userGlyphs);
    const std::string strHeader = LoadResString(res::IDS_PROGRAM_HEADER).ToStdString();
    std::memset(m_szHeader, ' ', sizeof m_szHeader);
    std::memcpy(m_szHeader, strHeader.data(), std::min(strHeader.size(), sizeof m_szHeader));
    BuildCharsetTable();
    BuildCharChoice();
    std::memset(m_screenFields, 0, sizeof m_screenFields);

    BlankLines(m_lines, m_links);
    BlankLines(m_clip.m_lines, m_clip.m_links);
    std::memset(m_rowFlags, 0, sizeof m_rowFlags);
    m_clip.m_nRowCount = 0;
    m_clip.m_nLineCount = 0;
    std::memset(m_clip.m_rowFlags, 0, sizeof m_clip.m_rowFlags);
    std::memset(m_clip.m_rowComments, 0, sizeof m_clip.m_rowComments);
    std::memset(m_legacyNames, 0, sizeof m_legacyNames);
    std::memset(m_legacyZNames, 0, sizeof m_legacyZNames);
    std::memset(m_rowComments, 0, sizeof m_rowComments);
    std::memset(&m_titleBlock, 0, sizeof m_titleBlock);
    std::memset(m_textScreens, 0, sizeof m_textScreens);
    for (int n = 1; n < TEXT_SCREEN_COUNT; ++n)
        std::memset(m_textScreens[n].m_text, ' ', sizeof m_textScreens[n].m_text);
    std::memset(m_sysSetBytes, 0, sizeof m_sysSetBytes);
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

void CRH5LADDERView::InitBlockTables() {
    std::memset(m_blockTables.Area(BlockTable::C), 0, BlockTableOf(BlockTable::C).nAreaBytes);
    for (const DefaultRecord& def : DEFAULT_RECORDS) {
        for (int n = 1; n <= def.nLastBlock; ++n) {
            uint8_t* pRecord = m_blockTables.Record(def.table, n);
            pRecord[0] = uint8_t(0x80 | n);
            std::memcpy(pRecord + 1, def.bytes, size_t(def.nBytes - 1));
            if (def.table == BlockTable::G && UsesHighAnalogInputs(m_byModelCode)) {
                pRecord[4] = 0x05;
                pRecord[5] = 0x06;
            }
        }
    }
}

void CRH5LADDERView::ResetProgramData() {
    // What File New keeps: the series the command chose, the device's identity, and the panels'
    // objects that outlive a program.
    const int bLimit200 = m_bLimit200;
    const std::string strDeviceBrand = m_strDeviceBrand;
    const int bRestartAfterWrite = m_bRestartAfterWrite;
    const int nLcdLanguageExt = m_nLcdLanguageExt;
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
    static_cast<ViewUsage&>(*this) = ViewUsage();
    static_cast<ProgramHeader&>(*this) = ProgramHeader();
    static_cast<ViewTail&>(*this) = ViewTail();

    m_bLimit200 = bLimit200;
    m_strDeviceBrand = strDeviceBrand;
    m_bRestartAfterWrite = bRestartAfterWrite;
    m_nLcdLanguageExt = nLcdLanguageExt;
    m_bReopenPanel[0] = bReopenAtPanel;

    g_pPollView = this;
    WriteLiveDefaults();
    ReleasePanels();
    AllocatePanels();
    if (m_pProgress)
        m_pProgress->Destroy();
    AllocateProgress();
    LoadPanelBitmaps();
    ReleaseOffscreen();
    AllocateOffscreen();
    // The tenth glyph of the last row keeps what the constructor read.
    LoadBuiltinGlyphs(LCD_BUILTIN_GLYPHS - 1);
    ResetProgramBlocks();
    m_bLargeFonts = wxScreenDC().GetPPI().y > 96;
    ResetPanelSize();
    m_nUndoSlot = -1;
    m_nUndoCount = -1;
    m_nRedoCount = 0;
    InitBlockTables();
    OnInitialUpdate();
}
