// Platform layer: the user's configuration folder.
#include "platform/user_config.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

wxString UserConfigDir(const wxString& strBrand) {
    wxString strBase;
    // A relative value counts as unset, since its meaning would change with the working folder.
    if (!wxGetEnv("XDG_CONFIG_HOME", &strBase) || !wxIsAbsolutePath(strBase))
        strBase = wxFileName(wxGetHomeDir(), ".config").GetFullPath();
    const wxString strDir = wxFileName(strBase, strBrand).GetFullPath();
    // The full flag also makes missing parents and accepts an existing folder.
    wxFileName::Mkdir(strDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return strDir;
}
