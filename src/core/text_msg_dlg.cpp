// Application core: the OK / Cancel question window; it fits itself to its text like the message
// window, with narrower margins and both buttons moving with the widening.
#include "core/text_msg_dlg.h"

#include <wx/dcclient.h>
#include <wx/xrc/xmlres.h>

#include "core/message_dlg.h"
#include "res/dialog_ids.h"

CTextMsgDlg g_dlgTextMsg;

namespace {

constexpr int TEXT_MSG_LEFT = 10;  // and the least margin on the right

}  // namespace

bool CTextMsgDlg::CWindow::Create(wxWindow* pParent, const wxString& strText) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_TEXT_MSG)))
        return false;
    m_strText = strText;
    m_font = CreateMessageFont();
    // Escape and the close box mean Cancel.
    SetEscapeId(res::IDC_MSG_CANCEL);
    Bind(wxEVT_PAINT, &CWindow::OnPaint, this);
    Bind(wxEVT_BUTTON, &CWindow::OnButton, this, res::IDC_MSG_OK);
    Bind(wxEVT_BUTTON, &CWindow::OnButton, this, res::IDC_MSG_CANCEL);
    FitToText();
    return true;
}

void CTextMsgDlg::CWindow::FitToText() {
    wxWindow* pOk = FindWindow(res::IDC_MSG_OK);
    if (!pOk)
        return;
    const MessageFit fit = FitMessageToText(GetClientSize(), pOk->GetRect().y,
                                            MeasureMessageText(m_strText, m_font), TEXT_MSG_LEFT);
    SetClientSize(fit.sizeClient);
    // The button pair stays centred under a widened text and keeps its distance from the bottom edge.
    for (int nId : {res::IDC_MSG_OK, res::IDC_MSG_CANCEL})
        if (wxWindow* pButton = FindWindow(nId))
            pButton->Move(pButton->GetPosition() + wxSize(fit.nWider / 2, fit.nTaller));
    m_rcText = fit.rcText;
}

void CTextMsgDlg::CWindow::PaintText(wxDC& dc) const {
    PaintMessageText(dc, m_rcText, m_strText, m_font, GetBackgroundColour());
}

void CTextMsgDlg::CWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintText(dc);
}

void CTextMsgDlg::CWindow::OnButton(wxCommandEvent& event) {
    if (IsModal())
        EndModal(event.GetId());
    else
        Hide();
}

int CTextMsgDlg::DoModal(wxWindow* pParent) {
    CWindow wnd;
    if (!wnd.Create(pParent, m_strText))
        return -1;
    return wnd.ShowModal();
}
