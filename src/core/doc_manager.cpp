// Application core: routing of the file, help and About commands to the application and document.
#include "core/doc_manager.h"

#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "res/command_ids.h"

// New and Connect has no work until the device link connects; it stays disabled until then.
// clang-format off
wxBEGIN_EVENT_TABLE(CDocManager, wxDocManager)
    EVT_MENU(wxID_NEW, CDocManager::OnNew)
    EVT_MENU(wxID_OPEN, CDocManager::OnOpen)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE8, CDocManager::OnRecent)
    EVT_MENU(wxID_SAVE, CDocManager::OnSave)
    EVT_MENU(wxID_SAVEAS, CDocManager::OnSaveAs)
    EVT_MENU(res::ID_NEW_CONNECT, CDocManager::OnNewConnect)
    EVT_MENU(res::ID_HELP_FILE, CDocManager::OnHelpFile)
    EVT_MENU(wxID_ABOUT, CDocManager::OnAbout)
    EVT_UPDATE_UI(wxID_NEW, CDocManager::OnUpdateAlways)
    EVT_UPDATE_UI(wxID_OPEN, CDocManager::OnUpdateAlways)
    EVT_UPDATE_UI(res::ID_NEW_CONNECT, CDocManager::OnUpdateNever)
    EVT_UPDATE_UI(res::ID_HELP_FILE, CDocManager::OnUpdateAlways)
    EVT_UPDATE_UI(wxID_ABOUT, CDocManager::OnUpdateAlways)
    EVT_UPDATE_UI_RANGE(wxID_FILE1, wxID_FILE8, CDocManager::OnUpdateRecent)
    EVT_UPDATE_UI(wxID_SAVE, CDocManager::OnUpdateWithDocument)
    EVT_UPDATE_UI(wxID_SAVEAS, CDocManager::OnUpdateWithDocument)
wxEND_EVENT_TABLE()
    // clang-format on

    void CDocManager::AddFileToHistory(const wxString& strPath) {
    wxGetApp().AddToRecentFileList(strPath);
}

void CDocManager::OnNew(wxCommandEvent&) {
    wxGetApp().OnFileNew();
}
void CDocManager::OnOpen(wxCommandEvent&) {
    wxGetApp().OnFileOpen();
}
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

void CDocManager::OnSave(wxCommandEvent&) {
    if (auto* pDoc = wxDynamicCast(GetCurrentDocument(), CRH5LADDERDoc))
        pDoc->OnSaveProgram();
}

void CDocManager::OnSaveAs(wxCommandEvent&) {
    if (auto* pDoc = wxDynamicCast(GetCurrentDocument(), CRH5LADDERDoc))
        pDoc->OnSaveProgramAs();
}

void CDocManager::OnUpdateAlways(wxUpdateUIEvent& event) {
    event.Enable(true);
}

void CDocManager::OnUpdateNever(wxUpdateUIEvent& event) {
    event.Enable(false);
}

void CDocManager::OnUpdateRecent(wxUpdateUIEvent& event) {
    event.Enable(event.GetId() - wxID_FILE1 < wxGetApp().GetRecentFiles().GetCount());
}

void CDocManager::OnUpdateWithDocument(wxUpdateUIEvent& event) {
    event.Enable(GetCurrentDocument() != nullptr);
}
