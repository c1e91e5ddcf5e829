// Application core: the document manager, which hands the file commands to the application and
// the document, and the recent files to the application's own lists.
#pragma once

#include <wx/docview.h>

class CDocManager : public wxDocManager {
public:
    CDocManager();

    // Every file the framework opens goes through the application's list rules.
    void AddFileToHistory(const wxString& strPath) override;
    // A program file that cannot be read is told of only once the window made for it is gone, so
    // nothing of the file stands behind the message.
    wxDocument* CreateDocument(const wxString& strPath, long nFlags = 0) override;
    // The framework's own list, beside the application's.
    void AddToFrameworkHistory(const wxString& strPath) { wxDocManager::AddFileToHistory(strPath); }

private:
    void OnNew(wxCommandEvent&);
    void OnOpen(wxCommandEvent&);
    void OnRecent(wxCommandEvent& event);
    void OnSave(wxCommandEvent&);
    void OnSaveAs(wxCommandEvent&);
    void OnNewConnect(wxCommandEvent&);
    void OnHelpFile(wxCommandEvent&);
    void OnAbout(wxCommandEvent&);
    void OnUpdateAlways(wxUpdateUIEvent& event);
    void OnUpdateRecent(wxUpdateUIEvent& event);
    void OnUpdateWithDocument(wxUpdateUIEvent& event);
};
