// Comments, data registers and text screens: the element comment grid.
#include "tables/comment_list_ctrl.h"

#include "editor/ladder_paint_kit.h"
#include "tables/cell_text_edit.h"

bool CCommentListCtrl::Create(wxWindow* pParent, wxWindowID nId) {
    if (!CCellGrid::Create(pParent, nId, COL_COUNT))
        return false;
    wxFontInfo info(wxSize(0, 15));
    info.Family(wxFONTFAMILY_TELETYPE).Light();
    if (!PaintFixedFace().empty())
        info.FaceName(PaintFixedFace());
    m_font = wxFont(info);
    wxGridCellAttr* pComment = new wxGridCellAttr;
    pComment->SetEditor(new CCellTextEdit);
    pComment->SetFont(m_font);
    SetColAttr(COL_COMMENT, pComment);
    for (int nCol : {COL_NAME, COL_USED, COL_LIVE}) {
        wxGridCellAttr* pFixed = new wxGridCellAttr;
        pFixed->SetReadOnly();
        SetColAttr(nCol, pFixed);
    }
    SetColumnShares({1, 2, 1, 1});
    return true;
}
