// Application core: the OK / Cancel question window; it fits itself to its text like the message
// window, with narrower margins and both buttons moving with the widening.
#include "core/text_msg_dlg.h"

#include "res/dialog_ids.h"

CTextMsgDlg g_dlgTextMsg;

namespace {

constexpr int TEXT_MSG_LEFT = 10;  // and the least margin on the right

}  // namespace

bool CTextMsgDlg::CWindow::Create(wxWindow* pParent, const wxString& strText) {
    // Escape and the close box mean Cancel.
    if (!LoadTemplate(pParent, res::IDD_TEXT_MSG, strText, {res::IDC_MSG_OK, res::IDC_MSG_CANCEL}))
        return false;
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

int CTextMsgDlg::DoModal(wxWindow* pParent) {
    CWindow wnd;
    if (!wnd.Create(pParent, m_strText))
        return -1;
    return wnd.ShowModal();
}
