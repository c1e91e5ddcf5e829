// Element parameter dialog: the pages' shared window, number list and hex typing.
#include "params/element_page_dlg.h"

#include <wx/dcclient.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "model/element_dialog_rules.h"
#include "model/hex_number_field.h"
#include "params/controls/mode_picture.h"
#include "platform/res_archive.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

wxDEFINE_EVENT(EVT_PAGE_GROWN, wxCommandEvent);

namespace {

// The wrapping width of a description without a width of its own, in dialog units (about 520 pixels
// at the default font), so that a larger text scale widens the label rather than adding lines only.
constexpr int DESCRIPTION_WIDTH_DLU = 300;

}  // namespace

bool CElementPageDlg::CreatePage(wxWindow* pParent) {
    if (HasWindow())
        return true;
    if (!wxXmlResource::Get()->LoadPanel(this, pParent, wxString::Format("%u", m_nTemplate)))
        return false;
    BindNumberList();
    Bind(wxEVT_CHAR_HOOK, &CElementPageDlg::OnCharHook, this);
    OnInitDialog();
    return true;
}

// Enter confirms the whole dialog from every control of the page, a list with the focus included
// (left alone, a focused list would open on Enter). An open list (the number list, a register list)
// takes its Enter itself: it chooses the entry and closes.
void CElementPageDlg::OnCharHook(wxKeyEvent& event) {
    const int nKey = event.GetKeyCode();
    wxWindow* pDialog = wxGetTopLevelParent(this);
    const bool bListOpen = std::ranges::any_of(GetChildren(), [](const wxWindow* pChild) {
        const auto* pList = dynamic_cast<const wxOwnerDrawnComboBox*>(pChild);
        return pList && pList->IsPopupShown();
    });
    if ((nKey != WXK_RETURN && nKey != WXK_NUMPAD_ENTER) || bListOpen || !pDialog) {
        event.Skip();
        return;
    }
    BeforeConfirm(dynamic_cast<wxWindow*>(event.GetEventObject()));
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(this);
    pDialog->GetEventHandler()->ProcessEvent(ok);
}

wxOwnerDrawnComboBox* CElementPageDlg::NumberList() const {
    return dynamic_cast<wxOwnerDrawnComboBox*>(FindWindow(res::IDC_PAGE_NUMBER));
}

bool CElementPageDlg::IsViewRunning() const {
    return m_pView && (m_pView->m_bMonitoring || m_pView->m_bSimulating);
}

bool CElementPageDlg::IsLimit200() const {
    return m_pView && m_pView->m_bLimit200;
}

int CElementPageDlg::FocusControlId() const {
    return res::IDC_PAGE_NUMBER;
}

void CElementPageDlg::OnInitDialog() {
    wxOwnerDrawnComboBox* pList = NumberList();
    if (!pList || !FillsNumberList())
        return;
    const int nCount = PageNumberCount(m_nKind, IsLimit200());
    pList->Clear();
    for (int n = 1; n <= nCount; ++n)
        pList->Append(wxString::Format("%.2X", n));
    if (auto* pRange = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_PAGE_RANGE)))
        pRange->SetLabel(wxString::Format("(01-%.2X)", nCount));
}

void CElementPageDlg::LoadBlock(int nIndex) {
    m_nIndex = nIndex;
    wxOwnerDrawnComboBox* pList = NumberList();
    if (pList && nIndex >= 0 && unsigned(nIndex) < pList->GetCount())
        pList->SetSelection(nIndex);
}

void CElementPageDlg::OnSelChangeNumber() {
    if (const wxOwnerDrawnComboBox* pList = NumberList(); pList && pList->GetSelection() != wxNOT_FOUND)
        m_nIndex = pList->GetSelection();
}

void CElementPageDlg::DisableWhileRunning(std::initializer_list<int> controls) {
    if (!IsViewRunning())
        return;
    if (wxWindow* pList = NumberList())
        pList->Disable();
    for (int nId : controls)
        if (wxWindow* pControl = FindWindow(nId))
            pControl->Disable();
}

void CElementPageDlg::BindNumberList() {
    wxOwnerDrawnComboBox* pList = NumberList();
    if (!pList)
        return;
    pList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelChangeNumber(); });
    m_typing.Attach(pList, [this] { OnSelChangeNumber(); });
}

void CElementPageDlg::ShowKindText(unsigned nStringId) {
    if (LoadResString(res::IDS_BRAND_CODE) == "HUV")
        return;
    ShowDescription(res::IDC_KIND_TEXT, LoadResString(nStringId));
}

int CElementPageDlg::DescriptionWidth(const wxStaticText& label) {
    const int nTemplateWidth = label.GetMinSize().GetWidth();
    return nTemplateWidth > 0 ? nTemplateWidth
                              : label.ConvertDialogToPixels(wxSize(DESCRIPTION_WIDTH_DLU, 0)).GetWidth();
}

void CElementPageDlg::ShowDescription(int nId, const wxString& strText) {
    auto* pLabel = dynamic_cast<wxStaticText*>(FindWindow(nId));
    if (!pLabel)
        return;
    pLabel->SetLabel(strText);
    pLabel->Wrap(DescriptionWidth(*pLabel));
    pLabel->InvalidateBestSize();
    const wxSize needed = pLabel->GetBestSize();
    const wxSize has = pLabel->GetSize();
    if (needed.GetWidth() <= has.GetWidth() && needed.GetHeight() <= has.GetHeight())
        return;
    // The label's template gave it one line; the wrapped text may need more, so the page measures
    // itself again and the dialog around it grows.
    Layout();
    wxCommandEvent event(EVT_PAGE_GROWN);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void CElementPageDlg::BindModePicture(std::function<int()> nBitmapId) {
    wxWindow* pFrame = FindWindow(res::IDC_MODE_PICTURE);
    if (!pFrame)
        return;
    pFrame->Bind(wxEVT_PAINT, [pFrame, nBitmapId](wxPaintEvent&) {
        wxPaintDC dc(pFrame);
        DrawModePicture(dc, wxRect(pFrame->GetClientSize()), nBitmapId());
    });
}

void CElementPageDlg::RefreshModePicture() {
    if (wxWindow* pFrame = FindWindow(res::IDC_MODE_PICTURE))
        pFrame->Refresh();
}

int CElementPageDlg::CheckHexEdit(wxTextCtrl* pEdit, wxString& strPrevious, int nMax, bool bClamp) {
    if (!pEdit)
        return 0;
    return TakeHexResult(
        pEdit, strPrevious,
        CheckHexNumberField(pEdit->GetValue().ToStdString(), int(pEdit->GetInsertionPoint()), nMax, bClamp));
}

int CElementPageDlg::TakeHexResult(wxTextCtrl* pEdit, wxString& strPrevious, const HexFieldResult& result) {
    if (!pEdit)
        return 0;
    if (!result.bAccepted) {
        const long nCaret = pEdit->GetInsertionPoint();
        pEdit->ChangeValue(strPrevious);
        pEdit->SetInsertionPoint(std::clamp<long>(nCaret - 1, 0, long(strPrevious.size())));
        return 0;
    }
    strPrevious = wxString(result.strText);
    if (pEdit->GetValue() != strPrevious)
        pEdit->ChangeValue(strPrevious);
    pEdit->SetInsertionPoint(result.nCaret);
    return result.nNumber;
}
