// Application core: the whole-number fields of dialogs.
#include "core/int_field.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "platform/res_archive.h"
#include "res/string_ids.h"

// Parses the trimmed text as a long and checks the limits, both included, before narrowing to int,
// so a large number cannot wrap into the range. An empty text or one such as "12a" fails the
// parse.
bool ReadIntField(wxTextCtrl& edit, int nMin, int nMax, int& nValue) {
    wxString strText = edit.GetValue();
    strText.Trim(true).Trim(false);
    long nRead = 0;
    wxString strError;
    if (!strText.ToLong(&nRead))
        strError = LoadResString(res::IDS_PARSE_INT);
    else if (nRead < nMin || nRead > nMax)
        strError = wxString::Format(LoadResString(res::IDS_PARSE_INT_RANGE), nMin, nMax);
    if (strError.empty()) {
        nValue = int(nRead);
        return true;
    }
    wxMessageBox(strError, wxTheApp->GetAppDisplayName(), wxOK | wxICON_EXCLAMATION, edit.GetParent());
    // The message box is modal, so the focus moves back only once it is closed.
    edit.SetFocus();
    edit.SelectAll();
    return false;
}
