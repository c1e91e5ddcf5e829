// Analog settings: the dialog of the gains and offsets of the analog inputs A01..A08, run modally by
// the view's command. Each edit keeps only what it may hold; OK stores the eight records and, online,
// writes them to the relay at once.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxTextCtrl;
class CRH5LADDERView;

constexpr int ANALOG_GAIN_CHANNELS = 8;

class CAnalogGainDlg : public wxDialog {
public:
    explicit CAnalogGainDlg(CRH5LADDERView* pView) : m_pView(pView) {}

    // Builds the window from dialog template 214 and loads the records; false when the resource
    // library lacks it.
    bool Create(wxWindow* pParent);
    int DoModal(wxWindow* pParent);

    bool TransferDataToWindow() override;
    // Takes the sixteen edits; false, with the message shown, when a gain edit holds no gain.
    bool TransferDataFromWindow() override;

    // Stores the gains and offsets (the document is marked modified when a record changed) and,
    // online, writes them to the relay. False only when a field was refused; a failed exchange ends
    // the writing but the dialog closes, the records keeping what was stored.
    bool Apply();

    wxTextCtrl* GainEdit(int n) const;  // channel n 0..7
    wxTextCtrl* OffsetEdit(int n) const;

    int m_nGain[ANALOG_GAIN_CHANNELS] = {10, 10, 10, 10, 10, 10, 10, 10};
    wxString m_strOffset[ANALOG_GAIN_CHANNELS];

private:
    void OnChangeGain(int n);
    void OnChangeOffset(int n);

    CRH5LADDERView* m_pView;
};
