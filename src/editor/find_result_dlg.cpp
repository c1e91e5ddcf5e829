// Ladder editor: the compare result list.
#include "editor/find_result_dlg.h"

#include <wx/xrc/xmlres.h>

#include "core/rh5ladder_view.h"
#include "editor/result_list_ctrl.h"
#include "model/program_compare.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

// Shows the compare's differences as list rows and turns a press on a row into a cursor move in
// the ladder view. Create builds the window and ShowDifferences stores the view and the new
// differences before OnInitDialog rebuilds the rows from them. Rows and m_diffs share one index,
// which OnHitAt relies on to find the difference under the pointer.
bool CFindResultDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_COMPARE_RESULT)))
        return false;
    m_list = new CResultListCtrl;
    // A list that cannot be made or attached does not fail the window: m_list goes back to null,
    // which OnInitDialog and OnHitAt both test before using it.
    if (!m_list->Create(this, res::IDC_COMPARE_LIST) ||
        !wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", res::IDC_COMPARE_LIST), m_list,
                                                    this)) {
        m_list->Destroy();
        m_list = nullptr;
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CANCEL);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        OnHitAt(event.GetPosition());
    });
    // The view owns the window and only ever hides it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            Hide();
        else
            event.Skip();
    });
    return OnInitDialog();
}

void CFindResultDlg::ShowDifferences(CRH5LADDERView* pView, std::deque<CompareDifference> diffs,
                                     wxWindow* pParent) {
    if (!GetHandle()) {
        if (!Create(pParent))
            return;
        CentreOnParent();
    }
    m_pView = pView;
    // Must be stored before the OnInitDialog call below. The one inside Create ran too early and
    // saw only the old m_diffs.
    m_diffs = std::move(diffs);
    Show();
    Raise();
    OnInitDialog();
}

bool CFindResultDlg::OnInitDialog() {
    m_rcWindow = GetRect();
    if (!m_list)
        return true;
    m_list->DeleteAllItems();
    m_list->DeleteAllColumns();
    const int nWidth = m_list->GetClientSize().x;
    // Column 0 stays empty and unseen: the first column of a list cannot be centred on every platform.
    m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 0);
    m_list->InsertColumn(1, LoadResString(res::IDS_DIFF_COL_NUMBER), wxLIST_FORMAT_CENTRE, nWidth / 4);
    m_list->InsertColumn(2, LoadResString(res::IDS_DIFF_COL_ROW), wxLIST_FORMAT_CENTRE, nWidth / 4);
    m_list->InsertColumn(3, LoadResString(res::IDS_DIFF_COL_KIND), wxLIST_FORMAT_CENTRE, nWidth / 2);
    // This placeholder row has no entry in m_diffs, so OnHitAt returns early on an empty m_diffs
    // and a press here does nothing.
    if (m_diffs.empty()) {
        m_list->InsertItem(0, wxString());
        m_list->SetItem(0, 1, "0");
        m_list->SetItem(0, 2, LoadResString(res::IDS_NO_DIFFERENCES));
        return true;
    }
    for (size_t i = 0; i < m_diffs.size(); ++i) {
        // Rows go in at the index of their difference; sorting or filtering the list alone would
        // make OnHitAt pick the wrong one.
        const long nItem = m_list->InsertItem(long(i), wxString());
        const CompareDifferenceTexts texts = DifferenceTexts(int(i), m_diffs[i]);
        m_list->SetItem(nItem, 1, wxString::FromUTF8(texts.strNumber));
        m_list->SetItem(nItem, 2, wxString::FromUTF8(texts.strRow));
        m_list->SetItem(nItem, 3, wxString::FromUTF8(texts.strKind));
    }
    return true;
}

void CFindResultDlg::OnHitAt(wxPoint ptDialog) {
    if (m_diffs.empty() || !m_list || !m_pView)
        return;
    const long nItem = m_list->HitTestEx(MapClientPoint(this, ptDialog, m_list));
    if (nItem < 0 || size_t(nItem) >= m_diffs.size())
        return;
    m_list->ChooseItem(nItem);
    const CompareDifference& diff = m_diffs[size_t(nItem)];
    // Grid columns alternate cell and link: cell 1 gives column 2, its vertical link column 3, and
    // cell 3 gives column 6, the coil.
    const int nCol = 2 * diff.nCell + (diff.nKind == DIFF_VERTICAL_LINK ? 1 : 0);
    // SetCursorCell refuses a row no longer in use, as when the program has shrunk since the
    // compare; the view then stays where it is.
    if (m_pView->SetCursorCell(nCol, diff.nRow))
        m_pView->ScrollToLine(diff.nRow);
}
