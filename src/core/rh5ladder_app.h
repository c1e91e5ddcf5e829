// Application core: the application object, its start-up and the program-wide globals it owns.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/file.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

#include "core/message_dlg.h"
#include "core/recent_file_list.h"

class CMainFrame;
class wxCmdLineParser;

// The program directory, without a trailing separator.
extern wxString g_strAppDir;
// The 16x16 glyph font, open from start-up until exit; null when it could not be opened.
extern wxFile* g_pGlyphFontFile;

// Glyph font layout: 94 x 94 GB2312 glyphs of 32 bytes (16 rows of two bytes, leftmost pixel in bit 7).
constexpr const char* GLYPH_FONT_NAME = "CHS16.FON";
constexpr size_t GLYPH_FONT_GLYPH_BYTES = 32;
constexpr size_t GLYPH_FONT_SIZE = 94 * 94 * GLYPH_FONT_GLYPH_BYTES;

// Reads the glyph of the GB2312 character (hi, lo) from the open font into pGlyph (32 bytes).
// Returns false, leaving pGlyph zero, when the font is not open, a byte is outside 0xA1..0xFE or
// the file is too short to hold the glyph.
bool ReadFontGlyph(uint8_t hi, uint8_t lo, uint8_t* pGlyph);

class CRH5LADDERApp : public wxApp {
public:
    CRH5LADDERApp();

    bool OnInit() override { return InitInstance(); }
    int OnExit() override;
    // A file named on the command line; no argument opens nothing, and one that cannot be opened leaves
    // the editor without a program.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Start-up; false ends the program.
    bool InitInstance();
    // Start-up from the resource library on, with g_strAppDir already set.
    bool StartUp();
    void ExitInstance();

    // The steps of start-up that later steps and tests call on their own.
    static wxString FindProgramDir();
    bool LoadResourceLibrary();
    bool OpenGlyphFont();
    // Opens the program named by the hand-over file of the temporary folder, then deletes the file.
    void TakeHandOverFile();
    // Creates the document manager, its template and the main frame.
    bool CreateFrames();
    // Writes the desktop entry and file type of programs for this executable when missing or changed.
    void RegisterDocumentType();

    // File commands.
    void OnFileNew();
    void OnFileOpen();
    void OnRecentFile(int nEntry);
    void OnNewConnect();
    void OnHelpFile();
    void OnAppAbout();
    // Opens a program file; true when it was opened or the command ended at the save question.
    bool OpenByPath(const wxString& strPath);
    // The framework's entry for command-line, dropped and shell-opened files.
    wxDocument* OpenDocumentFile(const wxString& strPath);
    // Adds a path to both recent-file lists unless m_bNoRecentAdd is set.
    void AddToRecentFileList(const wxString& strPath);
    // The child frame of a new view (the view's creation asks for it).
    wxFrame* CreateChildFrame(wxDocument* pDoc, wxView* pView);

    wxDocManager* GetDocManager() const { return m_pDocManager.get(); }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    // The main frame tells the application when it goes, so no command reaches a destroyed window.
    void OnMainFrameGone(CMainFrame* pFrame) {
        if (m_pMainFrame == pFrame)
            m_pMainFrame = nullptr;
    }
    CRecentFileList& GetRecentFiles() { return m_recentFiles; }
    // The program extension: the three characters before the last one of the file filter string.
    static wxString ProgramExtension();
    // The filter for the file dialogs.
    static wxString ProgramFileFilter();

    wxDocTemplate* m_pDocTemplate = nullptr;
    CMessageDlg m_dlgMessage;
    int m_bHasDocument = 0;
    int m_nLastModel = 0;
    int m_nLastExpansion = 0;
    wxString m_strLastModelName;
    wxDocument* m_pCurrentDoc = nullptr;
    int m_bNoRecentAdd = 0;

private:
    // The questions every command that replaces the program asks first; false ends the command.
    bool AskBeforeReplacing(bool bAskModes, int& nDisplayMode);
    bool AskSaveChanges();
    void RestoreDisplayMode(int nDisplayMode);
    void CloseFrameOf(wxDocument* pDoc);
    void FocusProgram();
    void ShowLinkState();
    void UpdateRecentMenu();

    std::unique_ptr<wxDocManager> m_pDocManager;
    CMainFrame* m_pMainFrame = nullptr;  // owned by the window system once shown
    CRecentFileList m_recentFiles;
    wxString m_strCommandLineFile;
};

wxDECLARE_APP(CRH5LADDERApp);
