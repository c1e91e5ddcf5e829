// Analog settings: the dialog of the sources and modes of the analog outputs AQ01..AQ04, run modally
// by the view's command on copies of the outputs' records, counts and modes. The change handlers keep
// the copies in step with the controls, so the caller takes them back after OK as they stand.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include "model/analog_settings_rules.h"

class wxChoice;
class wxStaticText;
class wxTextCtrl;
class CRH5LADDERView;

class CAnalogOutputDlg : public wxDialog {
public:
    CAnalogOutputDlg() = default;

    // Builds the window from dialog template 269 on m_settings, whose area and counts the caller
    // filled and whose modes are taken from pView; false when the resource library lacks it.
    bool Create(wxWindow* pParent, const CRH5LADDERView& view);
    int DoModal(wxWindow* pParent, const CRH5LADDERView& view);

    // Rebuilds the four outputs' controls and texts from the copies.
    void RefreshChannels();

    wxChoice* SourceList(int k) const;  // output k 0..3
    wxChoice* ModeList(int k) const;
    wxTextCtrl* CountEdit(int k) const;
    wxTextCtrl* RefNoEdit(int k) const;
    wxStaticText* Description(int k) const;
    wxStaticText* FocusText() const;

    AqSettings m_settings;  // the area, the counts and the modes the dialog edits
    wxString m_strCount[AQ_OUTPUTS] = {"0000", "0000", "0000", "0000"};
    wxString m_strRefNo[AQ_OUTPUTS];

private:
    void OnChangeSourceKind(int k);
    void OnChangeCount(int k);
    void OnChangeRefNo(int k);
    void OnChangeMode(int k);
    // The mode name of output k followed by its value label.
    wxString ChannelText(int k) const;
    // The output whose control has the focus, or -1.
    int FocusedOutput() const;
    void ShowFocusText(int nFocused);
};
