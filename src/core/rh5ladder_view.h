// Application core: the view of one open program. It is the program (its ProgramData base) with
// the windows, editor, panel, simulation and device-link state around it.
#pragma once

#include <wx/bitmap.h>
#include <wx/docview.h>
#include <wx/region.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/ladder_canvas.h"
#include "core/view_groups.h"
#include "link/comm_protocol.h"
#include "link/monitor_poll.h"
#include "link/ui/view_link_host.h"
#include "link/ui/view_timers.h"
#include "link/view_timer_ids.h"
#include "model/block_info.h"
#include "model/ladder_edit.h"
#include "model/param_ref.h"
#include "model/program_data.h"
#include "model/shared_codes.h"
#include "panel/lcd_panel.h"
#include "panel/ui/panel_layout.h"
#include "panel/ui/view_panel_hooks.h"
#include "platform/auto_reset_event.h"
#include "sim/sim_engine.h"
#include "sim/sim_event_rules.h"
#include "sim/ui/view_sim_hooks.h"

class wxButton;
class wxMenu;
class wxMemoryDC;
class wxPrintDialogData;
struct PrintPageRequest;
class CMyThread;
class CIOPanelDlg;
class CElemTableDlg;
class CInputSwitchPanelDlg;
class CSimInputStates;
class CAnalogSimExtDlg;
class CTwoValueDlg;
class CAnalogSimDlg;
class CFindOperandDlg;
class CFindDlg;
class CAnalogValueDlg;
class CFindResultDlg;
class CProgressBarDlg;
struct UploadImage;
class CRH5LADDERView;
class CRH5LADDERDoc;
class CMainFrame;
struct LadderCellRef;

#include "core/message_dlg.h"
#include "link/ui/password_change_dlg.h"
#include "link/ui/password_set_dlg.h"
#include "link/ui/sim_clock_dlg.h"

// The display lock: guards the copy of polled states into the view and the I/O panel's forced write.
extern CAutoResetEvent g_evtStateLock;
// The most recently constructed view: the file commands and the protocol's reply readers use it.
extern CRH5LADDERView* g_pActiveView;
// The view that the monitor worker polls.
extern CRH5LADDERView* g_pPollView;
// The view whose link flags, timers and progress window the exchanges act on.
extern CRH5LADDERView* g_pLinkView;

constexpr int VIEW_LIST_BUTTONS = 8;

