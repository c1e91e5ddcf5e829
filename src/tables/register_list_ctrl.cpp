// Comments, data registers and text screens: the data-register grid.
#include "tables/register_list_ctrl.h"

#include "tables/cell_combo.h"
#include "tables/cell_num_edit.h"

// Shows the register table as grid rows that are views of the records in m_drTable. Create sets an
// editor or read-only state per column and must come before FillRows, which builds the rows. Edits
// go into the record first, through StoreValueText or SetRowKind, and ShowRecord then rereads it,
// so the cells show what was stored and not what was typed.
bool CRegisterListCtrl::Create(wxWindow* pParent, wxWindowID nId) {
    if (!CCellGrid::Create(pParent, nId, COL_COUNT))
        return false;
    wxGridCellAttr* pKind = new wxGridCellAttr;
    pKind->SetEditor(new CCellCombo);
    SetColAttr(COL_KIND, pKind);
    wxGridCellAttr* pValue = new wxGridCellAttr;
    pValue->SetEditor(new CCellNumEdit);
    SetColAttr(COL_VALUE, pValue);
    for (int nCol : {COL_NAME, COL_RANGE}) {
        wxGridCellAttr* pFixed = new wxGridCellAttr;
        pFixed->SetReadOnly();
        SetColAttr(nCol, pFixed);
    }
    SetColumnShares({1, 1, 1, 2});
    return true;
}

uint8_t* CRegisterListCtrl::Record(int nRow) {
    // Skips the lead byte: row 2 starts at byte 21. The blank last row, 240, gets null, which the
    // callers take as nothing to do.
    return nRow >= 0 && nRow < DR_REGISTERS ? m_drTable + 1 + DR_RECORD_BYTES * nRow : nullptr;
}

void CRegisterListCtrl::FillRows(bool bSigned) {
    // Set before the rows are filled, because ShowRecord uses it for the range text.
    m_bSigned = bSigned;
    BeginBatch();
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    AppendRows(DR_REGISTERS + 1);
    for (int nRow = 0; nRow < DR_REGISTERS; ++nRow) {
        // Register numbers are hexadecimal and start at 1: row 9 is DR0A, row 239 is DRF0.
        SetCellValue(nRow, COL_NAME, wxString::Format("DR%.2X", nRow + 1));
        ShowRecord(nRow);
    }
    for (int nCol = 0; nCol < COL_COUNT; ++nCol)
        SetReadOnly(DR_REGISTERS, nCol);  // the empty row after the registers
    EndBatch();
}

void CRegisterListCtrl::ShowRecord(int nRow) {
    const uint8_t* pRecord = Record(nRow);
    if (!pRecord)
        return;
    SetCellText(nRow, COL_KIND, OperandKindText(pRecord));
    SetCellText(nRow, COL_VALUE, OperandValueText(pRecord));
    SetCellText(nRow, COL_RANGE, RegisterRangeText(RegisterKindOf(pRecord), m_bSigned));
}

wxString CRegisterListCtrl::StoreValueText(int nRow, const wxString& strText) {
    uint8_t* pRecord = Record(nRow);
    if (!pRecord)
        return strText;
    StoreRegisterText(pRecord, strText.ToStdString());
    ShowRecord(nRow);
    return OperandValueText(pRecord);
}

void CRegisterListCtrl::SetRowKind(int nRow, int nItem) {
    if (uint8_t* pRecord = Record(nRow)) {
        // The whole row is shown again, since value and range depend on the kind.
        SetRegisterKind(pRecord, nItem);
        ShowRecord(nRow);
    }
}
