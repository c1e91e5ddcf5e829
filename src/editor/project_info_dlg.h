// Ladder editor: the title block dialog: the eight texts printed at the top of every page and saved
// with the program. Each field takes one character less than its slot holds.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <array>

#include "model/program_store.h"

class wxTextCtrl;

// The text of a title slot, and a text written into one: cut, at a whole character, to the slot's
// size less its terminating zero, the rest of the slot zero.
wxString TitleSlotText(const TitleBlock& title, int nSlot);
void SetTitleSlotText(TitleBlock& title, int nSlot, const wxString& strText);

class CProjectInfoDlg : public wxDialog {
public:
    CProjectInfoDlg() = default;

    // Builds the window from dialog template 219; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Builds and runs the dialog on m_title: wxID_OK with the texts as typed, or wxID_CANCEL with
    // m_title unchanged.
    int DoModal(wxWindow* pParent = nullptr);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // The field of slot k (0..7), and the ninth field.
    wxTextCtrl* SlotControl(int k) const;
    wxTextCtrl* SheetControl() const;

    TitleBlock m_title{};
};
