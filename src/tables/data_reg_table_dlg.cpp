// Comments, data registers and text screens: the data-register table.
#include "tables/data_reg_table_dlg.h"

#include <wx/button.h>
#include <wx/xrc/xmlres.h>

#include <cstring>

#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "tables/register_list_ctrl.h"

// The grid is created in code and put into the template's placeholder with its id. The caller's
// table must hold at least DR_TABLE_BYTES bytes.
bool CDataRegTableDlg::Create(wxWindow* pParent, const uint8_t* pTable, bool bSigned) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_DATA_REG_TABLE)))
        return false;
    m_list = new CRegisterListCtrl;
    if (!m_list->Create(this, res::IDC_DATA_REG_LIST) ||
        !wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", res::IDC_DATA_REG_LIST), m_list,
                                                    this)) {
        // Clearing the pointer after the failed attach lets OnInitDialog, OnOK and GetTable, which
        // all test it, run without a grid.
        m_list->Destroy();
        m_list = nullptr;
        return false;
    }
    // From here on edits touch only this copy. It and m_bSigned must be set before OnInitDialog,
    // which fills the rows from them.
    std::memcpy(m_list->m_drTable, pTable, DR_TABLE_BYTES);
    m_bSigned = bSigned;
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    return OnInitDialog();
}

bool CDataRegTableDlg::OnInitDialog() {
    if (!m_list)
        return true;
    m_list->SetColLabelValue(CRegisterListCtrl::COL_NAME, LoadResString(res::IDS_DR_TABLE_COL_NAME));
    m_list->SetColLabelValue(CRegisterListCtrl::COL_KIND, LoadResString(res::IDS_DR_TABLE_COL_KIND));
    m_list->SetColLabelValue(CRegisterListCtrl::COL_VALUE, LoadResString(res::IDS_DR_TABLE_COL_VALUE));
    m_list->SetColLabelValue(CRegisterListCtrl::COL_RANGE, LoadResString(res::IDS_DR_TABLE_COL_RANGE));
    m_list->FillRows(m_bSigned);
    return true;
}

void CDataRegTableDlg::OnOK() {
    if (m_list && m_list->IsCellEditControlEnabled())
        m_list->DisableCellEditControl();
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

const uint8_t* CDataRegTableDlg::GetTable() const {
    // The pointer leads into the grid, a child window of this dialog, so the caller must copy the
    // bytes before the dialog is destroyed.
    return m_list ? m_list->m_drTable : nullptr;
}
