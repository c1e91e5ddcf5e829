// Application core: the modeless panel in which the two values of the view are typed while
// simulating. Held by the view from its construction; its window is created on first use.
#pragma once

#include <wx/dialog.h>

class CRH5LADDERView;
class wxTextCtrl;

class CTwoValueDlg : public wxDialog {
public:
    static constexpr int VALUE_MIN = 0;
    static constexpr int VALUE_MAX = 1000;

    CTwoValueDlg() = default;
    // Creates the hidden panel from template 784 and shows m_nValue1 and m_nValue2 in its edits.
    bool Create(wxWindow* pParent);

    // Takes both edits through the range check; when both pass they become m_nValue1, m_nValue2 and
    // the view's m_twoValues. A refused edit is reported, gets the focus, and nothing is passed on.
    void OnApply();

    bool TransferDataToWindow() override;
    // False, after the message, when an edit holds no whole number or one outside 0..1000; the members
    // are left as they were.
    bool TransferDataFromWindow() override;

    CRH5LADDERView* m_pView = nullptr;  // the view that owns the panel and receives the values
    int m_nValue1 = 1;                  // edit 1003
    int m_nValue2 = 1;                  // edit 1007

private:
    wxTextCtrl* ValueEdit(int nId) const;
    bool ReadValue(int nId, int& nValue);
    void OnCharHook(wxKeyEvent& event);
};
