// Contact dialog: its tabs, the controls every tab shares and the cell its OK hands back.
#include "params/contact_dlg.h"

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <initializer_list>

#include "core/rh5ladder_view.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

namespace {

// The description label wraps at this width, about that of the tabs above it.
constexpr int DESCRIPTION_WIDTH = 840;

}  // namespace

CContactDlg::CContactDlg(CRH5LADDERView* pView) : m_pView(pView) {}

CContactDlg::~CContactDlg() = default;

bool CContactDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_CONTACT)))
        return false;
    m_pTabCtrl = dynamic_cast<wxNotebook*>(FindWindow(res::IDC_CONTACT_TABS));
    wxOwnerDrawnComboBox* pList = NumberList();
    if (!m_pTabCtrl || !pList || !NormallyOpenBox() || !InvertedBox())
        return false;
    m_pFields = pList->GetParent();
    // A typed number needs nothing further: the list's selection is read on OK.
    m_typing.Attach(pList, {});
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    // While the view runs the dialog only shows the contact it was opened on. The tab control may
    // show the other tab chosen even after the veto, so the shown one is chosen again afterwards.
    m_pTabCtrl->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        if (event.GetEventObject() != m_pTabCtrl || !IsViewRunning())
            return;
        event.Veto();
        const int nShown = event.GetOldSelection();
        CallAfter([this, nShown] {
            if (nShown != wxNOT_FOUND && m_pTabCtrl->GetSelection() != nShown)
                m_pTabCtrl->ChangeSelection(size_t(nShown));
        });
    });
    m_pTabCtrl->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (event.GetEventObject() == m_pTabCtrl)
            OnSelChangeTab(event.GetSelection());
    });
    NormallyOpenBox()->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPolarityBox(true); });
    InvertedBox()->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPolarityBox(false); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    return true;
}

int CContactDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

bool CContactDlg::IsViewRunning() const {
    return m_pView && (m_pView->m_bMonitoring || m_pView->m_bSimulating);
}

wxOwnerDrawnComboBox* CContactDlg::NumberList() const {
    return dynamic_cast<wxOwnerDrawnComboBox*>(FindWindow(res::IDC_CONTACT_NUMBER));
}

wxCheckBox* CContactDlg::NormallyOpenBox() const {
    return dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_CONTACT_OPEN));
}

wxCheckBox* CContactDlg::InvertedBox() const {
    return dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_CONTACT_INVERTED));
}

void CContactDlg::OnInitDialog() {
    if (m_bInitialised || !m_pTabCtrl)
        return;
    m_bInitialised = true;
    const bool bLimit200 = m_pView && m_pView->m_bLimit200;
    m_tabs = ContactTabs(bLimit200);
    for (ContactTab tab : m_tabs) {
        auto* pHost = new wxPanel(m_pTabCtrl);
        pHost->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_pTabCtrl->AddPage(pHost, ContactTabLabel(tab));
        m_tabHosts.push_back(pHost);
    }
    const ContactFields fields = ContactFieldsFromCell(m_cell, bLimit200, m_pView && m_pView->m_bShiftDown);
    const int nTab = int(std::ranges::find(m_tabs, fields.tab) - m_tabs.begin());
    m_pTabCtrl->ChangeSelection(size_t(nTab));
    MoveFieldsToTab(nTab);
    ShowFields(fields);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Digits typed at once choose the number; without a number the tabs have the keys.
    if (NumberList()->IsEnabled())
        NumberList()->SetFocus();
    else
        m_pTabCtrl->SetFocus();
}

void CContactDlg::MoveFieldsToTab(int nTab) {
    if (!m_pFields || nTab < 0 || size_t(nTab) >= m_tabHosts.size())
        return;
    wxPanel* pHost = m_tabHosts[size_t(nTab)];
    if (m_pFields->GetParent() == pHost)
        return;
    if (wxSizer* pOld = m_pFields->GetContainingSizer())
        pOld->Detach(m_pFields);
    wxWindow* pOldParent = m_pFields->GetParent();
    m_pFields->Reparent(pHost);
    pHost->GetSizer()->Add(m_pFields, 1, wxEXPAND | wxALL, 4);
    m_pFields->Show();
    // A window moved into a shown one is shown again only when the class library is next idle; until
    // then its focused list cannot take a key, and the release of the key that opened the dialog is
    // often waiting already. The idle step is run for the fields now.
    m_pFields->OnInternalIdle();
    pHost->Layout();
    if (pOldParent != pHost)
        pOldParent->Layout();
}

