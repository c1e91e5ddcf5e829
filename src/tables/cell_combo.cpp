// Comments, data registers and text screens: the data-register kind list.
#include "tables/cell_combo.h"

#include <wx/combobox.h>

#include "model/register_cell_rules.h"
#include "tables/cell_grid.h"
#include "tables/register_list_ctrl.h"

namespace {

// Item i of the list is kind item i, so a list position can go straight to SetSelection and
// SetRowKind without a lookup.
wxArrayString KindNames() {
    wxArrayString names;
    for (int i = 0; i < REGISTER_KIND_ITEMS; ++i)
        names.Add(RegisterKindItemName(i));
    return names;
}

}  // namespace

CCellCombo::CCellCombo() : wxGridCellChoiceEditor(KindNames()) {}

void CCellCombo::Create(wxWindow* pParent, wxWindowID nId, wxEvtHandler* pEvtHandler) {
    wxGridCellChoiceEditor::Create(pParent, nId, pEvtHandler);
    CCellGrid::BindEditorControl(Combo());
    Combo()->Bind(wxEVT_COMBOBOX, &CCellCombo::OnSelected, this);
}

void CCellCombo::BeginEdit(int nRow, int nCol, wxGrid* pGrid) {
    m_pList = dynamic_cast<CRegisterListCtrl*>(pGrid);
    m_nRow = nRow;
    wxGridCellChoiceEditor::BeginEdit(nRow, nCol, pGrid);
    // The selection comes from the record, not from the cell's text. With another kind of grid or
    // no record, the base class's choice stays.
    if (const uint8_t* pRecord = m_pList ? m_pList->Record(nRow) : nullptr)
        Combo()->SetSelection(RegisterKindItemOf(pRecord));
}

void CCellCombo::ApplyEdit(int nRow, int, wxGrid* pGrid) {
    // OnSelected has already written the chosen kind, so closing the list only redraws the row
    // from its record.
    if (CRegisterListCtrl* pList = dynamic_cast<CRegisterListCtrl*>(pGrid))
        pList->ShowRecord(nRow);
}

void CCellCombo::OnSelected(wxCommandEvent& event) {
    event.Skip();
    // A selection of -1 means no item and must not reach the record.
    if (m_pList && event.GetSelection() >= 0)
        m_pList->SetRowKind(m_nRow, event.GetSelection());
}
