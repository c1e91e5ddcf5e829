// Ladder editor: the find window and its result list.
#include "editor/find_dlg.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "core/message_dlg.h"
#include "core/rh5ladder_view.h"
#include "editor/result_list_ctrl.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

constexpr int FIND_ELEMENT_CHARS = 4;
constexpr int FIND_COMMENT_CHARS = 12;

// A missing control and one of another class both come back as null, since dynamic_cast of null is
// null as well. Callers therefore test the pointer, and the window still works when its template
// lacks a control.
template <class T>
T* Control(const wxWindow* pWindow, int nId) {
    return dynamic_cast<T*>(pWindow->FindWindow(nId));
}

// SetValue on a wxRadioButton raises no event, so setting the buttons from code does not run
// OnFindByElement or OnFindByComment.
void SetRadio(const wxWindow* pWindow, int nId, bool bValue) {
    if (auto* pRadio = Control<wxRadioButton>(pWindow, nId))
        pRadio->SetValue(bValue);
}

// A missing button reads as not chosen, which TransferDataFromWindow turns into a search by
// element, downwards.
bool RadioValue(const wxWindow* pWindow, int nId) {
    const auto* pRadio = Control<wxRadioButton>(pWindow, nId);
    return pRadio && pRadio->GetValue();
}

}  // namespace

bool CFindDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_FIND)))
        return false;
    // The list is made here because the template holds only a placeholder for it. If creating or
    // attaching it fails, the pointer goes back to null and the window opens without a list: Find
    // Next still works, while OnFindAll and OnHitAt return early.
    m_list = new CResultListCtrl;
    if (!m_list->Create(this, res::IDC_FIND_LIST) ||
        !wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", res::IDC_FIND_LIST), m_list,
                                                    this)) {
        m_list->Destroy();
        m_list = nullptr;
    }
    if (wxTextCtrl* pEdit = ElementEdit())
        pEdit->SetMaxLength(FIND_ELEMENT_CHARS);
    if (wxTextCtrl* pEdit = CommentEdit())
        pEdit->SetMaxLength(FIND_COMMENT_CHARS);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFindByElement(); }, res::IDC_FIND_BY_ELEMENT);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFindByComment(); }, res::IDC_FIND_BY_COMMENT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindNext(); }, res::IDC_FIND_NEXT);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindAll(); }, res::IDC_FIND_ALL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // Skip keeps the normal handling of the press. The position is in the window's own client
    // coordinates, as OnHitAt expects.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        OnHitAt(event.GetPosition());
    });
    // The view owns the window and only ever hides it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that can be refused only hides the window, and without Skip the default handling
        // does not follow. A forced close must reach that default handling, so it is passed on.
        if (event.CanVeto())
            OnCancel();
        else
            event.Skip();
    });
    // The hook sees a key before the focused control does, which is what lets OnCharHook stop
    // Enter even while a text field has the focus.
    Bind(wxEVT_CHAR_HOOK, &CFindDlg::OnCharHook, this);
    OnInitDialog();
    return true;
}

// The false result is no failure: the focus has already been set here, and Create ignores the
// value.
bool CFindDlg::OnInitDialog() {
    m_hits.clear();
    // OnFindAll goes back to the size recorded here.
    m_rcFull = GetRect();
    SetSize(m_rcFull);
    if (m_list) {
        // Columns are removed along with the items, so a repeated call does not add a second set.
        m_list->DeleteAllItems();
        m_list->DeleteAllColumns();
        const int nWidth = m_list->GetClientSize().x;
        // Column 0 stays empty and unseen: the first column of a list cannot be centred on every platform.
        m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 0);
        // The two visible columns share the client width two to one: a width of 300 gives 200 and
        // 100.
        m_list->InsertColumn(1, LoadResString(res::IDS_FIND_COL_ELEMENT), wxLIST_FORMAT_CENTRE,
                             nWidth * 2 / 3);
        m_list->InsertColumn(2, LoadResString(res::IDS_FIND_COL_ROW), wxLIST_FORMAT_CENTRE, nWidth / 3);
    }
    // Only the kind of search is reset; the texts and the direction keep their values. The
    // transfer must come after it to show the choice and enable the matching field.
    m_nFindBy = 0;
    TransferDataToWindow();
    if (wxTextCtrl* pEdit = ElementEdit())
        pEdit->SetFocus();
    return false;
}

wxTextCtrl* CFindDlg::ElementEdit() const {
    return Control<wxTextCtrl>(this, res::IDC_FIND_ELEMENT);
}

wxTextCtrl* CFindDlg::CommentEdit() const {
    return Control<wxTextCtrl>(this, res::IDC_FIND_COMMENT);
}

// ChangeValue is used because, unlike SetValue, it sends no text event. Only the field of the
// chosen search is enabled.
bool CFindDlg::TransferDataToWindow() {
    SetRadio(this, res::IDC_FIND_BY_ELEMENT, m_nFindBy == 0);
    SetRadio(this, res::IDC_FIND_BY_COMMENT, m_nFindBy == 1);
    SetRadio(this, res::IDC_FIND_UP, m_nDirection == 0);
    SetRadio(this, res::IDC_FIND_DOWN, m_nDirection != 0);
    if (wxTextCtrl* pEdit = ElementEdit()) {
        pEdit->ChangeValue(m_strElem);
        pEdit->Enable(m_nFindBy == 0);
    }
    if (wxTextCtrl* pEdit = CommentEdit()) {
        pEdit->ChangeValue(m_strComment);
        pEdit->Enable(m_nFindBy == 1);
    }
    return true;
}

