// Device link: the system settings dialog.
#include "link/ui/system_set_dlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/int_field.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/device_settings_rules.h"
#include "link/device_settings_send.h"
#include "res/dialog_ids.h"

namespace {

constexpr int TIME_SETTING_AT = 4;  // m_nDeviceSet entry of the time setting
// The range is inclusive. A setting that is switched off is stored as 0, which lies outside it,
// and the minimum is also what the disabled edit shows.
constexpr int TIME_SETTING_MIN = 6;
constexpr int TIME_SETTING_MAX = 90;
constexpr int DATA_REG_MODE_AT = 5;  // m_nDeviceSet entry of the data-register number mode

// The on/off settings: checked for a set value, or for a clear one where the box names the opposite.
struct CheckSetting {
    int nId;
    int nEntry;  // of m_sysSet
    bool bInverted;
};
// Each entry's control must exist in the dialog as a check box, since Create refuses the dialog
// otherwise. With bInverted, a stored 0 shows as checked and a checked box stores 0.
constexpr CheckSetting CHECKS[] = {
    {res::IDC_SYS_Z_SET, SYSSET_Z_SET, false},         {res::IDC_SYS_BACKLIGHT, SYSSET_BACKLIGHT, false},
    {res::IDC_SYS_M_KEEP, SYSSET_M_KEEP, true},        {res::IDC_SYS_C_KEEP, SYSSET_C_KEEP, false},
    {res::IDC_SYS_NO_IO_ALARM, SYSSET_IO_ALARM, true},
};

// The lists and radio groups whose entry n stands for the value n + nFirst. A stored value that no
// entry stands for selects none (a radio group keeps its first) and stays until the user chooses.
struct ListSetting {
    int nId;
    bool bDeviceSet;  // an entry of m_nDeviceSet, else of m_sysSet
    int nEntry;
    int nFirst;
};
constexpr ListSetting LISTS[] = {
    {res::IDC_SYS_IO_NUMBER, false, SYSSET_IO_NUMBER, 0},
    {res::IDC_SYS_V_COMM_1, true, 0, 0},
    {res::IDC_SYS_V_COMM_2, true, 1, 0},
};
// The position in this table is also the bit number in m_nGroupsChosen, so the bits recorded by
// the handlers and those tested when the controls are read must both index this same table.
constexpr ListSetting GROUPS[] = {
    {res::IDC_SYS_REMOTE_IO, false, SYSSET_REMOTE_IO, 1},
    {res::IDC_SYS_SETTING_C, true, 2, 0},
    {res::IDC_SYS_SETTING_D, true, 3, 0},
};

}  // namespace

bool CSystemSetDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_SYSTEM_SET)))
        return false;
    // The rest of the class dereferences its control lookups without a null check. A control that
    // is absent or of another class therefore has to fail the build here, before anything uses it.
    for (int nId : {res::IDC_SYS_STATION_NOW, res::IDC_SYS_STATION_NEW, res::IDC_SYS_TIME_VALUE})
        if (!Edit(nId))
            return false;
    for (const CheckSetting& c : CHECKS)
        if (!Check(c.nId))
            return false;
    for (const ListSetting& l : LISTS)
        if (!List(l.nId))
            return false;
    for (const ListSetting& g : GROUPS)
        if (!Group(g.nId))
            return false;
    if (!Group(res::IDC_SYS_DATA_REG) || !Radio(res::IDC_SYS_TIME_OFF) || !Radio(res::IDC_SYS_TIME_ON))
        return false;
    // This control is optional: a template without it still builds.
    if (wxWindow* pReserved = FindWindow(res::IDC_SYS_RESERVED))
        pReserved->Disable();

    // The dialog edits copies, so leaving it without OK changes nothing in the view. Each copy's
    // length comes from the view's array, so the members must be at least as long.
    const CRH5LADDERDoc* pDoc = m_pView->GetProgramDoc();
    m_nStation = m_nNewStation = pDoc ? pDoc->m_nStationNo : 0;
    std::copy(std::begin(m_pView->m_sysSet), std::end(m_pView->m_sysSet), m_sysSet);
    std::copy(std::begin(m_pView->m_nDeviceSet), std::end(m_pView->m_nDeviceSet), m_nDeviceSet);

    // n is captured by value because each handler outlives the loop pass. SetSelection sends no
    // event in wxWidgets, so filling the window sets no bit and only a user's choice counts.
    for (size_t n = 0; n < std::size(GROUPS); ++n)
        Group(GROUPS[n].nId)->Bind(wxEVT_RADIOBOX, [this, n](wxCommandEvent&) {
            m_nGroupsChosen |= 1u << n;
        });
    Radio(res::IDC_SYS_TIME_OFF)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        ShowTimeSetting(false);
    });
    Radio(res::IDC_SYS_TIME_ON)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowTimeSetting(true); });
    // This handler does not skip the event, so the stock OK handling of wxDialog does not run as
    // well. The dialog closes only after Apply succeeds.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (Apply())
                EndModal(wxID_OK);
        },
        wxID_OK);
    TransferDataToWindow();
    return true;
}