void CContactDlg::ShowFields(const ContactFields& fields) {
    const bool bLimit200 = m_pView && m_pView->m_bLimit200;
    if (auto* pKind = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_CONTACT_KIND)))
        pKind->SetLabel(ContactKindLabel(fields.tab));
    wxWindow* pRange = FindWindow(res::IDC_CONTACT_RANGE);
    if (auto* pRangeText = dynamic_cast<wxStaticText*>(pRange))
        pRangeText->SetLabel(ContactRangeLabel(fields.tab, bLimit200));
    wxOwnerDrawnComboBox* pList = NumberList();
    pList->Clear();
    const int nCount = ContactNumberCount(fields.tab, bLimit200);
    for (int n = 1; n <= nCount; ++n)
        pList->Append(wxString::Format("%.2X", n));
    // A tab without numbers shows an empty list, not the last tab's number.
    pList->SetSelection(fields.nEntry >= 0 && fields.nEntry < nCount ? fields.nEntry : wxNOT_FOUND);
    pList->Enable(nCount > 0);
    if (pRange)
        pRange->Enable(nCount > 0);
    if (EditionShowsKindDescription(LoadResString(res::IDS_BRAND_CODE)))
        if (auto* pText = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_KIND_TEXT))) {
            pText->SetLabel(LoadResString(ContactDescriptionId(fields.tab)));
            pText->Wrap(DESCRIPTION_WIDTH);
        }
    NormallyOpenBox()->SetValue(fields.bNormallyOpen);
    InvertedBox()->SetValue(!fields.bNormallyOpen);
    NormallyOpenBox()->Enable(fields.bPolarityEnabled);
    InvertedBox()->Enable(fields.bPolarityEnabled);
    if (IsViewRunning())
        for (wxWindow* pControl :
             std::initializer_list<wxWindow*>{pList, pRange, NormallyOpenBox(), InvertedBox()})
            if (pControl)
                pControl->Disable();
    if (m_pFields)
        m_pFields->Layout();
}

ContactFields CContactDlg::ReadFields() const {
    ContactFields fields;
    const int nTab = m_pTabCtrl ? m_pTabCtrl->GetSelection() : wxNOT_FOUND;
    if (nTab >= 0 && size_t(nTab) < m_tabs.size())
        fields.tab = m_tabs[size_t(nTab)];
    fields.nEntry = NumberList()->GetSelection();
    fields.bNormallyOpen = NormallyOpenBox()->GetValue();
    fields.bPolarityEnabled = NormallyOpenBox()->IsEnabled();
    return fields;
}

void CContactDlg::OnSelChangeTab(int nTab) {
    if (nTab < 0 || size_t(nTab) >= m_tabs.size() || IsViewRunning())
        return;
    MoveFieldsToTab(nTab);
    ShowFields(ContactFieldsOfTab(m_tabs[size_t(nTab)]));
}

void CContactDlg::OnPolarityBox(bool bNormallyOpen) {
    NormallyOpenBox()->SetValue(bNormallyOpen);
    InvertedBox()->SetValue(!bNormallyOpen);
}

void CContactDlg::OnOK() {
    // What the dialog showed while the view runs was for looking only: OK changes nothing then.
    if (IsViewRunning()) {
        SetReturnCode(wxID_CANCEL);
        if (IsModal())
            EndModal(wxID_CANCEL);
        return;
    }
    const ContactFields fields = ReadFields();
    m_bNormallyOpen = fields.bNormallyOpen ? 1 : 0;
    m_cell = ContactCellFromFields(fields);
    SetReturnCode(wxID_OK);
    if (IsModal())
        EndModal(wxID_OK);
}
