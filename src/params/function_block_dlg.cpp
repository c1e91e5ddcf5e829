// Element parameter dialog: its tabs, the hosting of the pages and the checks of OK.
#include "params/function_block_dlg.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "sim/ui/screen_place.h"

namespace {

constexpr int COIL_PREFIX_NORMAL = int(CoilMode::Normal);
constexpr int COIL_PREFIX_PAIRED_TIMER = 'P';
constexpr int TIMER_PAIRED_INDEX = 3;

bool IsCoilPageKind(int nKind) {
    return nKind == ekOutput || nKind == ekExpOutput || nKind == ekMarker || nKind == ekNMarker;
}

// A short list of tabs stays on one row; a long one (up to 20 on a 300-line model with P and link
// blocks) takes two, so the dialog keeps about the width of its pages and no tab is out of view.
constexpr int TAB_ROW_MAX = 12;
constexpr int TAB_STRIP_BORDER = 8;

int TabColumns(int nTabs) {
    return nTabs <= TAB_ROW_MAX ? std::max(nTabs, 1) : (nTabs + 1) / 2;
}

// A page that scrolls moves by this many pixels a step.
constexpr int PAGE_SCROLL_STEP = 10;

}  // namespace

CFunctionBlockDlg::CFunctionBlockDlg(CRH5LADDERView* pView)
    : m_pView(pView), m_pDoc(pView ? pView->GetProgramDoc() : nullptr) {
    for (CElementPageDlg* pPage : Pages())
        pPage->m_pView = pView;
}

CFunctionBlockDlg::~CFunctionBlockDlg() = default;

std::array<CElementPageDlg*, 19> CFunctionBlockDlg::Pages() {
    return {&m_pageAS, &m_pageQ, &m_pageY,     &m_pageM,  &m_pageN,  &m_pageH,  &m_pageP,
            &m_pageL,  &m_pageC, &m_pageT,     &m_pageR,  &m_pageMD, &m_pagePI, &m_pageMX,
            &m_pageAR, &m_pageG, &m_pageShift, &m_pageDR, &m_pageMU};
}

CElementPageDlg* CFunctionBlockDlg::PageOfKind(int nKind) {
    for (CElementPageDlg* pPage : Pages())
        if (pPage->Kind() == nKind)
            return pPage;
    return nullptr;
}

bool CFunctionBlockDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_FUNCTION_BLOCK)))
        return false;
    m_pTabCtrl = dynamic_cast<wxBookCtrlBase*>(FindWindow(res::IDC_ELEM_TABS));
    if (!m_pTabCtrl)
        return false;
    m_pTabStrip = new wxPanel(this);
    if (wxSizer* pSizer = m_pTabCtrl->GetContainingSizer())
        pSizer->Insert(0, m_pTabStrip, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, TAB_STRIP_BORDER);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    // A page whose texts grew asks for room.
    Bind(EVT_PAGE_GROWN, [this](wxCommandEvent&) { FitToPage(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_CANCEL); }, wxID_CANCEL);
    return true;
}

int CFunctionBlockDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

void CFunctionBlockDlg::Close(int nResult) {
    SetReturnCode(nResult);
    if (IsModal())
        EndModal(nResult);
}

bool CFunctionBlockDlg::IsViewRunning() const {
    return m_pView && (m_pView->m_bMonitoring || m_pView->m_bSimulating);
}

wxToggleButton* CFunctionBlockDlg::TabButton(int nTab) const {
    return nTab >= 0 && size_t(nTab) < m_tabButtons.size() ? m_tabButtons[size_t(nTab)] : nullptr;
}

