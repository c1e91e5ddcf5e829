// Device link: the dialog of the relay's LCD language, run modally by the device settings command. Its
// OK stores the language in the program and, online, sends it to the relay at once.
#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxRadioBox;
class CRH5LADDERView;

class CLcdLanguageDlg : public wxDialog {
public:
    explicit CLcdLanguageDlg(CRH5LADDERView* pView) : m_pView(pView) {}

    // Builds the window from dialog template 756; false when the resource library lacks it.
    bool Create(wxWindow* pParent);
    // Builds the window and runs it; wxID_OK after an OK that closed it.
    int DoModal(wxWindow* pParent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // Takes the controls, stores the language (the document is marked modified when it changed) and,
    // online, sends it. False when an exchange failed: the dialog stays open, the program keeps what
    // was stored.
    bool Apply();

    wxRadioBox* ChoiceBox() const;
    wxChoice* ExtList() const;

    int m_nChoice = 0;      // radio group 1285: languages 1..8, or 8 for the list's
    int m_nExtChoice = -1;  // combo 1307

private:
    CRH5LADDERView* m_pView;
};
