// Platform layer: reading a file's permission bits and the user's file-creation mask.
#include "platform/file_mode.h"

#include <wx/filefn.h>

#ifdef __UNIX__
#include <sys/stat.h>
#endif

int FilePermissions(const wxString& strPath) {
#ifdef __UNIX__
    struct stat st;
    if (stat(strPath.fn_str(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
#else
    return wxFileExists(strPath) ? int(wxS_DEFAULT) : -1;
#endif
}

int NewFilePermissions() {
#ifdef __UNIX__
    // The mask can only be read by setting it; it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return int(wxS_DEFAULT & ~mask);
#else
    return int(wxS_DEFAULT);
#endif
}
