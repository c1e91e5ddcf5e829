// Application core: routing of the file, help and About commands to the application and document.
#include "core/doc_manager.h"

#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "platform/kind_of.h"
#include "res/command_ids.h"

// Binds the menu commands and their enabling to this object. Handlers bound at run time are tried
// before the base class's event table, and since none of them skips its event, the framework's own
// handling of these commands does not run. New, Open, the recent files, connect, help and About go
// to the application, while the two saves go to the current document.
CDocManager::CDocManager() {
    Bind(wxEVT_MENU, &CDocManager::OnNew, this, wxID_NEW);
    Bind(wxEVT_MENU, &CDocManager::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &CDocManager::OnRecent, this, wxID_FILE1, wxID_FILE8);
    Bind(wxEVT_MENU, &CDocManager::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &CDocManager::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &CDocManager::OnNewConnect, this, res::ID_NEW_CONNECT);
    Bind(wxEVT_MENU, &CDocManager::OnHelpFile, this, res::ID_HELP_FILE);
    Bind(wxEVT_MENU, &CDocManager::OnAbout, this, wxID_ABOUT);
    // The casts give ids from different sources one element type, which the braced list needs.
    for (int nCommand :
         {int(wxID_NEW), int(wxID_OPEN), int(res::ID_NEW_CONNECT), int(res::ID_HELP_FILE), int(wxID_ABOUT)})
        Bind(wxEVT_UPDATE_UI, &CDocManager::OnUpdateAlways, this, nCommand);
    Bind(wxEVT_UPDATE_UI, &CDocManager::OnUpdateRecent, this, wxID_FILE1, wxID_FILE8);
    Bind(wxEVT_UPDATE_UI, &CDocManager::OnUpdateWithDocument, this, wxID_SAVE);
    Bind(wxEVT_UPDATE_UI, &CDocManager::OnUpdateWithDocument, this, wxID_SAVEAS);
}

// The application's list calls back through AddToFrameworkHistory, which names the base method
// explicitly and so does not end up here again.
void CDocManager::AddFileToHistory(const wxString& strPath) {
    wxGetApp().AddToRecentFileList(strPath);
}

// The unread-file report runs after the base call whether that returned a document or null.
wxDocument* CDocManager::CreateDocument(const wxString& strPath, long nFlags) {
    wxDocument* pDoc = wxDocManager::CreateDocument(strPath, nFlags);
    CRH5LADDERDoc::TellUnreadFile();
    return pDoc;
}

void CDocManager::OnNew(wxCommandEvent&) {
    wxGetApp().OnFileNew();
}
void CDocManager::OnOpen(wxCommandEvent&) {
    wxGetApp().OnFileOpen();
}
// Turns the menu id into a list index from 0: wxID_FILE1 gives 0 and wxID_FILE8 gives 7.
void CDocManager::OnRecent(wxCommandEvent& event) {
    wxGetApp().OnRecentFile(event.GetId() - wxID_FILE1);
}
void CDocManager::OnNewConnect(wxCommandEvent&) {
    wxGetApp().OnNewConnect();
}
void CDocManager::OnHelpFile(wxCommandEvent&) {
    wxGetApp().OnHelpFile();
}
void CDocManager::OnAbout(wxCommandEvent&) {
    wxGetApp().OnAppAbout();
}

// Does nothing unless the current document is a CRH5LADDERDoc.
void CDocManager::OnSave(wxCommandEvent&) {
    if (auto* pDoc = AsKind<CRH5LADDERDoc>(GetCurrentDocument()))
        pDoc->OnSaveProgram();
}

void CDocManager::OnSaveAs(wxCommandEvent&) {
    if (auto* pDoc = AsKind<CRH5LADDERDoc>(GetCurrentDocument()))
        pDoc->OnSaveProgramAs();
}

void CDocManager::OnUpdateAlways(wxUpdateUIEvent& event) {
    event.Enable(true);
}

// With three recent files, wxID_FILE3 gives 2 < 3 and is enabled, while wxID_FILE4 gives 3 and is
// greyed.
void CDocManager::OnUpdateRecent(wxUpdateUIEvent& event) {
    event.Enable(event.GetId() - wxID_FILE1 < wxGetApp().GetRecentFiles().GetCount());
}

void CDocManager::OnUpdateWithDocument(wxUpdateUIEvent& event) {
    event.Enable(GetCurrentDocument() != nullptr);
}
