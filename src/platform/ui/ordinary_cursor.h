// Platform: the ordinary cursor while a message or dialog waits for the user in the middle of a
// stretch that shows the busy cursor. Setting the cursor over a busy one leaves the busy cursor over
// the windows behind the dialog; the busy cursor is ended instead, as at the end of the stretch, and
// begun again when the dialog is done.
#pragma once

#include <wx/utils.h>

class COrdinaryCursor {
public:
    COrdinaryCursor() {
        while (wxIsBusy()) {
            wxEndBusyCursor();
            ++m_nLevels;
        }
    }
    ~COrdinaryCursor() {
        for (int i = 0; i < m_nLevels; ++i)
            wxBeginBusyCursor();
    }
    COrdinaryCursor(const COrdinaryCursor&) = delete;
    COrdinaryCursor& operator=(const COrdinaryCursor&) = delete;

private:
    int m_nLevels = 0;  // the busy cursors ended, begun again at the end
};