// The bases after the two framework ones are the program and the view's member groups, in declared
// order; the owned objects follow as members. Every member starts zero unless its group gives a
// default, so bytes the defaults leave alone are 0 in a new program.
class CRH5LADDERView : public wxView,
                       public CCommProtocol,
                       public ProgramData,
                       public ViewLinkBasics,
                       public ViewRunFlags,
                       public ViewPanelPlacement,
                       public ViewLinkFlags,
                       public ViewModeFlags,
                       public ViewInfoMarks,
                       public ViewPrintState,
                       public LcdState,
                       public EditCursor,
                       public ViewEditorMarks,
                       public ViewTail {
    wxDECLARE_DYNAMIC_CLASS(CRH5LADDERView);

public:
    CRH5LADDERView();
    ~CRH5LADDERView() override;
    CRH5LADDERView(const CRH5LADDERView&) = delete;
    CRH5LADDERView& operator=(const CRH5LADDERView&) = delete;

    void OnDraw(wxDC* pDC) override;
    // The program's window is titled with its name, and the main window with the name and the
    // editor's, as desktop editors are.
    void OnChangeFilename() override;

    // View core (view_core.cpp). The view's window is the ladder canvas, made by OnCreate in the frame
    // the document template gave the view (or a new child frame of the main frame); the canvas hands
    // its paint, scroll, mouse and key events to the handlers below.
    bool OnCreate(wxDocument* pDoc, long nFlags) override;
    // Paints through the canvas's prepared context: logical coordinates, scroll position included.
    void DrawLadder(wxDC& dc);
    void DrawPanel(wxDC& dc);
    // The four LCD lines the menu state shows, with the cursor marks, into dc at the layout's cells.
    void DrawLcd(wxDC& dc);
    // Sets the scroll origin on a client context of the canvas, as a paint gets it.
    void OnPrepareDC(wxDC& dc);
    // A point of the canvas's client area in logical (page) coordinates, and back.
    wxPoint ClientToLogical(wxPoint ptClient) const;
    wxPoint LogicalToClient(wxPoint ptLogical) const;
    // The scroll position in pixels; (0, 0) without a canvas.
    wxPoint GetScrollPosition() const;
    // Takes the canvas's client rectangle into m_rcClient, wider or narrower, so the ladder's origin
    // stays a third of the way across the window as it is now; a window not yet given a size keeps
    // the last one.
    void FitClientRect();
    // The initial update's layout without the redraw: list buttons, client rectangle, scroll sizes;
    // also run on every resize of the window.
    void LayoutLadder();
    // The view's background is never erased by the window system: true, nothing erased.
    bool OnEraseBkgnd() { return true; }
    // A vertical scroll request; false in the panel mode, where the window scrolls by itself.
    bool OnVScroll(ScrollCode code, int nTrackRow);
    // A wheel turn at the client point pt: one row per turn in the ladder. False when the wheel is not
    // used (Shift or Ctrl held); nothing scrolls then.
    bool OnMouseWheel(int nFlags, int nDelta, wxPoint pt);
    // True for a key the view swallows before anyone sees it: Ctrl+F4 never closes the program window.
    bool PreTranslateMessage(const wxKeyEvent& event) const;
    // The display-mode commands (32771, 32772); the panel needs a program that passes the check.
    void OnPanelMode();
    void OnLadderMode();
    // The printout of the program's pages (CLadderPrintout); the framework's print and preview use it.
    wxPrintout* OnCreatePrintout() override;
    // Print preparation: sets A4 portrait, the range end, the rows per page, the link-carry table and
    // the text-screen glyphs, and gives the dialog the page count as its highest page. Without a
    // usable printer the dialog data are left to the print dialog alone.
    bool OnPreparePrinting(wxPrintDialogData& info);
    // The part of the preparation that needs no printer; returns the page count (at least 1).
    int PreparePrintPages();
    // Mark the main frame as printing, so that closing it waits for the print.
    void OnBeginPrinting();
    void OnEndPrinting();

    // Printing (ladder_print.cpp, print_glyph.cpp, print_commands.cpp). OnPrint draws one page of the
    // printout as the preparation left it; it reads the program and changes nothing.
    void OnPrint(wxDC& dc, const PrintPageRequest& page);
    // The framework's own page hook stays reachable beside ours; our printout calls ours.
    using wxView::OnPrint;
    // One LCD glyph with its top-left corner at (x, y) device units: kind 0 the glyph picture nGlyph,
    // 1216 built-in 16x16 glyph nGlyph, 1210 user glyph nGlyph; fScale device units per glyph pixel.
    void PrintGlyph(wxDC& dc, int x, int y, int nKind, int nGlyph, float fScale) const;
    // The print command: the options dialog, then the print or the preview it chose.
    void OnPrintWithOptions();
    // The title block dialog.
    void OnPrintTitle();
    // Print with the stored options (through the print dialog when bPrompt), and the preview.
    void PrintProgram(bool bPrompt);
    void PreviewProgram();
    // Print, preview and the title block are enabled except while simulating or monitoring.
    void OnUpdatePrintCommand(wxUpdateUIEvent& event);
    // Renders the text screens into m_screenGlyphs (panel/ui/text_screens.cpp).
    void DrawTextScreens();

    // Canvas input, in client coordinates; mouse flags are MouseFlags. In the front-panel mode these
    // hand the input to the keypad's handlers below.
    void OnMouseMove(int nFlags, wxPoint pt);
    void OnLButtonDown(int nFlags, wxPoint pt);
    void OnLButtonUp(int nFlags, wxPoint pt);
    void OnLButtonDblClk(int nFlags, wxPoint pt);
    void OnRButtonDown(int nFlags, wxPoint pt);
    void OnRButtonUp(int nFlags, wxPoint pt);
    void OnKeyDown(int nChar, int nRepCnt, int nFlags);

    // The front-panel keypad's input (panel_keys.cpp).
    void OnPanelMouseMove(int nFlags, wxPoint pt);
    void OnPanelButtonDown(int nFlags, wxPoint pt);
    void OnPanelButtonUp(int nFlags, wxPoint pt);
    void OnPanelNumpadKeyDown(int nChar, int nRepCnt, int nFlags);
    void OnKeyUp(int nChar, int nRepCnt, int nFlags);
    // Moves the pointer onto a key's centre, as the numeric keypad presses it, and hit-tests it there.
    void WarpToPanelKey(int nKey);
    // The panel's ESC key: leaves the open menu page.
    void OnPanelEsc();

    // Ladder input (ladder_input.cpp): the ladder mode's side of the canvas input above, in client
    // coordinates; the entry points hand the input here while m_nDisplayMode is 0. Key flags may carry
    // VIEW_MK_SHIFT and VIEW_MK_CONTROL; the keyboard's own state counts as well.
    void OnGridMouseMove(int nFlags, wxPoint pt);
    void OnGridButtonDown(int nFlags, wxPoint pt);
    void OnGridButtonUp(int nFlags, wxPoint pt);
    void OnGridDblClk(int nFlags, wxPoint pt);
    void OnGridRButtonDown(int nFlags, wxPoint pt);
    void OnGridRButtonUp(int nFlags, wxPoint pt);
    void OnGridKeyDown(int nChar, int nRepCnt, int nFlags);
    // The front panel's right button (a key hold) and keys (the keypad digits and the Z inputs' Ctrl).
    void OnPanelRButtonDown(int nFlags, wxPoint pt);
    void OnPanelRButtonUp(int nFlags, wxPoint pt);
    void OnPanelKeyDown(int nChar, int nRepCnt, int nFlags);
    // The double-click steps at a logical point: the element, contact or comment-row editor of the
    // cell there; nothing while a tool is chosen. The Space key runs them at the cursor cell.
    void EditCellAt(wxPoint ptLogical);
    // The popup menu of the line commands with the states its items have at the right button.
    std::unique_ptr<wxMenu> BuildGridPopup() const;
    // Shows the cursor of the current tool for the logical point under the pointer.
    void ShowGridCursor(wxPoint ptLogical);
    // Escape ends the tool; the pointer's cursor follows.
    void OnEscapeKey();

    // Editing core (edit_element.cpp). PlaceElement applies the current tool at a logical point and
    // then brings the usage, the screen fields and the layout up to date; outside the rows in use it
    // does nothing.
    void PlaceElement(int x, int y);
    // The cell index under a logical point (16 x line + 4 x cell, the coil being cell 3), or -1 outside
    // the grid and, unless the tool is a row tool, in a link column. On a comment row it names the cell
    // of the next program line.
    int CellFromPoint(int x, int y) const;
    // The link index under a logical point (16 x line + 3 + 4 x k), or -1 outside the link columns
    // of program lines.
    int LinkFromPoint(int x, int y) const;
    // The element dialog for the coil cell at a cell index (byte 12 of a line), and the contact dialog
    // for a contact cell; any other index does nothing. A tool's block kind that the program's model
    // lacks opens nothing.
    void EditElement(int nCell);
    void EditContact(int nCell);
    // What the dialogs' OK writes: the chosen coil into the coil cell at nCell, or the contact's
    // letter, digits and link byte into the contact cell at nCell; then the cursor moves on, and an
    // undo step is stored when there is a cursor.
    void ApplyCoilChoice(int nCell, const CoilChoice& choice);
    void ApplyContactCell(int nCell, const ProgramLine::Contact& cell);
    // The rung-comment dialog on four lines; true on OK, with the lines as typed.
    bool EditRungComment(std::array<wxString, PROG_COMMENT_LINES>& lines);
    // A comment row's text was changed in place: the program is modified and the row repainted.
    void OnCommentRowEdited(int nRow);
    // Sets the scroll sizes from m_nRows again, keeping the scroll position. The whole window is drawn
    // anew only when the page's size changed: every edit invalidates the rows it touched itself.
    void RefreshLayout();
    // Rebuilds the block usage and blanks text-screen fields of blocks no longer in use.
    void RemoveStaleScreenFields();
    // Invalidates display rows nFirst..nEnd - 1 of the grid where they show, with the parts every edit
    // may change: the header, the operand strip, the free-cell band and the rows' information boxes.
    void InvalidateRows(int nFirst, int nEnd);

    // Rows (edit_rows.cpp). Deletes the marked rows (the selection completed and kept to the rows in
    // use) and ends the selection; nothing but the end of the selection without a marked row.
    void DeleteMarkedRows();
    // Command 32798: deletes the marked rows at once when a selection was started, else chooses the
    // delete tool.
    void OnToolDelete();
    // Command 32813: removes every comment row.
    void OnTrimProgram();

    // Edit commands (edit_commands.cpp): the palette's 28 tools, undo and redo, the line commands and
    // the trim, each with the update handler that enables it.
    void OnPaletteTool(wxCommandEvent& event);
    void OnUpdatePaletteTool(wxUpdateUIEvent& event);

    // Undo ring (undo_ring.cpp): a step back or forward through the snapshots.
    void OnEditUndo();
    void OnEditRedo();

    // Find and replace (find_replace.cpp): the two commands show their windows, which are created the
    // first time. A cell found becomes the cursor and scrolls into view; after a replacement the program
    // is marked modified, the usage and screen fields follow, and an undo step is stored.
    void OnEditFind();
    void OnEditReplace();
    void ShowFoundCell(const LadderCellRef& cell);
    void OnOperandsReplaced();

    // Line clipboard (line_clipboard.cpp). Mark start and end take the row under the pointer (m_nMenuRow).
    void OnMarkStart();
    void OnMarkEnd();
    void OnCopyLines();
    void OnCutLines();
    // Pastes the clipboard's rows above the cursor row, or tells why they do not fit.
    void OnPasteLines();

    // View toggles (view_toggles.cpp): commands 32802, 32803, 32804 flip the strip, the information
    // boxes and the cell count; 32810 the main frame's bottom tool bars. Each is checked while shown.
    void OnViewToggle(wxCommandEvent& event);
    void OnUpdateViewToggle(wxUpdateUIEvent& event);
    void OnToggleControlBars();

    // The progress window, panel bitmaps, back buffers and screen metrics: made (again) by OnCreate
    // once the view has its window. A test that paints a view without a window makes them itself.
    void CreateWindowResources();
    // Returns the view to a new program (File New), then runs the initial update.
    void ResetProgramData();
    // What File New's model dialog chose.
    struct NewProgramChoice {
        int nModel;
        int nSeries;  // 1: the 200-line series
        int nExpansion;
        int nDisplayMode;  // the display mode to come back to
    };
    // File New on this view: the reset, then the series, expansion and model chosen, in that order,
    // and the block defaults of the model.
    void StartNewProgram(const NewProgramChoice& choice);
    // The series and expansion of a new program, with the line limit they give.
    void ChooseNewProgram(int nSeries, int nExpansion);
    // Before the program is replaced: asks whether a running monitoring or simulation may end and
    // ends it; false, nothing changed, when the user says no.
    bool EndRunModes(wxWindow* pParent);
    // Back to display mode nMode (0 ladder, 1 front panel) after the program was replaced.
    void ReturnToDisplayMode(int nMode);
    // After a program file was read into the view: the layout when the line limit changed, the
    // device model, the undo snapshot and a repaint.
    void OnProgramLoaded(bool bLimitSwitched);
    void OnInitialUpdate();

    // The program check before a save, the panel mode, simulation, monitoring and a device write:
    // true when the program may be used, false after the reason was shown in a message box.
    bool CheckProgram();
    // Ladder painting (ladder_paint.cpp, ladder_symbols.cpp, operand_usage.cpp, info_boxes.cpp).
    // DrawLadderGrid paints display rows nFirstRow..nEndRow - 1 at grid origin x0: marks, element
    // texts and comments, comment rows, symbols and links. It reads the program and changes nothing.
    void DrawLadderGrid(wxDC& dc, int x0, int nFirstRow, int nEndRow) const;
    // The block information boxes (info_boxes.cpp) of every row whose hover or pin mark is set, drawn
    // beside the coils while m_bShowExtra is set; printing draws its boxes with the same painter.
    void DrawBlockInfo(wxDC& dc);
    // What the boxes read besides the program: the live flag and values, the station number, the
    // clock (the relay's while online, else the computer's) and the weekday names.
    BlockInfoContext GetBlockInfoContext() const;
    // Invalidates, with erasing, the window's strip where the boxes are drawn, from the grid's top to
    // the client area's bottom.
    void InvalidateInfoColumn();
    // Invalidates the grid band and the header lines after an edit.
    void InvalidateGrid();
    // Invalidates the parts of the page that tell about the program as a whole: the header naming the
    // element under the cursor, the operand strip and the band with the free-cell count.
    void InvalidateProgramInfo();
    // Stores the state after a change as a new undo snapshot.
    void SaveUndoState();
    // Finds the edition's catalogue model of a device's model code (m_nDeviceModelIndex); with
    // bKeepDocument 0 it also makes that model the document's. Returns DEVICE_MODEL_FITS when a device
    // of that code can run the document's model, else DEVICE_MODEL_MISFIT.
    int CheckDeviceModel(int nModelCode, int bKeepDocument);
    static constexpr int DEVICE_MODEL_FITS = -1;
    static constexpr int DEVICE_MODEL_MISFIT = 1;
    // A reply character as a number: '1'..'9' and 'A'..'F' their values, every other character 0.
    static int HexCharToInt(char c);
    // Before a download to old firmware (the firmware text below 1.8): bit 4 when an R block in
    // mode 4 is used, bit 2 for Z elements and bit 1 for the newer timer, counter and PWM sources
    // (both only below 1.7); 0 when nothing is to be told.
    int CheckFirmwareFeatures();
    // 1 when no display row from 200 on is used (a comment row counts as used), else 0.
    int CheckProgramLength();
    // The model code of catalogue index nIndex in the edition's list; 0 beyond it or for an edition
    // without a list.
    static int ModelCodeFromIndex(int nIndex);
    // True (1) when every element fits the old firmware's reduced element set, which the 200-line series
    // has too, and no line from 200 on is used. The first element that does not fit ends the test
    // with 0, told in a message only when bReport is set. The program is left as it is.
    int CheckElementRanges(int bReport);
    // The model command (32812): the model dialog, then the model, expansion and line limit it chose.
    void OnSelectModel();
    // Switches the line limit to the series m_bLimit200 names (rows follow, at most 800).
    void ApplyLineLimit();
    // Stores the model index, its model code and the station number in the document.
    void SetDeviceModel(int nModelIndex, int nStationNo);
    CRH5LADDERDoc* GetProgramDoc() const;
    // The program's model code (capability bits): the document's, or the header's without a document.
    int ProgramModelCode() const;
    // Toggles monitoring of the connected device (command 32775).
    void OnMonitor();
    // Run (32779, Ctrl+R): offline the simulation starts, online monitoring. Stop (32781): the
    // simulation or monitoring ends and a connected relay is stopped. End monitoring (32783): the
    // relay keeps running.
    void OnRun();
    void OnStopDevice();
    void OnEndMonitor();
    // What monitoring on and off do to the view around the exchanges: the LCD, the cells, the flag,
    // the panels, the timers and the status pane; bEndOnly keeps the relay's N markers and the poll.
    void StartMonitoring();
    void StopMonitoring(bool bEndOnly);
    // What the next poll cycle depends on: the firmware and the program's model.
    MonitorPollSetup PollSetup() const;
    // The forced changes of the I/O panel; a cycle started before the last one is not shown.
    int m_nForces = 0;
    int m_nForcesAtPollStart = 0;
    // A stop of the relay reported while an exchange of this thread was running, handled by the next tick.
    int m_bDeviceStoppedPending = 0;
    // Invalidates the view's window.
    void Refresh() { InvalidateView(); }
    // Toggles the simulation (command 32777).
    void OnSimulation();
    // Connects to a device (command 32801).
    void OnConnect();
    // Reads the connected relay's program into the view (command 32785): the checks, the password and
    // the offer to save come first, then TIMER_UPLOAD runs the read.
    void OnReadProgram();
    // The checks the read and the compare make before reading: the relay ready ("SR", status in
    // system), its mode ("MR" into mode, identity taken) and, when it has one, the password. False
    // when one failed or refused; the user has been told.
    bool PassDeviceReadChecks(std::span<uint8_t> system, std::span<uint8_t> mode);
    // Compares the open program with the connected relay's (command 32871) and lists the differences
    // in the compare result window; the open program is not changed.
    void OnCompareWithDevice();
    // Reads the relay's program lines and blocks into image (a CompareImage) with the progress
    // window up; false when a read failed, which stops the reading (the exchange told the user).
    bool ReadDeviceProgramForCompare(UploadImage& image);
    // The progress window of a transfer: focused when it is up, otherwise placed low in the view
    // and shown.
    void ShowTransferProgress();
    // Writes the program into the connected relay (command 32787): the checks, questions and settings
    // writes, the clear, and the download timer armed for SendProgram.
    void OnWriteProgram();
    // TRUE online with firmware text above 2.0, or when no used T, G or R block is in a mode below
    // 0x10; otherwise tells which block is and returns false.
    bool CheckBlocksForFirmware();
    // Shows strText in status pane nPane of the main frame the view's window lives in.
    void ShowStatusPane(int nPane, const wxString& strText);
    // The main frame the view's window lives in (or the application's), nullptr without one.
    wxEvtHandler* MainWindow() const;
    // Ends the link to the device and releases the serial port; the status bar shows it offline.
    void CloseDeviceLink();
    // Shows the link state in the status bar: pane 3 online or offline, pane 1 the firmware ("x.x"
    // while offline).
    void ShowLinkState();
    // Gives every sending link block the first word of this station's slot, (station mod 8) x 8 + 1
    // as two BCD digits, when the program's model has link blocks.
    void RenumberLinkBlocks();
    // The device-password command (32816): asks the relay whether it has a password and shows the
    // change or the set dialog over the view.
    void OnDevicePassword();
    // The device settings command: the LCD language dialog, run modally.
    void OnLcdLanguage();
    // The clock command (32814): ends a running simulation and shows the clock dialog afresh over
    // the view.
    void OnRtcSetting();
    // The system settings command (32818): the system settings dialog, run modally; after its OK the
    // link's station is the program's, the front panel's SET page shows the new values and the status
    // bar the station.
    void OnSetStationNo();
    // The firmware text and version and the brand of the relay, from its mode reply ("MR").
    void TakeDeviceIdentity(std::span<const uint8_t> modeReply);
    // Where a device dialog of size sizeDialog goes over the view's window (screen coordinates):
    // centred across, a third of its height above the middle.
    wxPoint DeviceDialogPlace(wxSize sizeDialog) const;
    // The view as the exchanges' host and user interface while it is g_pLinkView.
    CViewLinkHost m_linkHost{*this};
    // Makes this view the one the exchanges act on and report to.
    void BecomeLinkView();
    // Starts the LCD cursor blink of the front-panel mode (view timer 10, 400 ms).
    void StartLcdBlink();
    // Ladder cursor (ladder_cursor.cpp). Scrolls in whole rows, as little as it can, so that display
    // row nRow (kept to the rows in use) shows whole; nothing when it does or in the panel mode.
    void ScrollToLine(int nRow);
    // The cursor cell: the first m_cellMark entry equal to 1 over rows 0..RowsInUse() - 1 and, within
    // a row, columns 0..6. False, nothing written, when there is none.
    bool FindCursorCell(int& nCol, int& nRow) const;
    // Makes column nCol, row nRow the one cursor cell; false, nothing changed, outside columns 0..6
    // and the rows in use.
    bool SetCursorCell(int nCol, int nRow);
    // The logical point where a key acts on a cell: 10 pixels inside it.
    wxPoint CellPoint(int nCol, int nRow) const;
    // Recomputes the front-panel geometry for the document's model; the arguments are not used.
    void LayoutPanel(int nFlag, int nUnused1, int nUnused2);

    // The glyph of one plain character and back (panel/lcd_glyphs.h).
    static LcdGlyph CharToGlyph(char c) { return ::CharToGlyph(c); }
    static char GlyphToChar(LcdGlyph nGlyph) { return ::GlyphToChar(nGlyph); }
    // Fills m_charToGlyph for the glyph set of the firmware or the program's header, and the code page.
    void BuildCharsetTable() {
        ::BuildCharsetTable(m_charToGlyph, UsesNewGlyphSet(m_bOnline != 0, m_fFirmwareVersion, m_szHeader),
                            m_nLcdLanguageExt);
    }

    // Operand and code helpers that every subsystem reaches through the view.
    static char HexDigit(uint8_t byValue) { return ::HexDigit(byValue); }
    static std::string BlockTypeText(int nKind) { return ::BlockTypeText(nKind); }
    static DeviceOperandText DeviceOperandName(uint8_t b0, uint8_t b1, uint8_t b2) {
        return ::DeviceOperandName(b0, b1, b2);
    }
    static DeviceOperandText BlockOperandName(int nKind, uint8_t byNumber) {
        return ::BlockOperandName(nKind, byNumber);
    }
    static int OperandDeviceCode(std::string_view strName) { return ::OperandDeviceCode(strName); }
    static int OperandDeviceCode8(std::string_view strName) { return ::OperandDeviceCode8(strName); }
    static int OperandDeviceCode12(std::string_view strName) { return ::OperandDeviceCode12(strName); }
    // The display text of a block parameter's value field (model/param_ref.h), for painting, printing
    // and the front panel.
    static wxString FormatParamRef(const uint8_t* pBytes, int nWidth, int nEncoding) {
        return wxString::FromAscii(::FormatParamRef(pBytes, nWidth, nEncoding).c_str());
    }
    static int DecodeMonitorOperand(const uint8_t* pBytes, int& nValue, int nEncoding) {
        return ::DecodeMonitorOperand(pBytes, nValue, nEncoding);
    }
    void StepLcdOperandKind(int nIndex, int nCount) {
        ::StepLcdOperandKind(std::span<LcdGlyph>(m_lcd), nIndex, nCount, m_bLimit200 != 0, m_nLcdCursor);
    }

    // View timers (view_timer.cpp). One toolkit timer per id (view_timer_ids.h); a tick calls OnTimer
    // with its id. Setting a timer that runs restarts it with the new period.
    void SetViewTimer(int nId, int nMs, bool bOneShot = false);
    void KillViewTimer(int nId);
    bool IsViewTimerSet(int nId) const;
    // The period timer nId runs at; 0 while it is not set.
    int ViewTimerPeriod(int nId) const;
    // The one handler of every view timer tick. While the element dialog is open or a tick hold is
    // alive, no tick runs: a one-shot tick is re-armed and comes back, a periodic one waits for its
    // next tick. Ids outside the table are ignored.
    void OnTimer(int nId);
    // Holds every tick back while alive. The handler holds one around each tick, and an exchange or
    // a transfer that may show a modal window holds one, so a tick that the window's event loop
    // delivers never runs inside it.
    class CTickHold {
    public:
        explicit CTickHold(CRH5LADDERView& view);
        ~CTickHold();
        CTickHold(const CTickHold&) = delete;
        CTickHold& operator=(const CTickHold&) = delete;

    private:
        CRH5LADDERView& m_view;
    };
    // True while ticks are held back (the element dialog, a tick, an exchange).
    bool TicksHeld() const;

    // The device poll's tick: the idle status read, the monitor's bookkeeping and panels, the start of
    // the monitor's next poll cycle.
    void OnDevicePollTick();
    // The status read of the device poll; false when its exchange failed, which ends the tick.
    bool ReadDeviceStatus();
    // Counts the H blocks that are on into the panel's active-screen counts and m_nTextScreen; returns
    // the highest active H number, 0 when none is on.
    int CountActiveTextScreens();
    // The "RU" exchange that starts the device after an upload.
    void RunAfterUpload();

    // What the view's timers drive in the simulation, the device link and the front panel; each lives
    // in the folder of what it drives.
    void SimScanTick();
    void SimTimersTick();
    void SimCounterClockTick();
    void SimPwmClockTick();
    // Sets the target input of rule n when n is within the rule list; kills timer
    // TIMER_SIM_RULE_BASE + n in every case.
    void FireSimEventRule(int n);
    void ReceiveProgram();
    void ReceiveProgramOld();
    // The upload of either frame set into a private image, taken into the program at completion.
    void ReceiveProgramInto(bool bOldFrames);
    void SendProgram();
    void SendProgramOld();
    void PollAnalogValues();
    void PollBlockValues();
    void PollAnalogValuesOld();
    void PollBlockValuesOld();
    void SimulateLinkBlocks();
    // The monitor's poll worker: whether one still runs its cycle, the join (and release) of a
    // finished one, and the start of the next cycle.
    bool PollWorkerRunning() const;
    void JoinPollWorker();
    void StartPollWorker();
    void StepTextMessage(int n, int nDirection);
    void DrawLcdMainMenu();
    void DrawLcdLadder();
    // Shows the program's lines on the LCD ladder listing (mode 0 with the line-status overlay).
    void OpenLcdLadder(int nMode);
    void DrawLcdRtcSetPage();

    // Simulation control (sim_control.cpp): commands 32777, 32861 and 32863 with their update rules.
    // A start runs the program check and the block-reference check; a stop closes the floating panels
    // where they stand and clears the run state.
    void OnPauseSimulation();
    void OnStopSimulation();
    void OnUpdateSimulation(wxUpdateUIEvent& event);
    void OnUpdatePauseSimulation(wxUpdateUIEvent& event);
    void OnUpdateStopSimulation(wxUpdateUIEvent& event);
    // The element comment table and the data-register table (view_tables.cpp). ShowElemTable shows
    // the comment table on a NoteKind, or hides it when it is shown. The data-register table is not
    // offered while monitoring; its OK writes the copy back through ApplyDataRegTable, which marks the
    // document modified when a byte changed and returns whether one did.
    void ShowElemTable(int nKind);
    void OnDataRegTable();
    // The text-screen editor (32773), run modally on working copies that its OK stores.
    void OnTextScreens();
    bool ApplyDataRegTable(const uint8_t* pTable);
    void BindTableCommands();
    // The analog input gain and offset dialog (32815) and the analog output settings dialog (32872),
    // each run modally; the output dialog works on copies that only its OK takes back.
    void OnAnalogGainSetting();
    void OnAnalogOutputSetting();
    // The settings commands (settings_commands.cpp): the commands of the dialogs that change what
    // the program holds share one rule, none while monitoring.
    void OnUpdateSettingsCommand(wxUpdateUIEvent& event);
    void BindSettingsCommands();

    // Printing is not offered while the program runs or is monitored.
    bool PrintAllowed() const { return !m_bSimulating && !m_bMonitoring; }
    void BindSimCommands();

    // The scan (sim_scan.cpp): the engine's steps with the LCD, the panels, the rules and the repaint
    // around them. The engine's operations are reached through the view under their own names.
    void UpdateCellStates(int nPass);
    void StoreCellState(char cPrefix, char cLetter, int nIndex, int nLine, int nCell) {
        m_sim.StoreCellState(cPrefix, cLetter, nIndex, nLine, nCell);
    }
    int SimulateBlock(char cPrefix, char cLetter, int nIndex) {
        return m_sim.SimulateBlock(cPrefix, cLetter, nIndex);
    }
    void SimulateShiftRegisters() { m_sim.SimulateShiftRegisters(); }
    void SimulateAnalogOutputs() { m_sim.SimulateAnalogOutputs(); }
    int GetElementValue(char cLetter, int nIndex) const { return m_sim.GetElementValue(cLetter, nIndex); }
    static float ScaleElapsed(float fTenths, int nTimeBase) {
        return CSimEngine::ScaleElapsed(fTenths, nTimeBase);
    }
    int DecodeOperandValue(const uint8_t* pBytes) { return m_sim.DecodeOperandValue(pBytes); }
    int DecodeValueSource(const uint8_t* pBytes, int nDigits) {
        return m_sim.DecodeValueSource(pBytes, nDigits);
    }
    void ResolveBlockOperands(int nKind, int nIndex) { m_sim.ResolveBlockOperands(nKind, nIndex); }
    int CheckBlockOperands(char cPrefix, char cLetter, int nNumber) {
        return m_sim.CheckBlockOperands(cPrefix, cLetter, nNumber);
    }
    int CheckOperandRef(const uint8_t* pBytes, int nForm) { return m_sim.CheckOperandRef(pBytes, nForm); }
    // The input-event rules, tested after every scan with the outputs before it.
    void CheckSimEventRules(const int32_t (&outputsBefore)[ELEM_OUTPUT_RUN]);

    // The floating panels of the simulation (sim_panels.cpp): the I/O panel (32805) and the two-value
    // panel (32809), each a toggle with its update rule.
    void OnIoPanel();
    void OnUpdateIoPanel(wxUpdateUIEvent& event);
    void OnStatusPanel();
    void OnUpdateStatusPanel(wxUpdateUIEvent& event);
    void OnValuePanel();
    void OnUpdateValuePanel(wxUpdateUIEvent& event);
    // The analog input panels A01..A04 (32807) and A05..A08 (32808) and the AT value panel (32881).
    void OnAnalogInputPanel();
    void OnUpdateAnalogInputPanel(wxUpdateUIEvent& event);
    void OnAnalogInputPanelExt();
    void OnUpdateAnalogInputPanelExt(wxUpdateUIEvent& event);
    void OnAnalogValuePanel();
    void OnUpdateAnalogValuePanel(wxUpdateUIEvent& event);

    // The LCD screens the simulation redraws; the front-panel display fills them in.
    void DrawLcdHomeScreen();
    void DrawLcdBlockPage(char cPrefix, char cLetter, int nNumber);
    void DrawLcdPiArPage(int nKind);
    void ShowEnergisedLines();

    // Shows the operand strip's list buttons at their places beside the strip, or hides them when the
    // strip or the ladder is not shown (ladder_paint.cpp).
    void PlaceListButtons();
    // List buttons, made by the initial update.
    wxButton* m_pListButtons[VIEW_LIST_BUTTONS] = {};
    // The view's window; null before OnCreate and once the frame has destroyed it.
    wxWeakRef<CLadderCanvas> m_pCanvas;

    // Owned objects of the run-time group.
    CMyThread* m_pPollThread = nullptr;
    wxMemoryDC* m_pPanelDC = nullptr;

    // The floating panels: objects for the life of the view, windows only while shown.
    CIOPanelDlg* m_pIOPanel = nullptr;
    CElemTableDlg* m_pElemTable = nullptr;
    CInputSwitchPanelDlg* m_pInputPanel = nullptr;
    CSimInputStates* m_pSimInputs = nullptr;
    CAnalogSimExtDlg* m_pAnalogExtPanel = nullptr;
    CTwoValueDlg* m_pTwoValueDlg = nullptr;
    CAnalogSimDlg* m_pAnalogPanel = nullptr;
    CFindOperandDlg* m_pReplaceDlg = nullptr;
    CFindDlg* m_pFindDlg = nullptr;
    CAnalogValueDlg* m_pAnalogValuePanel = nullptr;
    CFindResultDlg* m_pCompareResult = nullptr;

    // Member dialogs, with no window until shown.
    CSimClockDlg m_dlgClock;
    CMessageDlg m_dlgMessage;
    CProgressBarDlg* m_pProgress = nullptr;
    CPasswordSetDlg m_dlgPasswordSet;
    CPasswordChangeDlg m_dlgPasswordChange;

    // The internal clipboard of display rows.
    ClipboardImage m_clip{};

    // Off-screen drawing objects.
    wxBitmap* m_pBmpBack2 = nullptr;
    wxBitmap* m_pBmpBack1 = nullptr;
    wxMemoryDC* m_pBackDC = nullptr;

    // The simulation engine over the program, the element states and the panels' values; its hooks
    // reach the view's timers, clocks, link table and panels.
    CViewSimHooks m_simHooks{*this};
    // The input-event rules' timers are the view's timers 1000 + rule index.
    CViewRuleTimers m_ruleTimers{*this};
    CSimEngine m_sim{*this, m_elemState,
                     SimPanelValues{m_fAnalogIn, m_fAnalogOut, m_twoValues, m_fSimClock5, m_fSimClock14},
                     m_simHooks};
    // The front panel's LCD and menus over the panel state; its hooks reach the view's timers,
    // repaint, document and clock.
    CViewPanelHooks m_panelHooks{*this};
    CLcdPanel m_lcdPanel{*this, *this, m_elemState, m_panelHooks};
    // The hop counter of the block-reference check.
    int& m_nRefDepth = m_sim.m_nRefDepth;

    // Undo ring.
    UndoRing m_undo{};
    int32_t& m_nUndoCount = m_undo.m_nUndoCount;
    int32_t& m_nRedoCount = m_undo.m_nRedoCount;
    int32_t& m_nUndoSlot = m_undo.m_nUndoSlot;

private:
    // The handlers of the view's timer ids, which OnTimer looks up by id.
    friend struct ViewTimerHandlers;
    // The LCD panel's host repaints the view's window.
    friend class CViewPanelHooks;
    // The view's timers; m_nTickHolds counts the live tick holds.
    CViewTimers m_timers{*this};
    int m_nTickHolds = 0;
    void DeferTick(int nId, const ViewTimerInfo& info);
    void InvalidateView(bool bErase = false);
    void ReloadLcdCursorGlyph();

    void AllocatePanels();
    void ReleasePanels();
    void AllocateProgress();
    void AllocateOffscreen();
    void ReleaseOffscreen();
    void LoadPanelBitmaps();
    void BuildCharChoice();
    void ResetViewBlocks();
    void ResetPanelSize();
    void WriteLiveDefaults();

    // Editing helpers (edit_rows.cpp): the marks that move with rows, the document's modified flag,
    // and the row question and refusal of the row tools.
    std::array<int*, 3> InfoMarkArrays();
    void MarkModified();
    void AskDeleteRow(int nRow);
    void ShowNoRoomForRows();
    void InsertLineAt(int nRow, bool bBelow);
    void InsertCommentRowAt(int nRow);
    void DeleteRowsOf(RowRange range);
    void EndSelection();
    void KeepRowVisible(int nRow, int nOffset);
    void KeepCursorInRows();
    void DropMarksOfEmptyRows();
    // Undo and Redo (undo_ring.cpp): after a snapshot comes back, each pinned box stands again beside
    // its block wherever the block's row now is, and a box whose block the step took away returns when
    // a later step brings the block back.
    void RepinBlocksAfterStep(std::vector<std::string> pinned);
    std::vector<std::string> PinnedBlocks() const;
    // The blocks whose pinned box an Undo or Redo took away with the block; a new edit forgets them.
    std::vector<std::string> m_pinnedAway;
    // Binds the edit commands (edit_commands.cpp).
    void BindEditCommands();

    // View core.
    void BindCoreCommands();
    void CreateListButtons();
    void SetLadderScrollSizes(int nMargin);
    void SetPanelScrollSizes();
    void ShowBottomBars(bool bShow);
    CMainFrame* FindMainFrame() const;
    // Binds the toggle commands (view_toggles.cpp); the view's other commands are bound with its window.
    void BindToggleCommands();
    // Binds the print commands (print_commands.cpp).
    void BindPrintCommands();
    // Binds the device commands and their enable and check rules (device_commands.cpp).
    void BindLinkCommands();
};
