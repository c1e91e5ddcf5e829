// Device link: the dialog of the relay's system settings and the program's station number, run
// modally by the view's command. Its OK stores the settings in the program and, online, sends them to
// the relay at once.
#pragma once

#include <wx/dialog.h>

#include "model/program_data.h"

class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxRadioButton;
class wxTextCtrl;
class CRH5LADDERView;

class CSystemSetDlg : public wxDialog {
public:
    explicit CSystemSetDlg(CRH5LADDERView* pView) : m_pView(pView) {}

    // Builds the window from dialog template 223; false when the resource library lacks it.
    bool Create(wxWindow* pParent);
    // Builds the window and runs it; wxID_OK after an OK that closed it.
    int DoModal(wxWindow* pParent);

    bool TransferDataToWindow() override;
    // Takes the controls into the members; false, with the message shown, when an edit holds no
    // number of its range.
    bool TransferDataFromWindow() override;

    // Takes the controls, stores the settings and the station (the document is marked modified when
    // something it saves changed) and, online, sends them. False when a field was refused or an
    // exchange failed: the dialog stays open, the program keeps what was stored.
    bool Apply();

    wxTextCtrl* Edit(int nId) const;
    wxCheckBox* Check(int nId) const;
    wxChoice* List(int nId) const;
    wxRadioBox* Group(int nId) const;
    wxRadioButton* Radio(int nId) const;

    int m_nStation = 0;     // edit 1194: the document's station, shown only
    int m_nNewStation = 0;  // edit 1195
    int m_sysSet[SYSSET_COUNT] = {};
    int m_nDeviceSet[6] = {};

private:
    // Shows the time setting's pair: on with its edit, or off with 6 in the disabled edit.
    void ShowTimeSetting(bool bOn);

    CRH5LADDERView* m_pView;
    unsigned m_nGroupsChosen = 0;  // bit n: the user chose in the n-th radio group
};