// A window that could not be built gives the same result as a cancel.
int CSystemSetDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal();
}

// Like the four lookups below, gives null both for an unknown id and for a control of another
// class.
wxTextCtrl* CSystemSetDlg::Edit(int nId) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(nId));
}

wxCheckBox* CSystemSetDlg::Check(int nId) const {
    return dynamic_cast<wxCheckBox*>(FindWindow(nId));
}

wxChoice* CSystemSetDlg::List(int nId) const {
    return dynamic_cast<wxChoice*>(FindWindow(nId));
}

wxRadioBox* CSystemSetDlg::Group(int nId) const {
    return dynamic_cast<wxRadioBox*>(FindWindow(nId));
}

wxRadioButton* CSystemSetDlg::Radio(int nId) const {
    return dynamic_cast<wxRadioButton*>(FindWindow(nId));
}

// Called from the two radio handlers and from TransferDataToWindow. Setting a radio button by code
// sends no event, so the handlers are not entered again.
void CSystemSetDlg::ShowTimeSetting(bool bOn) {
    wxTextCtrl* pEdit = Edit(res::IDC_SYS_TIME_VALUE);
    Radio(bOn ? res::IDC_SYS_TIME_ON : res::IDC_SYS_TIME_OFF)->SetValue(true);
    // Switching off discards the typed number, so switching on again starts from 6, a value the
    // range check accepts.
    if (!bOn)
        pEdit->ChangeValue(wxString::Format("%d", TIME_SETTING_MIN));
    pEdit->Enable(bOn);
}

bool CSystemSetDlg::TransferDataToWindow() {
    Edit(res::IDC_SYS_STATION_NOW)->ChangeValue(wxString::Format("%d", m_nStation));
    Edit(res::IDC_SYS_STATION_NEW)->ChangeValue(wxString::Format("%d", m_nNewStation));
    for (const CheckSetting& c : CHECKS)
        Check(c.nId)->SetValue((m_sysSet[c.nEntry] != 0) != c.bInverted);
    for (const ListSetting& l : LISTS) {
        wxChoice* pList = List(l.nId);
        // For the remote I/O group below, which has nFirst 1, a stored 2 gives entry 1, while a
        // stored 0 gives -1 and stands for no entry.
        const int n = (l.bDeviceSet ? m_nDeviceSet : m_sysSet)[l.nEntry] - l.nFirst;
        pList->SetSelection(n >= 0 && n < int(pList->GetCount()) ? n : wxNOT_FOUND);
    }
    for (const ListSetting& g : GROUPS) {
        wxRadioBox* pGroup = Group(g.nId);
        const int n = (g.bDeviceSet ? m_nDeviceSet : m_sysSet)[g.nEntry] - g.nFirst;
        // A radio group shows its first entry for an unmatched value, so the selection alone
        // cannot tell that value from a real choice of the first entry. m_nGroupsChosen makes the
        // difference.
        pGroup->SetSelection(n >= 0 && n < int(pGroup->GetCount()) ? n : 0);
    }
    Group(res::IDC_SYS_DATA_REG)->SetSelection(m_nDeviceSet[DATA_REG_MODE_AT] != 0 ? 1 : 0);
    const int nTime = m_nDeviceSet[TIME_SETTING_AT];
    // A value outside 6 to 90 counts as off: a stored 95 shows as off, and a later OK stores 0 in
    // its place.
    const bool bTimeOn = nTime >= TIME_SETTING_MIN && nTime <= TIME_SETTING_MAX;
    // The number goes in before ShowTimeSetting, which writes the edit only when switching off.
    if (bTimeOn)
        Edit(res::IDC_SYS_TIME_VALUE)->ChangeValue(wxString::Format("%d", nTime));
    ShowTimeSetting(bTimeOn);
    return true;
}

