// Comments, data registers and text screens: the element comment table.
#include "tables/elem_table_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/xrc/xmlres.h>

#include "core/ladder_canvas.h"
#include "core/rh5ladder_view.h"
#include "model/elem_note.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "sim/ui/screen_place.h"
#include "tables/comment_list_ctrl.h"

namespace {

constexpr int REFRESH_MS = 500;

}  // namespace

CElemTableDlg::~CElemTableDlg() {
    m_timer.Stop();
}

bool CElemTableDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_ELEM_TABLE)))
        return false;
    m_comboKind = dynamic_cast<wxChoice*>(FindWindow(res::IDC_ELEM_KIND));
    m_list = new CCommentListCtrl;
    if (!m_comboKind || !m_list->Create(this, res::IDC_ELEM_LIST) ||
        !wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", res::IDC_ELEM_LIST), m_list,
                                                    this)) {
        m_list->Destroy();
        m_list = nullptr;
        return false;
    }
    m_comboKind->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnKindChanged(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); }, res::IDC_ELEM_APPLY);
    // Cancel, Esc and the close box only hide the table: what was typed since the last store is dropped.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            Hide();
        else
            event.Skip();
    });
    m_timer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnRefresh(); });
    SetEscapeId(wxID_CANCEL);
    FitIntoDisplay(pParent);
    return true;
}

// On a screen smaller than the table it opens with the display's client area as its size, its grid
// scrolling, so that its buttons and every edge stay in reach. The toolkit keeps a top-level window
// from shrinking when its whole size is set, so the size goes through the client area.
void CElemTableDlg::FitIntoDisplay(const wxWindow* pOn) {
    const wxRect area = DisplayAreaOf(pOn ? pOn : this);
    wxSize size = GetSize();
    size.DecTo(area.GetSize());
    if (size == GetSize())
        return;
    SetMinSize(size);
    SetClientSize(size - (GetSize() - GetClientSize()));
    MoveToFreePlace(*this, wxRect(GetPosition(), size), area);
}

bool CElemTableDlg::Destroy() {
    m_timer.Stop();
    m_pElemNote = nullptr;
    m_pView = nullptr;
    return wxDialog::Destroy();
}

// The store the program uses now: reading a program puts a new one in place.
CElemNote* CElemTableDlg::CurrentStore() {
    if (m_pView)
        m_pElemNote = m_pView->m_pElemNote.get();
    return m_pElemNote;
}

void CElemTableDlg::FillTable() {
    if (!m_list || !m_comboKind)
        return;
    const int nModelCode = m_pView ? m_pView->ProgramModelCode() : 0;
    m_bHasH = true;
    // Once offered, a kind stays offered for the table's life.
    m_bHasP = m_bHasP || (nModelCode & MODEL_HAS_PWM) != 0;
    m_bHasL = m_bHasL || (nModelCode & MODEL_HAS_LINK) != 0;
    m_kinds = CommentTableKinds(m_bHasH, m_bHasP, m_bHasL);
    m_comboKind->Clear();
    for (const CommentKindItem& item : m_kinds)
        m_comboKind->Append(item.pszName);

    m_list->SetColLabelValue(CCommentListCtrl::COL_NAME, LoadResString(res::IDS_ELEM_TABLE_COL_NAME));
    m_list->SetColLabelValue(CCommentListCtrl::COL_COMMENT, LoadResString(res::IDS_ELEM_TABLE_COL_COMMENT));
    m_list->SetColLabelValue(CCommentListCtrl::COL_USED, LoadResString(res::IDS_ELEM_TABLE_COL_USED));
    m_list->SetColLabelValue(CCommentListCtrl::COL_LIVE, LoadResString(res::IDS_ELEM_TABLE_COL_LIVE));

    const bool bText = m_pView && m_pView->m_bShowElemText;
    const bool bNote = m_pView && m_pView->m_bShowOperandNote;
    const int nRadio = bText && bNote    ? res::IDC_ELEM_SHOW_BOTH
                       : bText && !bNote ? res::IDC_ELEM_SHOW_TEXT
                                         : res::IDC_ELEM_SHOW_NOTE;
    if (wxRadioButton* pRadio = dynamic_cast<wxRadioButton*>(FindWindow(nRadio)))
        pRadio->SetValue(true);

    // The kinds I .. H sit at the items of their number less one.
    m_nKindIndex = -1;
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i].nKind == m_nKind)
            m_nKindIndex = int(i);
    if (m_nKindIndex < 0) {
        m_nKind = nkInput;
        m_nKindIndex = 0;
    }
    m_comboKind->SetSelection(m_nKindIndex);
    FillRows(m_nKind);
    m_timer.Start(REFRESH_MS);
}

