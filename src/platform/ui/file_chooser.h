// Platform layer: the file dialogs of the program-file commands, behind one replaceable function so
// that tests can answer them (the native dialogs ignore a path set before they are shown).
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>

class wxFileDialog;
class wxWindow;

struct FileChoice {
    bool bSave;               // a save dialog, which asks before it overwrites; else an open dialog
    wxString strFilter;       // "description|*.ext"
    wxString strDefaultName;  // the name offered in a save dialog
    wxString strTitle;        // the command's own words
    wxString strOpenFile;     // the open program's file; empty while it has none
    wxString strFolder;       // where the dialog starts: ChooseFile fills it in (StartFolder)
};

// Where a file dialog starts: the folder of the open file, else the folder of the file chosen last
// in this session, else the user's documents folder. Never the working folder, which for an editor
// started from the desktop is the program's own.
wxString StartFolder(const wxString& strOpenFile, const wxString& strLastFolder,
                     const wxString& strDocuments);

// The folder of the file chosen last in this session (empty before the first choice); every file
// dialog's choice, the print's file among them, updates it.
wxString LastChosenFolder();
void RememberChosenFolder(const wxString& strPath);
// The user's documents folder (the desktop's setting for it, else the home folder).
wxString DocumentsFolder();

// The dialog as ChooseFile shows it, from a choice whose folder is filled in.
std::unique_ptr<wxFileDialog> MakeFileDialog(wxWindow* pParent, const FileChoice& choice);

// Shows the dialog at its start folder; the chosen path, or empty when it was cancelled.
wxString ChooseFile(wxWindow* pParent, const FileChoice& choice);

// Replaces the dialogs (tests); an empty function restores them. The replacement is handed the
// choice with its start folder, and its answer counts as a choice of the user's.
void SetFileChooser(std::function<wxString(const FileChoice&)> chooser);
