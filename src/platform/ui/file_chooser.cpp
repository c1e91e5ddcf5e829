// Platform layer: the native file dialogs of the program-file commands.
#include "platform/ui/file_chooser.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {
// While this is empty, ChooseFile shows the native dialog; otherwise the function answers in its
// place.
std::function<wxString(const FileChoice&)> g_fileChooser;
// Kept in memory only, and changed only by a path that has a folder part.
wxString g_strLastFolder;
}  // namespace

wxString StartFolder(const wxString& strOpenFile, const wxString& strLastFolder,
                     const wxString& strDocuments) {
    // The open file wins only if its path names a folder: "/a/b.x" gives "/a", while a bare "b.x"
    // falls through to the last folder.
    if (!strOpenFile.empty()) {
        const wxString strFolder = wxFileName(strOpenFile).GetPath();
        if (!strFolder.empty())
            return strFolder;
    }
    return strLastFolder.empty() ? strDocuments : strLastFolder;
}

wxString LastChosenFolder() {
    return g_strLastFolder;
}

void RememberChosenFolder(const wxString& strPath) {
    const wxString strFolder = wxFileName(strPath).GetPath();
    // A bare file name keeps the earlier folder rather than clearing it.
    if (!strFolder.empty())
        g_strLastFolder = strFolder;
}

wxString DocumentsFolder() {
    return wxStandardPaths::Get().GetDocumentsDir();
}

std::unique_ptr<wxFileDialog> MakeFileDialog(wxWindow* pParent, const FileChoice& choice) {
    const long nStyle = choice.bSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    return std::make_unique<wxFileDialog>(pParent, choice.strTitle, choice.strFolder, choice.strDefaultName,
                                          choice.strFilter, nStyle);
}

wxString ChooseFile(wxWindow* pParent, const FileChoice& choice) {
    // The caller's choice is const, so the start folder goes into a copy, replacing whatever
    // strFolder held.
    FileChoice placed = choice;
    placed.strFolder = StartFolder(choice.strOpenFile, LastChosenFolder(), DocumentsFolder());
    wxString strPath;
    if (g_fileChooser) {
        strPath = g_fileChooser(placed);
    } else {
        const std::unique_ptr<wxFileDialog> pDialog = MakeFileDialog(pParent, placed);
        if (pDialog->ShowModal() == wxID_OK)
            strPath = pDialog->GetPath();
    }
    // A cancelled dialog leaves the path empty, and the remembered folder stays as it was.
    if (!strPath.empty())
        RememberChosenFolder(strPath);
    return strPath;
}

void SetFileChooser(std::function<wxString(const FileChoice&)> chooser) {
    g_fileChooser = std::move(chooser);
}
