// Comments, data registers and text screens: the grid of the data-register table. It holds the table's
// working copy of the program's DR parameter table; its editors write the copy and the cells at once,
// and only the dialog's OK copies it back into the program.
#pragma once

#include <cstdint>

#include "model/register_cell_rules.h"
#include "tables/cell_grid.h"

class CRegisterListCtrl : public CCellGrid {
public:
    // The columns: register name, kind, value, range.
    enum Column { COL_NAME, COL_KIND, COL_VALUE, COL_RANGE, COL_COUNT };

    CRegisterListCtrl() = default;
    bool Create(wxWindow* pParent, wxWindowID nId);

    // Shows the 240 registers of the working copy and one empty row; bSigned is the device's
    // signed-values setting, which decides the constants' range and text limit.
    void FillRows(bool bSigned);
    bool IsSigned() const { return m_bSigned; }

    // The working copy's record of row nRow (register DR nRow + 1), or none past the registers.
    uint8_t* Record(int nRow);
    // Writes a value cell's text into the row's record and shows the record's value; returns that text.
    wxString StoreValueText(int nRow, const wxString& strText);
    // Gives the row's record the kind of list item nItem, with its first value, and shows the row.
    void SetRowKind(int nRow, int nItem);
    // Shows the row's kind, value and range as its record reads.
    void ShowRecord(int nRow);

    // The working copy: lead byte, 240 records of 10 bytes, tail.
    uint8_t m_drTable[DR_TABLE_BYTES] = {};

protected:
    bool IsEditableColumn(int nCol) const override { return nCol == COL_KIND || nCol == COL_VALUE; }
    bool KeepsTab() const override { return false; }

private:
    bool m_bSigned = false;
};
