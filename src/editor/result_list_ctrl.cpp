// Ladder editor: the result list of the find and compare windows.
#include "editor/result_list_ctrl.h"

#include <wx/control.h>
#include <wx/dcclient.h>

// A handler in front of the body window's own: the body paints itself first, then the chosen line is drawn
// over what it painted. A bound handler could only run before the body's painting.
class CResultListCtrl::CPaintAfter : public wxEvtHandler {
public:
    explicit CPaintAfter(CResultListCtrl& list) : m_list(list) {}

    bool ProcessEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_PAINT)
            return wxEvtHandler::ProcessEvent(event);
        if (wxEvtHandler* pNext = GetNextHandler())
            pNext->ProcessEvent(event);
        wxPaintDC dc(m_list.m_pBody);
        m_list.PaintChosenItem(dc);
        return true;
    }

private:
    CResultListCtrl& m_list;
};

CResultListCtrl::~CResultListCtrl() {
    if (m_pBody && m_pPaintAfter)
        m_pBody->RemoveEventHandler(m_pPaintAfter);
    delete m_pPaintAfter;
}

bool CResultListCtrl::Create(wxWindow* pParent, wxWindowID nId) {
    if (!CCellListCtrl::Create(pParent, nId))
        return false;
    m_pBody = GetBodyWindow();
    m_pPaintAfter = new CPaintAfter(*this);
    m_pBody->PushEventHandler(m_pPaintAfter);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK})
        m_pBody->Bind(type, &CResultListCtrl::OnBodyMouse, this);
    m_pBody->Bind(wxEVT_KEY_DOWN, &CResultListCtrl::OnBodyKey, this);
    m_pBody->Bind(wxEVT_MOUSEWHEEL, &CResultListCtrl::OnTakeFocus, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CResultListCtrl::OnTakeFocus, this);
    return true;
}

long CResultListCtrl::GetChosenItem() const {
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CResultListCtrl::ChooseItem(long nItem) {
    if (nItem < 0 || nItem >= GetItemCount())
        return;
    SetItemState(nItem, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    Refresh();
}

void CResultListCtrl::PaintChosenItem(wxDC& dc) const {
    const long nItem = GetChosenItem();
    wxRect rc;
    if (nItem < 0 || !m_pBody || !GetItemRect(nItem, rc))
        return;
    rc.SetPosition(MapClientPoint(this, rc.GetPosition(), m_pBody));
    dc.SetPen(wxPen(CHOSEN_FRAME));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(rc);
    wxFont font = GetFont();
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    int x = rc.GetLeft();
    for (int nCol = 0; nCol < GetColumnCount(); ++nCol) {
        const int nWidth = GetColumnWidth(nCol);
        wxRect rcText(x + 2, rc.GetTop(), nWidth - 4, rc.GetHeight());
        x += nWidth;
        if (rcText.GetWidth() <= 0)
            continue;
        const wxString strText =
            wxControl::Ellipsize(GetItemText(nItem, nCol), dc, wxELLIPSIZE_END, rcText.GetWidth());
        dc.DrawLabel(strText, rcText, wxALIGN_CENTRE);
    }
}

void CResultListCtrl::OnBodyMouse(wxMouseEvent& event) {
    event.Skip();
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        ChooseItem(HitTestEx(MapClientPoint(m_pBody, event.GetPosition(), this)));
    // The window the list sits in hit-tests the list at the point and acts on the line there.
    wxWindow* pTop = wxGetTopLevelParent(this);
    if (!pTop)
        return;
    wxMouseEvent forwarded(event);
    forwarded.SetEventObject(pTop);
    forwarded.SetId(pTop->GetId());
    forwarded.SetPosition(MapClientPoint(m_pBody, event.GetPosition(), pTop));
    pTop->GetEventHandler()->ProcessEvent(forwarded);
}

void CResultListCtrl::OnBodyKey(wxKeyEvent& event) {
    event.Skip();
    // Tab stays with the list, where it moves the focus on through the window as usual.
    wxWindow* pParent = wxGetTopLevelParent(this);
    if (event.GetKeyCode() == WXK_TAB || !pParent)
        return;
    wxKeyEvent forwarded(event);
    forwarded.SetEventObject(pParent);
    forwarded.SetId(pParent->GetId());
    pParent->GetEventHandler()->ProcessEvent(forwarded);
}

void CResultListCtrl::OnTakeFocus(wxEvent& event) {
    event.Skip();
    SetFocus();
}
