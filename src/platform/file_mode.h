// Platform layer: the access mode of files that the program writes. A file is written whole to a
// temporary file beside its place, which the system creates readable by its owner alone.
#pragma once

#include <wx/string.h>

// The permission bits of an existing file (wxPosixPermissions), or -1 when it has none to read.
int FilePermissions(const wxString& strPath);

// The permission bits that a file created afresh gets on this system: read and write for everyone,
// less the user's file-creation mask.
int NewFilePermissions();