bool CSystemSetDlg::TransferDataFromWindow() {
    // Both edits are read into locals first, so a refused field returns before any member has
    // changed.
    int nNewStation = m_nNewStation;
    if (!ReadIntField(*Edit(res::IDC_SYS_STATION_NEW), 0, 99, nNewStation))
        return false;
    const bool bTimeOn = Radio(res::IDC_SYS_TIME_ON)->GetValue();
    int nTime = 0;
    if (bTimeOn && !ReadIntField(*Edit(res::IDC_SYS_TIME_VALUE), TIME_SETTING_MIN, TIME_SETTING_MAX, nTime))
        return false;
    m_nNewStation = nNewStation;
    m_nDeviceSet[TIME_SETTING_AT] = nTime;
    for (const CheckSetting& c : CHECKS)
        m_sysSet[c.nEntry] = Check(c.nId)->GetValue() != c.bInverted ? 1 : 0;
    for (const ListSetting& l : LISTS)
        if (const int n = List(l.nId)->GetSelection(); n != wxNOT_FOUND)
            (l.bDeviceSet ? m_nDeviceSet : m_sysSet)[l.nEntry] = n + l.nFirst;
    for (size_t i = 0; i < std::size(GROUPS); ++i) {
        const ListSetting& g = GROUPS[i];
        int& nValue = (g.bDeviceSet ? m_nDeviceSet : m_sysSet)[g.nEntry];
        // With nFirst 1 and a stored 0, n is -1: the 0 stays if the user chose nothing, and
        // becomes 1 if the first entry was chosen.
        const int n = nValue - g.nFirst;
        // A value no choice stands for stays unless the user chose.
        if ((n >= 0 && n < int(Group(g.nId)->GetCount())) || (m_nGroupsChosen & (1u << i)))
            nValue = Group(g.nId)->GetSelection() + g.nFirst;
    }
    // Any non-zero mode is signed, so a stored mode keeps its value while the choice shows it.
    const int nSigned = Group(res::IDC_SYS_DATA_REG)->GetSelection();
    // A stored 2 shown as signed stays 2; changing the choice stores 0 or 1.
    if (nSigned != (m_nDeviceSet[DATA_REG_MODE_AT] != 0 ? 1 : 0))
        m_nDeviceSet[DATA_REG_MODE_AT] = nSigned;
    return true;
}

bool CSystemSetDlg::Apply() {
    if (!TransferDataFromWindow())
        return false;
    CRH5LADDERView& view = *m_pView;
    CRH5LADDERDoc* pDoc = view.GetProgramDoc();
    // The conversion below works in place on the view's table, so this snapshot is what later
    // shows whether it altered any byte.
    const std::vector<uint8_t> dataRegBefore(std::begin(view.m_blockTables.m_DR),
                                             std::end(view.m_blockTables.m_DR));
    bool bChanged = false;
    const bool bSigned = m_nDeviceSet[DATA_REG_MODE_AT] != 0;
    // The view must still hold the old mode here. Only a change between zero and non-zero converts
    // the constants, so a second OK after a failed send does not convert them again.
    if (bSigned != (view.m_nDeviceSet[DATA_REG_MODE_AT] != 0)) {
        const BlockTableInfo& dr = BlockTableOf(BlockTable::DR);
        AdjustDataRegisterConstants(
            std::span(view.m_blockTables.m_DR).subspan(1, size_t(dr.nRecords) * dr.nRecordBytes), bSigned);
    }
    // The document gets its new number before the link blocks are renumbered.
    if (pDoc && m_nNewStation != pDoc->m_nStationNo) {
        pDoc->m_nStationNo = m_nNewStation;
        view.RenumberLinkBlocks();
        bChanged = true;
    }
    // The comparison has to come before the copies below, after which the settings would always
    // match.
    bChanged = bChanged || !std::equal(std::begin(m_sysSet), std::end(m_sysSet), view.m_sysSet) ||
               !std::equal(std::begin(m_nDeviceSet), std::end(m_nDeviceSet), view.m_nDeviceSet) ||
               !std::equal(dataRegBefore.begin(), dataRegBefore.end(), view.m_blockTables.m_DR);
    std::copy(std::begin(m_sysSet), std::end(m_sysSet), view.m_sysSet);
    std::copy(std::begin(m_nDeviceSet), std::end(m_nDeviceSet), view.m_nDeviceSet);
    if (bChanged && pDoc)
        pDoc->Modify(true);
    // Offline, storing is the whole job and OK succeeds.
    if (!view.m_bOnline)
        return true;
    view.BecomeLinkView();
    // The firmware version is passed both as the view's float and as parsed from its text, where
    // atof gives 0 if the text starts with no number.
    const SettingsTarget target{view.m_fFirmwareVersion, std::atof(view.m_strFirmware.c_str()),
                                view.m_strDeviceBrand == "YOR"};
    // Sending does not depend on bChanged, so pressing OK again after a failed exchange sends the
    // settings again even though the program already holds them.
    return SendSystemSettings(view, m_nNewStation, target);
}
