// Comments, data registers and text screens: the in-place kind list of a data register. Choosing a kind
// writes it into the row's record at once with the kind's first value, and the row shows its value and
// range straight away.
#pragma once

#include <wx/grid.h>

class CRegisterListCtrl;

class CCellCombo : public wxGridCellChoiceEditor {
public:
    CCellCombo();

    void Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) override;
    void BeginEdit(int nRow, int nCol, wxGrid* pGrid) override;
    // The kind cell shows the record's kind, however the list was left.
    void ApplyEdit(int nRow, int nCol, wxGrid* pGrid) override;
    wxGridCellEditor* Clone() const override { return new CCellCombo; }

private:
    void OnSelected(wxCommandEvent& event);

    CRegisterListCtrl* m_pList = nullptr;
    int m_nRow = -1;
};
