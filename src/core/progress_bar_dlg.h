// Application core: the modeless progress window of transfers, compare and the protocol.
// Created once with the view and shown and hidden as work starts and ends.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxGauge;

class CProgressBarDlg : public wxDialog {
public:
    CProgressBarDlg() = default;
    // Creates the hidden window from template 755; false when it cannot be created.
    bool Create(wxWindow* pParent = nullptr);

    // A step is shown by putting its text into m_strText, setting the range to the number of steps
    // and the position to the step number, then TransferDataToWindow() to show the text.
    void SetRange(int nSteps);
    // Clamped into 0..range, as the bar cannot show more than all of its steps.
    void SetPos(int nStep);
    // Shows m_strText in the step text.
    bool TransferDataToWindow() override;
    // Draws the shown window now, though a transfer keeps the event loop waiting: only the windows'
    // drawing is let through, never input, timers or queued calls.
    void Repaint();

    wxGauge* m_progress = nullptr;  // control 1282, owned by the window
    wxString m_strText;             // the step text, empty at construction
};
