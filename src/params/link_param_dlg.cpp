// Element parameter dialog: the link page.
#include "params/link_param_dlg.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "model/link_page_model.h"
#include "params/controls/valid_edit.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// Edits one link block through five lists that are all derived from its record. LoadBlock decodes
// the record and fills the lists; each handler writes the chosen entry into the record, and most
// then go through Reload, which loads the block again. The two wide lists change roles with the
// mode: a sending block has its bit ranges in list A and its word area in list B, a receiving
// block the other way round. m_nMode, set by the last load, tells the handlers which role applies.
void Fill(wxChoice* pList, const std::vector<std::string>& entries, int nSelect) {
    pList->Clear();
    for (const std::string& entry : entries)
        pList->Append(entry);
    // An index outside the entries leaves the list without a selection: with 4 entries, both -1
    // and 4 give wxNOT_FOUND.
    pList->SetSelection(nSelect >= 0 && nSelect < int(entries.size()) ? nSelect : wxNOT_FOUND);
}

}  // namespace

void CLinkParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, res::IDC_LINK_MODE);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeCount(); }, res::IDC_LINK_COUNT);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeListA(); }, res::IDC_LINK_LIST_A);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeListB(); }, res::IDC_LINK_LIST_B);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeFirstBit(); }, res::IDC_LINK_FIRST_BIT);
}

wxChoice* CLinkParamDlg::List(int nId) const {
    return dynamic_cast<wxChoice*>(FindWindow(nId));
}

// The station number comes from the view's document; without a view or a document it is the one a
// default ProgramIdentity holds.
int CLinkParamDlg::StationNo() const {
    const CRH5LADDERDoc* pDoc = m_pView ? m_pView->GetProgramDoc() : nullptr;
    return pDoc ? pDoc->m_nStationNo : ProgramIdentity().m_nStationNo;
}

void CLinkParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Record(nIndex);
    wxChoice* pMode = List(res::IDC_LINK_MODE);
    wxChoice* pListA = List(res::IDC_LINK_LIST_A);
    wxChoice* pListB = List(res::IDC_LINK_LIST_B);
    // All five lists are checked here, so the code below and FillBitLists use them without further
    // tests.
    if (record.empty() || !pMode || !pListA || !pListB || !List(res::IDC_LINK_COUNT) ||
        !List(res::IDC_LINK_FIRST_BIT))
        return;
    List(res::IDC_LINK_FIRST_BIT)->Enable();
    SetWndText(FindWindow(res::IDC_LINK_LABEL), LoadResString(res::IDS_LINK_WORDS));
    // One byte holds both values, the mode in the low four bits and the count in the high four:
    // 0x42 gives mode 2 and a stored count of 4.
    m_nMode = record[LINK_COUNT_MODE] & 0x0F;
    const int nCount = record[LINK_COUNT_MODE] >> 4;
    // The list has no entry for mode 0, so entry 0 is mode 1 and entry 1 is mode 2; another value
    // in the record selects nothing.
    pMode->SetSelection(m_nMode == LINK_MODE_SEND || m_nMode == LINK_MODE_RECEIVE ? m_nMode - 1
                                                                                  : wxNOT_FOUND);
    ShowDescription(res::IDC_LINK_MODE_TEXT, m_nMode == LINK_MODE_SEND ? LoadResString(res::IDS_LINK_SEND)
                                             : m_nMode == LINK_MODE_RECEIVE
                                                 ? LoadResString(res::IDS_LINK_RECEIVE)
                                                 : wxString());
    if (m_nMode == LINK_MODE_SEND) {
        FillBitLists(pListA);
        const int k = LinkStationArea(StationNo());
        // A sending block can only use the area of its own station, so list B gets that single
        // entry and is disabled.
        Fill(pListB, {LinkWordAreaText(k, nCount)}, 0);
        pListB->Disable();
        // Merely showing a sending block therefore changes its record in the page's table.
        LinkTakeStationArea(record, StationNo());
    } else if (m_nMode == LINK_MODE_RECEIVE) {
        FillBitLists(pListB);
        std::vector<std::string> areas;
        for (int k = 0; k < LINK_AREAS; ++k)
            areas.push_back(LinkWordAreaText(k, nCount));
        Fill(pListA, areas, LinkWordAreaOf(record));
        pListB->Enable();
    }
    ShowKindText(res::IDS_LINK_KIND_TEXT);
    // This comes last because the Enable calls above would otherwise open the lists again while
    // the view runs.
    DisableWhileRunning({res::IDC_LINK_MODE, res::IDC_LINK_FIRST_BIT, res::IDC_LINK_COUNT,
                         res::IDC_LINK_LIST_A, res::IDC_LINK_LIST_B});
}

