// Platform layer: the file dialogs of the program-file commands, behind one replaceable function so
// that tests can answer them (the native dialogs ignore a path set before they are shown).
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

struct FileChoice {
    bool bSave;               // a save dialog, which asks before it overwrites; else an open dialog
    wxString strFilter;       // "description|*.ext"
    wxString strDefaultName;  // the name offered in a save dialog
};

// Shows the dialog; the chosen path, or empty when it was cancelled.
wxString ChooseFile(wxWindow* pParent, const FileChoice& choice);

// Replaces the dialogs (tests); an empty function restores them.
void SetFileChooser(std::function<wxString(const FileChoice&)> chooser);
