// Element parameter dialog: the working copy of a page's table.
#include "params/block_param_page_dlg.h"

#include <wx/odcombo.h>

CBlockParamPageDlg::CBlockParamPageDlg(int nKind, unsigned nTemplate, BlockTable table)
    : CElementPageDlg(nKind, nTemplate), m_tableKind(table) {}

void CBlockParamPageDlg::TakeTable(std::span<const uint8_t> area) {
    m_table.assign(area.begin(), area.end());
    m_tableOrig = m_table;
}

std::span<uint8_t> CBlockParamPageDlg::Record(int nIndex) {
    const BlockTableInfo& info = BlockTableOf(m_tableKind);
    if (nIndex < 0 || nIndex >= info.nRecords)
        return {};
    const size_t nOffset = 1 + size_t(info.nRecordBytes) * size_t(nIndex);
    if (nOffset + info.nRecordBytes > m_table.size())
        return {};
    return std::span<uint8_t>(m_table).subspan(nOffset, info.nRecordBytes);
}

void CBlockParamPageDlg::OnSelChangeNumber() {
    m_table = m_tableOrig;
    const wxOwnerDrawnComboBox* pList = NumberList();
    const int nSelection = pList ? pList->GetSelection() : wxNOT_FOUND;
    // The block shown is loaded again too: its fields would otherwise keep edits that the restored
    // copy no longer holds, and OK would store something else than they show.
    if (nSelection != wxNOT_FOUND)
        LoadBlock(nSelection);
}
