// Application core: the main window of the editor, with its tool bars, status bar and help.
// Every subsystem reports its state through the status bar's six panes.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/docmdi.h>

#include <memory>

class wxHtmlHelpController;
class wxStatusBar;
class wxKeyEvent;
class wxThreadEvent;
class CToolBarEx;
class CRH5LADDERView;

// Queued to the main frame by the device link, from any thread, when the device stops or the link
// is lost while monitoring.
wxDECLARE_EVENT(WM_DEVICE_STOPPED, wxThreadEvent);

// The command that the frame's accelerator table gives a key with its wxACCEL_ modifier flags, or
// wxID_NONE when the key is none of the table's.
int FrameAcceleratorCommand(int nFlags, int nKey);

// The status bar panes.
enum StatusPane { PANE_FILE, PANE_FIRMWARE, PANE_MODE, PANE_LINK, PANE_MODEL, PANE_STATION, PANE_COUNT };

class CMainFrame : public wxDocMDIParentFrame {
public:
    explicit CMainFrame(wxDocManager* pManager);
    ~CMainFrame() override;

    // Shows a value in a pane: panes 0, 1, 2 and 4 as a blank, the indicator's label (up to its last
    // ':' and the blanks after it) and the value; pane 3 as a blank and the value; pane 5 as the label and
    // the value. Any other pane number changes nothing.
    void SetStatusPane(int nPane, const wxString& strValue);
    wxString GetStatusPane(int nPane) const;
    // Pane 0's text set directly, as the file commands set it; the fly-by help gives it back.
    void SetStatusText(const wxString& strText, int nPane = 0) override;
    // The fly-by help of a tool bar button or a menu item takes pane 0 only while it shows; when it
    // ends the pane names the program file again.
    void DoGiveHelp(const wxString& strHelp, bool bShow) override;

    // Opens the help book at the topic of the marked element, or whole (command 32811, F1).
    void OnHelpTopic();
    // The window's title: "program - editor", or the editor's name alone for an empty strProgram.
    void ShowProgramTitle(const wxString& strProgram);
    // The title from the label of view's window, when view holds the program shown (the newest one).
    // A program that closes after another was opened, and drops its modified mark on the way, leaves
    // the title to the new one.
    void ShowProgramTitleOf(const CRH5LADDERView& view);
    // The whole help book; shows 61502 when the book is missing.
    void OpenHelp(const wxString& strTopic = wxString());

    // True for a key that is one of the frame's commands: a key of its accelerator table or of a menu
    // item, a menu's mnemonic with Alt, or F10, which opens the menu bar.
    bool IsCommandKey(const wxKeyEvent& event) const;

    // The view of the active child frame, or null.
    CRH5LADDERView* GetActiveProgramView() const;

    CToolBarEx* GetBar(int nIndex) const { return m_bars[nIndex]; }
    wxAuiManager& GetDockManager() { return m_dock; }

    int m_bPrinting = 0;   // set while the view prints
    int m_bBarsShown = 1;  // the control-bar command toggles it

private:
    void CreateBars();
    void CreateStatusPanes();
    void FitStatusPanes();
    void WrapBottomBars();
    void SetAccelerators();
    void OnClose(wxCloseEvent& event);
    void OnDeviceStopped(wxThreadEvent& event);
    void OnHelpCommand(wxCommandEvent& event);
    void OnUpdateUnbuilt(wxUpdateUIEvent& event);
    // True for a request of this frame's own menus, bars and windows.
    bool ComesFromThisFrame(const wxUpdateUIEvent& event) const;

    wxAuiManager m_dock;
    wxStatusBar* m_wndStatusBar = nullptr;
    wxString m_strFilePane;      // pane 0 as the program file last set it
    CToolBarEx* m_bars[4] = {};  // the main bar 128, then the bottom bars 130, 154, 156
    std::unique_ptr<wxHtmlHelpController> m_pHelp;
};