// Works on the block of m_nIndex, and pRanges is list A for a sending block and list B for a
// receiving one.
void CLinkParamDlg::FillBitLists(wxChoice* pRanges) {
    const LinkBitLists lists = MakeLinkBitLists(Record(m_nIndex), IsLimit200());
    Fill(pRanges, lists.ranges, lists.nRange);
    Fill(List(res::IDC_LINK_COUNT), lists.counts, lists.nCount);
    Fill(List(res::IDC_LINK_FIRST_BIT), lists.firstBits, lists.nFirstBit);
}

// Rebuilds the lists from the record just changed, then returns the focus to the list the user was
// working in.
void CLinkParamDlg::Reload(int nFocusId) {
    LoadBlock(m_nIndex);
    if (wxWindow* pFocus = FindWindow(nFocusId))
        pFocus->SetFocus();
}

void CLinkParamDlg::OnSelChangeMode() {
    const int nEntry = List(res::IDC_LINK_MODE)->GetSelection();
    if (nEntry == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    // Takes the list entry, not the mode value: choosing the second line passes 1, which stands
    // for mode 2.
    LinkSetMode(Record(m_nIndex), nEntry);
    Reload(res::IDC_LINK_MODE);
}

void CLinkParamDlg::OnSelChangeCount() {
    const int nEntry = List(res::IDC_LINK_COUNT)->GetSelection();
    if (nEntry == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    LinkSetCount(Record(m_nIndex), nEntry);
    Reload(res::IDC_LINK_COUNT);
}

void CLinkParamDlg::OnSelChangeRanges(wxChoice* pRanges) {
    const int nEntry = pRanges->GetSelection();
    if (nEntry == wxNOT_FOUND || Record(m_nIndex).empty())
        return;
    // The lists are rebuilt only when LinkSetKind returns true; otherwise they stay as they are.
    if (LinkSetKind(Record(m_nIndex), nEntry))
        Reload(pRanges->GetId());
}

void CLinkParamDlg::OnSelChangeListA() {
    if (m_nMode == LINK_MODE_SEND) {
        OnSelChangeRanges(List(res::IDC_LINK_LIST_A));
        return;
    }
    // A receiving block's area list: only the first word changes.
    const int k = List(res::IDC_LINK_LIST_A)->GetSelection();
    if (k != wxNOT_FOUND && !Record(m_nIndex).empty())
        LinkSetWordArea(Record(m_nIndex), k);
}

// For a sending block list B is just a disabled display of the station's area, so there is nothing
// to store.
void CLinkParamDlg::OnSelChangeListB() {
    if (m_nMode == LINK_MODE_RECEIVE)
        OnSelChangeRanges(List(res::IDC_LINK_LIST_B));
}

void CLinkParamDlg::OnSelChangeFirstBit() {
    const int nEntry = List(res::IDC_LINK_FIRST_BIT)->GetSelection();
    // The same list that LoadBlock gave to FillBitLists for this mode.
    wxChoice* pRanges = List(m_nMode == LINK_MODE_RECEIVE ? res::IDC_LINK_LIST_B : res::IDC_LINK_LIST_A);
    const std::span<uint8_t> record = Record(m_nIndex);
    if (nEntry == wxNOT_FOUND || record.empty() || !pRanges)
        return;
    // The kind is the one the range list shows, the record's own.
    const int nRange = pRanges->GetSelection();
    // Without a selected range nRange is -1 and the record keeps its kind. The kind is stored
    // before the call below, which gets only the record and the entry and so finds the new kind
    // there.
    if (nRange >= 0 && nRange < int(LINK_BIT_KINDS.size()))
        record[LINK_KIND] = uint8_t(LINK_BIT_KINDS[size_t(nRange)]);
    LinkSetFirstBit(record, nEntry);
    Reload(res::IDC_LINK_FIRST_BIT);
}
