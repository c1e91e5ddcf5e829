// Device link: the station search dialog.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CStationSearchDlg : public wxDialog {
public:
    CStationSearchDlg() = default;
};
