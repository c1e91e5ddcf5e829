// Application core: the member groups of the view's own state (editor, panel, link, print), each
// with its defaults. The program itself is the view's ProgramData base. The view derives from these
// too, so every subsystem names a member directly (m_bMonitoring) while a reset can write a whole
// group's defaults back by assigning a fresh group.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/region.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/program_data.h"
#include "panel/lcd_panel_state.h"
#include "panel/panel_geometry.h"
#include "panel/ui/panel_layout.h"

constexpr int VIEW_PANEL_BITMAPS = 13;
constexpr int VIEW_KEY_REGIONS = 8;
constexpr int VIEW_CHAR_CHOICES = 215;
constexpr int VIEW_LCD_CELLS = LCD_CELLS;

// Device-link basics.
struct ViewLinkBasics {
    float m_fFirmwareVersion = 3.0f;
    int m_bPostUploadFix = 1;
    std::string m_strDeviceBrand;
    int m_nRtcRule[5] = {1, 1, 1, 1, 1};  // the user's summer-time rule
    int m_nSummerTimeMode = 0;            // 0 none, 1 first preset, 2 second preset, 3 the user's rule
    int m_nSummerPreset1[5] = {2, 0, 1, 9, 0};
    int m_nSummerPreset2[5] = {2, 2, 2, 10, 1};
    int m_bRestartAfterWrite = 0;
};

// Program-wide run-time state (the owned objects of this group are the view's own members).
struct ViewRunFlags {
    int m_bInBlockDialog = 0;  // while set, every view timer tick is ignored
    int m_bShiftDown = 0;
    int m_bSimPaused = 0;
    float m_fSimClock5 = 0.0f;
    float m_fSimClock14 = 0.0f;
    wxRect m_rcClient;
    int m_bShowUsageStrip = 1;
    int m_bShowCellCount = 1;
    int m_bShowExtra = 1;
    int m_twoValues[2] = {1, 1};
    int m_nDragCol = -1;  // -1: no grid cell pressed
    int m_nDragRow = -1;
};

// Panel placement.
struct ViewPanelPlacement {
    PanelLayout m_panelLayout;
    PanelGeometry m_panelGeometry;  // the last LayoutPanel's, in panel coordinates
    int m_nPressedSwitch = -1;
    PanelPlace m_panelPlace[7];
    int m_bReopenPanel[5] = {1, 1, 1, 1, 1};
    int m_nAnalogExtLayout = 0;     // the A05..A08 panel: 0 compact, else expanded
    int m_nAnalogPanelCreated = 0;  // how often the A01..A04 panel's window was made
};

// Link flags.
struct ViewLinkFlags {
    int m_bMonitoring = 0;
    uint8_t m_bOnline = 0;
    int m_bUploading = 0;
    int m_bDownloading = 0;
    int m_nDevicePassword = 0;
    int m_nDeviceModelIndex = 0;
    int m_bLinkDown = 0;
    int m_linkFlags[3] = {};
    int m_nSearchFirst = 0;  // the station range of the last connect, for the station search
    int m_nSearchLast = 99;
};

// Mode flags.
struct ViewModeFlags {
    int m_bNewDocument = 0;
    int m_nDisplayMode = 0;  // 0 ladder editor, 1 simulated front panel
    int m_bShowElemText = 1;
    int m_bShowOperandNote = 1;
    int m_cxPanel = 0;  // front-panel size, from the screen
    int m_cyPanel = 0;
    int m_nModeSpare = 0;
    int m_bSimulating = 0;
    int m_bSelectMode = 1;  // pointer mode, no drawing tool
};

// Information-box marks, one per display row.
struct ViewInfoMarks {
    int m_hoverMark[PROG_MAX_ROWS] = {};
    int m_pinMark[PROG_MAX_ROWS] = {};
    int m_dragMark[PROG_MAX_ROWS] = {};
};

// Print state.
struct ViewPrintState {
    int m_bLargeFonts = 0;
    int m_printOpt[6] = {1, 1, 1, 1, 1, 0};
    int m_nPrintRowsPerPage = 12;
    int m_printLinkCarry[PROG_MAX_ROWS][3] = {};
    int m_bPrintOption8 = 1;
};

// The simulated device's display, keypad and settings: the window-free panel state, and beside it
// what only the window side has (pictures, key regions, the panel's rectangles).
struct LcdState : LcdPanelState {
    LcdGlyph m_screenGlyphs[31][64] = {};
    uint8_t m_charChoice[VIEW_CHAR_CHOICES] = {};
    std::vector<wxRect> m_panelRects[6];
    float m_fAnalogIn[8] = {};
    float m_fAnalogOut[4] = {};
    std::string m_strFirmware;
    ElemState m_elemState;
    wxBitmap m_bmpPanel[VIEW_PANEL_BITMAPS];
    int m_bKeyDown = 0;
    int m_nKey = -1;  // no key
    int m_ptKeyBitmap[16] = {};
    int m_ptKeyCentre[16] = {};
    wxRegion m_rgnKeys[VIEW_KEY_REGIONS];
};

// Row selection and clipboard flags.
struct EditCursor {
    int m_bSelStartSet = 0;
    int m_bSelEndSet = 0;
    int m_bClipCopied = 0;
    int m_bClipFromCut = 0;
    int m_bClipFilled = 0;
    int m_nSelStartRow = -1;
    int m_nSelEndRow = -1;
    int m_nMenuRow = 0;
};

// Editor marks: the cursor is the one entry equal to 1 (column x 800 + row), first the top-left cell.
struct ViewEditorMarks {
    ViewEditorMarks() { m_cellMark[0] = 1; }
    int m_cellMark[7 * PROG_MAX_ROWS] = {};
};

// The tail of the store.
struct ViewTail {
    int m_nTool = 0;  // 0 no drawing tool, else an element kind
    int m_nTailSpare1 = 0;
    int m_nTailSpare2 = 0;
    int m_nPrintFromLine = 1;
    int m_nPrintToLine = PROG_MAX_LINES;  // the reset sets the line limit of the program's series
};