void CFunctionBlockDlg::ShowTabChosen(int nTab) {
    if (nTab < 0 || size_t(nTab) >= m_tabHosts.size())
        return;
    if (m_pTabCtrl->GetSelection() != nTab)
        m_pTabCtrl->ChangeSelection(size_t(nTab));
    for (size_t i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->SetValue(int(i) == nTab);
}

int CFunctionBlockDlg::TabOfKind(int nKind) const {
    const auto it = std::ranges::find(m_tabKinds, nKind);
    return it == m_tabKinds.end() ? -1 : int(it - m_tabKinds.begin());
}

// A kind without a tab (an N coil of a 200-line program, a P coil of a model without P blocks) is
// still shown and edited, under the blank coil's tab.
wxScrolledWindow* CFunctionBlockDlg::HostOfKind(int nKind) {
    int nTab = TabOfKind(nKind);
    if (nTab < 0)
        nTab = TabOfKind(ekBlankCoil);
    return nTab < 0 ? nullptr : m_tabHosts[size_t(nTab)];
}

void CFunctionBlockDlg::OnInitDialog() {
    if (m_bInitialised || !m_pTabCtrl)
        return;
    m_bInitialised = true;
    const int nModelCode = m_pView ? m_pView->ProgramModelCode() : 0;
    const bool bLimit200 = m_pView && m_pView->m_bLimit200;
    m_tabKinds = ElementTabs(nModelCode, bLimit200);
    auto* pTabGrid = new wxGridSizer(TabColumns(int(m_tabKinds.size())), 2, 2);
    for (int nKind : m_tabKinds) {
        auto* pHost = new wxScrolledWindow(m_pTabCtrl);
        pHost->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_pTabCtrl->AddPage(pHost, ElementTabLabel(nKind));
        m_tabHosts.push_back(pHost);
        m_nTabCount = int(m_tabHosts.size()) - 1;
        auto* pButton = new wxToggleButton(m_pTabStrip, wxID_ANY, ElementTabLabel(nKind), wxDefaultPosition,
                                           wxDefaultSize, wxBU_EXACTFIT);
        const int nTab = m_nTabCount;
        pButton->Bind(wxEVT_TOGGLEBUTTON, [this, nTab](wxCommandEvent&) { OnTabButton(nTab); });
        pTabGrid->Add(pButton, 0, wxEXPAND);
        m_tabButtons.push_back(pButton);
    }
    m_pTabStrip->SetSizer(pTabGrid);
    m_nCoilModeIndex = CoilModeIndexFromPrefix(m_nCoilPrefix);
    CElementPageDlg* pPage = PageOfKind(m_nKind);
    if (pPage) {
        // A number the page does not list (a damaged cell) opens the page on its first block.
        m_nNumber = PageOpeningNumber(m_nKind, m_nNumber, bLimit200);
        ShowPage(*pPage, m_nNumber - 1, m_nCoilModeIndex);
    } else {
        ShowTabChosen(TabOfKind(ekBlankCoil));
    }
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

void CFunctionBlockDlg::ShowPage(CElementPageDlg& page, int nIndex, int nModeIndex) {
    wxScrolledWindow* pHost = HostOfKind(page.Kind());
    if (!pHost)
        return;
    if (!page.HasWindow()) {
        if (!page.CreatePage(pHost))
            return;
        pHost->GetSizer()->Add(&page, 1, wxEXPAND | wxALL, 4);
    }
    ShowTabChosen(int(std::ranges::find(m_tabHosts, pHost) - m_tabHosts.begin()));
    page.Show();
    page.m_nIndex = nIndex;
    if (auto* pCoil = dynamic_cast<CMCoilParamDlg*>(&page))
        pCoil->m_nModeIndex = nModeIndex;
    if (auto* pBlock = dynamic_cast<CBlockParamPageDlg*>(&page))
        if (const BlockImageArea* pArea = BlockImageAreaOf(pBlock->Table()))
            pBlock->TakeTable(m_blockImage.Area(pArea->table));
    page.LoadBlock(nIndex);
    // The page's texts are known only now, so its room is measured after the load.
    FitToPage();
    FocusNumberListOf(page);
}

wxSize CFunctionBlockDlg::BookSizeInside(const wxRect& area, wxSize& scrollRate) {
    // Without a scroll rate a page's host asks for all of its page, so the book's best size is that
    // of its largest page. The template's size of the book is its least.
    for (wxScrolledWindow* pHost : m_tabHosts)
        pHost->SetScrollRate(0, 0);
    m_pTabCtrl->InvalidateBestSize();
    wxSize need = m_pTabCtrl->GetMinSize();
    need.IncTo(m_pTabCtrl->GetBestSize());
    m_pTabCtrl->SetMinSize(need);
    GetSizer()->SetSizeHints(this);
    // The size the sizer asks for, not the window's: fitting a window to its sizer cuts it to the
    // screen already, and would cut the page with it.
    const wxSize over = GetSizer()->GetMinSize() + (GetSize() - GetClientSize()) - area.GetSize();
    scrollRate = wxSize(over.x > 0 ? PAGE_SCROLL_STEP : 0, over.y > 0 ? PAGE_SCROLL_STEP : 0);
    // A scroll bar takes its room from the page beside or under it.
    const int nBarWidth = over.y > 0 ? std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)) : 0;
    const int nBarHeight = over.x > 0 ? std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this)) : 0;
    return {need.x + nBarWidth - std::max(0, over.x + nBarWidth),
            need.y + nBarHeight - std::max(0, over.y + nBarHeight)};
}

void CFunctionBlockDlg::FitToPage() {
    if (!GetSizer())
        return;
    const wxRect area = DisplayAreaOf(this);
    wxSize scrollRate;
    const wxSize book = BookSizeInside(area, scrollRate);
    if (scrollRate != wxSize(0, 0)) {
        m_pTabCtrl->SetMinSize(book);
        GetSizer()->SetSizeHints(this);
        for (wxScrolledWindow* pHost : m_tabHosts)
            pHost->SetScrollRate(scrollRate.x, scrollRate.y);
    }
    MoveToFreePlace(*this, GetScreenRect(), area);
    Layout();
    if (auto* pHost = dynamic_cast<wxScrolledWindow*>(m_pTabCtrl->GetCurrentPage())) {
        pHost->Layout();
        pHost->FitInside();
    }
}

