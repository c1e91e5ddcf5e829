// Comments, data registers and text screens: the in-place editor of a data register's value. It takes
// only the characters the row's operand kind allows (a refused key beeps), and what it closes with is
// stored into the register grid's working copy of the row's record.
#pragma once

#include <wx/grid.h>

class CRegisterListCtrl;

class CCellNumEdit : public wxGridCellTextEditor {
public:
    CCellNumEdit() = default;

    void Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) override;
    void BeginEdit(int nRow, int nCol, wxGrid* pGrid) override;
    // The value written into the record, shown back as the record now reads.
    void ApplyEdit(int nRow, int nCol, wxGrid* pGrid) override;
    // A key typed on a cell with no editor open: checked as if it replaced the cell's whole text.
    void StartingKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override { return new CCellNumEdit; }

private:
    bool Accepts(const wxString& strText, long nFrom, long nTo, wxChar ch) const;

    CRegisterListCtrl* m_pList = nullptr;
    int m_nRow = -1;
};
