// Platform layer: the file that a print to a file goes to. The desktop's print dialog offers a file
// of its own choice (in the working folder, which for an editor started from the desktop is the
// program's own) unless the print's settings name one.
#pragma once

#include <wx/string.h>

class wxPrintData;

// The print dialog offers strPath for a print to a file. False where the print system has no such
// setting.
bool OfferPrintFile(wxPrintData& data, const wxString& strPath);

// The file the settings name for a print to a file (the one offered, or the one the user chose in
// the dialog); empty when they name none.
wxString PrintFileOf(const wxPrintData& data);