void CElemTableDlg::FillRows(int nKind) {
    if (!m_list)
        return;
    if (m_list->IsCellEditControlEnabled())
        m_list->DisableCellEditControl();
    m_list->BeginBatch();
    if (m_list->GetNumberRows() > 0)
        m_list->DeleteRows(0, m_list->GetNumberRows());
    const int nRows = CommentRowCount(nKind);
    m_list->AppendRows(nRows + 1);
    for (int nRow = 0; nRow < nRows; ++nRow)
        m_list->SetCellText(nRow, CCommentListCtrl::COL_NAME, CommentRowName(nKind, nRow));
    CElemNote* pStore = CurrentStore();
    if (const CElemNoteMap* pTable = pStore ? pStore->FindTable(nKind) : nullptr)
        for (const ElemNoteEntry& entry : pTable->GetEntries())
            if (entry.m_nKey >= 0 && entry.m_nKey < nRows)
                m_list->SetCellText(entry.m_nKey, CCommentListCtrl::COL_COMMENT,
                                    wxString::FromUTF8(entry.m_strText));
    m_used.assign(size_t(nRows), false);
    if (m_pView)
        MarkUsedRows(m_pView->m_lines, nKind, true, m_used);
    for (int nRow = 0; nRow < nRows; ++nRow)
        if (m_used[size_t(nRow)])
            m_list->SetCellText(nRow, CCommentListCtrl::COL_USED, "*");
    for (int nCol = 0; nCol < CCommentListCtrl::COL_COUNT; ++nCol)
        m_list->SetReadOnly(nRows, nCol);  // the empty row after the elements
    m_list->EndBatch();
    m_list->ForceRefresh();
}

bool CElemTableDlg::StoreComments() {
    CElemNote* pStore = CurrentStore();
    if (!m_list || !pStore)
        return false;
    if (m_list->IsCellEditControlEnabled())
        m_list->DisableCellEditControl();
    std::vector<std::string> texts;
    for (int nRow = 0; nRow < m_list->GetTableRows(); ++nRow)
        texts.push_back(m_list->GetCellValue(nRow, CCommentListCtrl::COL_COMMENT).utf8_string());
    return StoreCommentRows(*pStore, m_nKind, texts);
}

void CElemTableDlg::OnApply() {
    const bool bStored = StoreComments();
    if (m_pView) {
        auto Checked = [this](int nId) {
            const wxRadioButton* pRadio = dynamic_cast<wxRadioButton*>(FindWindow(nId));
            return pRadio && pRadio->GetValue();
        };
        const int nText = Checked(res::IDC_ELEM_SHOW_BOTH) ? 1 : Checked(res::IDC_ELEM_SHOW_NOTE) ? 0 : 1;
        const int nNote = Checked(res::IDC_ELEM_SHOW_BOTH) || Checked(res::IDC_ELEM_SHOW_NOTE) ? 1 : 0;
        const bool bFlags = nText != m_pView->m_bShowElemText || nNote != m_pView->m_bShowOperandNote;
        m_pView->m_bShowElemText = nText;
        m_pView->m_bShowOperandNote = nNote;
        // The comments are saved with the program, so a changed store is a changed program.
        if (bStored)
            if (wxDocument* pDoc = m_pView->GetDocument())
                pDoc->Modify(true);
        if ((bStored || bFlags) && m_pView->m_pCanvas)
            m_pView->m_pCanvas->Refresh();
    }
    Hide();
}

void CElemTableDlg::OnKindChanged() {
    if (!m_comboKind)
        return;
    const int nIndex = m_comboKind->GetSelection();
    if (nIndex == m_nKindIndex || nIndex < 0 || nIndex >= int(m_kinds.size()))
        return;
    m_nKindIndex = nIndex;
    if (StoreComments() && m_pView)
        if (wxDocument* pDoc = m_pView->GetDocument())
            pDoc->Modify(true);
    m_nKind = m_kinds[size_t(nIndex)].nKind;
    FillRows(m_nKind);
}

void CElemTableDlg::OnRefresh() {
    if (!m_list || !m_pView)
        return;
    const int nRows = std::min(m_list->GetTableRows(), CommentRowCount(m_nKind));
    if (m_pView->m_bSimulating || m_pView->m_bMonitoring) {
        if (!CommentKindHasLiveState(m_nKind))
            return;
        // Each state is one aligned int, read whole without the display lock; a tick may mix two polls,
        // the next one shows the newer states.
        for (int nRow = 0; nRow < nRows; ++nRow)
            m_list->SetCellText(nRow, CCommentListCtrl::COL_LIVE,
                                LiveRowState(m_pView->m_elemState, m_nKind, nRow) ? "*" : " ");
        return;
    }
    // Marks are only added here; the next fill takes away those of removed elements.
    MarkUsedRows(m_pView->m_lines, m_nKind, false, m_used);
    for (int nRow = 0; nRow < nRows && nRow < int(m_used.size()); ++nRow)
        if (m_used[size_t(nRow)])
            m_list->SetCellText(nRow, CCommentListCtrl::COL_USED, "*");
}
