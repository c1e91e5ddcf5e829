// Application core: the one-button message window, and the font, text geometry and painting that
// both of the program's message windows share.
#include "core/message_dlg.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"

CMessageDlg g_dlgMessage;

namespace {

constexpr int MSG_TEXT_TOP = 10;
constexpr int MSG_TEXT_GAP = 20;   // between the text's last line and the button row
constexpr int MSG_TEXT_LEFT = 20;  // and the least margin on the right

const wxString& MessageFaceName() {
    // Asked once: the set of installed faces does not change while the program runs.
    static const wxString s_strFace = [] {
        for (const char* pszFace : {"Courier New", "Liberation Mono"})
            if (wxFontEnumerator::IsValidFacename(pszFace))
                return wxString(pszFace);
        return wxString();
    }();
    return s_strFace;
}

}  // namespace

wxFont CreateMessageFont() {
    wxFontInfo info(9);
    info.Family(wxFONTFAMILY_TELETYPE);
    if (!MessageFaceName().empty())
        info.FaceName(MessageFaceName());
    return wxFont(info);
}

wxSize MeasureMessageText(const wxString& strText, const wxFont& font) {
    wxBitmap bmp(1, 1);
    wxMemoryDC dc(bmp);
    dc.SetFont(font);
    wxCoord nWidth = 0, nHeight = 0;
    dc.GetMultiLineTextExtent(strText, &nWidth, &nHeight);
    return wxSize(nWidth, nHeight);
}

MessageFit FitMessageToText(wxSize sizeTemplate, int nButtonTop, wxSize sizeText, int nTextLeft) {
    MessageFit fit;
    fit.nWider = std::max(0, sizeText.x + 2 * nTextLeft - sizeTemplate.x);
    fit.nTaller = std::max(0, MSG_TEXT_TOP + sizeText.y + MSG_TEXT_GAP - nButtonTop);
    fit.sizeClient = sizeTemplate + wxSize(fit.nWider, fit.nTaller);
    fit.rcText = wxRect(wxPoint(nTextLeft, MSG_TEXT_TOP), sizeText);
    return fit;
}

void PaintMessageText(wxDC& dc, const wxRect& rcText, const wxString& strText, const wxFont& font,
                      const wxColour& colBack) {
    dc.SetFont(font);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.SetTextBackground(colBack);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    // Line by line with the measured line height, so the drawing matches the measured rectangle.
    wxCoord nWidth = 0, nHeight = 0, nLineHeight = 0;
    dc.GetMultiLineTextExtent(strText, &nWidth, &nHeight, &nLineHeight);
    int y = rcText.y;
    for (const wxString& strLine : wxSplit(strText, '\n', '\0')) {
        dc.DrawText(strLine, rcText.x, y);
        y += nLineHeight;
    }
}

bool CMessageWindowBase::LoadTemplate(wxWindow* pParent, unsigned nTemplate, const wxString& strText,
                                      std::initializer_list<int> buttons) {
    // A message without an owner belongs to the main window, over which the template centres it.
    if (!pParent && wxTheApp) {
        wxWindow* pMain = wxTheApp->GetTopWindow();
        if (pMain && pMain->IsShown() && !pMain->IsBeingDeleted())
            pParent = pMain;
    }
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", nTemplate)))
        return false;
    m_strText = strText;
    m_font = CreateMessageFont();
    SetEscapeId(res::IDC_MSG_CANCEL);
    Bind(wxEVT_PAINT, &CMessageWindowBase::OnPaint, this);
    for (int nId : buttons)
        Bind(wxEVT_BUTTON, &CMessageWindowBase::OnButton, this, nId);
    return true;
}

void CMessageWindowBase::PaintText(wxDC& dc) const {
    PaintMessageText(dc, m_rcText, m_strText, m_font, GetBackgroundColour());
}

void CMessageWindowBase::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintText(dc);
}

void CMessageWindowBase::OnButton(wxCommandEvent& event) {
    if (IsModal())
        EndModal(event.GetId());
    else
        Hide();
}

bool CMessageDlg::CWindow::Create(wxWindow* pParent, const wxString& strText, const wxString& strCaption) {
    // Escape and the close box press the one button, so every way out returns its id.
    if (!LoadTemplate(pParent, res::IDD_MESSAGE, strText, {res::IDC_MSG_CANCEL}))
        return false;
    if (!strCaption.empty())
        SetTitle(strCaption);
    // A top-level window with a single child and no sizer stretches that child over its client area
    // on every resize; the button keeps the size and place that FitToText gives it instead.
    Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
    FitToText();
    return true;
}

void CMessageDlg::CWindow::FitToText() {
    wxWindow* pButton = FindWindow(res::IDC_MSG_CANCEL);
    if (!pButton)
        return;
    const wxRect rcButton = pButton->GetRect();
    const MessageFit fit =
        FitMessageToText(GetClientSize(), rcButton.y, MeasureMessageText(m_strText, m_font), MSG_TEXT_LEFT);
    // Left and top stay; the button keeps its distance from the bottom edge and is centred again.
    SetClientSize(fit.sizeClient);
    pButton->Move((fit.sizeClient.x - rcButton.width) / 2, rcButton.y + fit.nTaller);
    m_rcText = fit.rcText;
}

int CMessageDlg::DoModal(wxWindow* pParent) {
    CWindow wnd;
    if (!wnd.Create(pParent, m_strText, m_strCaption))
        return -1;
    return wnd.ShowModal();
}

bool AskYesNo(wxWindow* pParent, unsigned nQuestionId) {
    wxMessageDialog dlg(pParent, LoadResString(nQuestionId), wxTheApp->GetAppDisplayName(),
                        wxYES_NO | wxICON_QUESTION);
    return dlg.ShowModal() == wxID_YES;
}
