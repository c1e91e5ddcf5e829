// Platform layer: the native file dialogs of the program-file commands.
#include "platform/ui/file_chooser.h"

#include <wx/filedlg.h>

namespace {
std::function<wxString(const FileChoice&)> g_fileChooser;
}

wxString ChooseFile(wxWindow* pParent, const FileChoice& choice) {
    if (g_fileChooser)
        return g_fileChooser(choice);
    const long nStyle = choice.bSave ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog dlg(pParent, wxString(), wxString(), choice.strDefaultName, choice.strFilter, nStyle);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

void SetFileChooser(std::function<wxString(const FileChoice&)> chooser) {
    g_fileChooser = std::move(chooser);
}
