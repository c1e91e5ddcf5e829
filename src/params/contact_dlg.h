// Contact dialog: the modal dialog through which a contact cell gets its element. A tab per element
// (the contacts I to G, the edge contact, the wire and the blank cell), the element's number, and
// whether the contact is normally open or inverted (for the edge contact: the rising or the falling
// edge). It is handed the cell's four bytes and on OK hands back the four bytes to write; it changes
// nothing else.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "model/contact_cell_model.h"
#include "params/number_list_typing.h"

class wxCheckBox;
class wxNotebook;
class wxOwnerDrawnComboBox;
class wxPanel;
class CRH5LADDERView;

class CContactDlg : public wxDialog {
public:
    // The dialog for a contact of pView's program, whose series and Shift key it reads.
    explicit CContactDlg(CRH5LADDERView* pView);
    ~CContactDlg() override;
    CContactDlg(const CContactDlg&) = delete;
    CContactDlg& operator=(const CContactDlg&) = delete;

    // Builds the window from dialog template 159; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Builds the window and runs it after the caller set m_cell: wxID_OK with m_cell the cell to write,
    // or wxID_CANCEL with m_cell as it was.
    int DoModal(wxWindow* pParent = nullptr);

    // The dialog's handlers, called by its events and by tests.
    void OnInitDialog();
    // The tab nTab was chosen: its element on number 01, normally open.
    void OnSelChangeTab(int nTab);
    void OnOK();
    // A key pressed while the number list has the focus; false when it goes on to the list.
    bool OnNumberListKey(int nKey) { return m_typing.OnKey(nKey); }

    const std::vector<ContactTab>& Tabs() const { return m_tabs; }
    wxNotebook* TabCtrl() const { return m_pTabCtrl; }
    wxOwnerDrawnComboBox* NumberList() const;
    wxCheckBox* NormallyOpenBox() const;
    wxCheckBox* InvertedBox() const;

    ProgramLine::Contact m_cell = {0, {0, 0}, 0};  // in: the cell as found; out: the cell to write
    int m_bNormallyOpen = 1;                       // set on OK: 1 for an upper-case letter
    int m_nFirstKey = 0;                           // the key typed while the number list was closed; 0 none

private:
    // Shows fields in the controls, with the number list of their tab.
    void ShowFields(const ContactFields& fields);
    ContactFields ReadFields() const;
    // True while the view monitors or simulates: the dialog only shows the contact then, no tab
    // can be chosen and OK closes it as Cancel.
    bool IsViewRunning() const;
    // Moves the shared controls onto the page of tab nTab, where the tab control shows them.
    void MoveFieldsToTab(int nTab);
    // One box clicked: the two boxes are checked one at a time.
    void OnPolarityBox(bool bNormallyOpen);

    CRH5LADDERView* m_pView;
    wxNotebook* m_pTabCtrl = nullptr;
    wxWindow* m_pFields = nullptr;  // the panel of the controls every tab shares
    std::vector<ContactTab> m_tabs;
    std::vector<wxPanel*> m_tabHosts;
    CNumberListTyping m_typing{m_nFirstKey};
    bool m_bInitialised = false;
};