// A text field that is missing leaves its member as it was.
bool CFindDlg::TransferDataFromWindow() {
    m_nFindBy = RadioValue(this, res::IDC_FIND_BY_COMMENT) ? 1 : 0;
    m_nDirection = RadioValue(this, res::IDC_FIND_UP) ? 0 : 1;
    if (const wxTextCtrl* pEdit = ElementEdit())
        m_strElem = pEdit->GetValue();
    if (const wxTextCtrl* pEdit = CommentEdit())
        m_strComment = pEdit->GetValue();
    return true;
}

// The field that comes into use takes the focus, so the text can be typed at once.
void CFindDlg::OnFindByElement() {
    if (wxTextCtrl* pEdit = CommentEdit())
        pEdit->Disable();
    if (wxTextCtrl* pEdit = ElementEdit()) {
        pEdit->Enable();
        pEdit->SetFocus();
    }
}

void CFindDlg::OnFindByComment() {
    if (wxTextCtrl* pEdit = ElementEdit())
        pEdit->Disable();
    if (wxTextCtrl* pEdit = CommentEdit()) {
        pEdit->Enable();
        pEdit->SetFocus();
    }
}

// The matcher is built from the members, so TransferDataFromWindow has to run first. Without a
// view it matches no cell.
CellMatcher CFindDlg::SearchMatcher() const {
    if (!m_pView)
        return [](int, int) { return false; };
    if (m_nFindBy == 0)
        return ElementNameMatcher(*m_pView, FindNameOfElement(std::string(m_strElem.utf8_str())));
    // Comments may be stored in UTF-8 or in a one-byte code page, as the ladder shows them.
    std::vector<std::string> texts = {std::string(m_strComment.utf8_str())};
    // The two forms differ beyond ASCII: é is the bytes C3 A9 in UTF-8 but the single byte E9
    // here. An empty conversion adds nothing to the texts.
    const wxCharBuffer bytes = m_strComment.To8BitData();
    if (bytes.data() && bytes.length() != 0)
        texts.emplace_back(bytes.data(), bytes.length());
    return CommentMatcher(*m_pView, std::move(texts));
}

void CFindDlg::OnFindNext() {
    TransferDataFromWindow();
    if (!m_pView)
        return;
    std::optional<LadderCursor> cursor;
    int nCol = 0, nRow = 0;
    // The cursor stays unset when the view has none; column 0, row 0 must not be passed as if it
    // were a real position.
    if (m_pView->FindCursorCell(nCol, nRow))
        cursor = LadderCursor{nCol, nRow};
    const FindDirection direction = m_nDirection == 0 ? FindDirection::Up : FindDirection::Down;
    if (const std::optional<LadderCellRef> hit =
            FindLadderCell(*m_pView, cursor, direction, SearchMatcher())) {
        // Showing the hit moves the cursor there, so the next press searches on from it.
        m_pView->ShowFoundCell(*hit);
        return;
    }
    CMessageDlg message;
    message.m_strText = m_nFindBy == 0 ? LoadResString(res::IDS_NOT_FOUND_BEFORE) + m_strElem
                                       : LoadResString(res::IDS_NO_COMMENT_BEFORE) + m_strComment;
    message.m_strText += LoadResString(res::IDS_NOT_FOUND_AFTER);
    message.m_strCaption = LoadResString(res::IDS_FIND_CAPTION);
    message.DoModal(this);
}

void CFindDlg::OnFindAll() {
    SetSize(m_rcFull.GetSize());
    TransferDataFromWindow();
    if (!m_list)
        return;
    // Lines and hits are emptied together, before the view is tested, so an old line can't point
    // at a cell that is no longer held.
    m_list->DeleteAllItems();
    m_hits.clear();
    if (!m_pView)
        return;
    m_hits = FindAllLadderCells(*m_pView, SearchMatcher());
    const LadderRowFlags rowFlags(m_pView->m_rowFlags);
    for (const LadderCellRef& cell : m_hits) {
        // A comment search lists the element of each cell it found; an element search the name sought.
        wxString strName = m_strElem;
        if (m_nFindBy == 1) {
            // A hit carries a display row, and comment rows take display rows without being
            // program lines, so the row is converted before the line is read.
            const ProgramLine& line = m_pView->m_program.Line(LadderLineOfRow(rowFlags, cell.nRow));
            strName = wxString::FromUTF8(LadderCellText(line, cell.nCell));
        }
        // Appending keeps line n of the list equal to m_hits[n], which OnHitAt relies on.
        const long nItem = m_list->InsertItem(m_list->GetItemCount(), wxString());
        m_list->SetItem(nItem, 1, strName);
        // Rows are counted from 0 but shown from 1 with three digits: row 6 appears as 007.
        m_list->SetItem(nItem, 2, wxString::Format("%.3d", cell.nRow + 1));
    }
    m_list->Refresh();
}

void CFindDlg::OnHitAt(wxPoint ptDialog) {
    if (!m_list || !m_pView)
        return;
    // The point is relative to the window, so it is converted to the list's coordinates before the
    // hit test.
    const long nItem = m_list->HitTestEx(MapClientPoint(this, ptDialog, m_list));
    // A press beside the lines, or a line without a stored cell, changes nothing.
    if (nItem < 0 || size_t(nItem) >= m_hits.size())
        return;
    m_list->ChooseItem(nItem);
    m_pView->ShowFoundCell(m_hits[size_t(nItem)]);
}

void CFindDlg::OnCancel() {
    Hide();
}

void CFindDlg::OnCharHook(wxKeyEvent& event) {
    // Enter would press a button the user did not choose: the window takes its commands from the
    // buttons alone.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        return;
    event.Skip();
}