void CFunctionBlockDlg::FocusNumberListOf(CElementPageDlg& page) {
    if (wxWindow* pControl = page.FindWindow(page.FocusControlId()); pControl && pControl->IsEnabled())
        pControl->SetFocus();
}

void CFunctionBlockDlg::OnTabButton(int nTab) {
    const int nChosen = m_pTabCtrl->GetSelection();
    // A button toggles itself on a click, so the chosen one is pressed again whatever happens.
    if (nTab == nChosen || IsViewRunning()) {
        ShowTabChosen(nChosen);
        return;
    }
    OnSelChangeTab(nTab);
    // The click leaves the focus on the button after this notice, so the page takes it back then.
    CallAfter([this] { FocusPageNumber(); });
}

void CFunctionBlockDlg::OnSelChangeTab(int nTab) {
    // While the view runs, the dialog only shows the values of the coil it was opened on.
    if (nTab < 0 || size_t(nTab) >= m_tabKinds.size() || IsViewRunning())
        return;
    ShowTabChosen(nTab);
    m_nKind = m_tabKinds[size_t(nTab)];
    for (CElementPageDlg* pPage : Pages())
        if (pPage->HasWindow())
            pPage->Hide();
    // Every page starts again at block 1 of the table as the dialog received it.
    if (CElementPageDlg* pPage = PageOfKind(m_nKind))
        ShowPage(*pPage, 0, 0);
}

void CFunctionBlockDlg::FocusPageNumber() {
    if (m_nKind == ekMU)
        return;
    if (CElementPageDlg* pPage = PageOfKind(m_nKind); pPage && pPage->HasWindow())
        FocusNumberListOf(*pPage);
}

void CFunctionBlockDlg::WriteTable(CBlockParamPageDlg& page) {
    const BlockImageArea* pArea = BlockImageAreaOf(page.Table());
    if (!pArea || !m_pView)
        return;
    std::memcpy(m_pView->m_blockTables.Area(page.Table()), page.m_table.data(),
                std::min<size_t>(pArea->nBytes, page.m_table.size()));
}

void CFunctionBlockDlg::OnOK() {
    if (IsViewRunning()) {
        Close(wxID_CANCEL);
        return;
    }
    CElementPageDlg* pPage = PageOfKind(m_nKind);
    if (pPage)
        m_nNumber = pPage->m_nIndex + 1;
    if (!m_pView) {
        Close(wxID_OK);
        return;
    }
    const ProgramImage& program = m_pView->m_program;
    const wxString strCaption = LoadResString(res::IDS_PROGRAM_CHECK);
    if (m_nKind != m_nOrigKind || m_nNumber != m_nOrigNumber) {
        if (const auto clash = FindNumberClash(program, m_nKind, m_nNumber)) {
            wxMessageDialog(this, NumberClashMessage(*clash), strCaption, wxOK | wxICON_INFORMATION)
                .ShowModal();
            FocusPageNumber();
            return;
        }
    }
    if (IsCoilPageKind(m_nKind)) {
        m_nCoilPrefix = CoilPrefixFromModeIndex(static_cast<CMCoilParamDlg*>(pPage)->m_nModeIndex);
        Close(wxID_OK);
        return;
    }
    auto* pBlock = dynamic_cast<CBlockParamPageDlg*>(pPage);
    if (!pBlock) {
        Close(wxID_OK);  // the blank coil: nothing is written
        return;
    }
    m_nCoilPrefix = COIL_PREFIX_NORMAL;
    if (m_nKind == ekTimer) {
        const bool bPaired = m_pageT.m_nModeIndex == TIMER_PAIRED_INDEX;
        if (const auto nClash = FindPairedTimerClash(program, m_nLine, m_nNumber, bPaired)) {
            wxMessageDialog(this, PairedTimerClashMessage(*nClash), strCaption, wxOK | wxICON_INFORMATION)
                .ShowModal();
            if (!bPaired)
                FocusPageNumber();
            return;
        }
        m_nCoilPrefix = bPaired ? COIL_PREFIX_PAIRED_TIMER : COIL_PREFIX_NORMAL;
    } else if (m_nKind == ekCounter) {
        const FastInputVerdict verdict = CheckFastInput(program, m_nLine, m_pageC.Record(m_pageC.m_nIndex));
        if (verdict.refusal == FastInputRefusal::SharedInput) {
            wxMessageDialog(this, FastInputMessage(verdict), strCaption, wxOK | wxICON_INFORMATION)
                .ShowModal();
            return;
        }
        if (verdict.refusal == FastInputRefusal::ResetOnSameInput) {
            wxMessageDialog(this, FastInputMessage(verdict), wxTheApp->GetAppDisplayName(), wxOK).ShowModal();
            return;
        }
    } else if (!pBlock->CheckBlock()) {
        return;
    }
    WriteTable(*pBlock);
    Close(wxID_OK);
}
