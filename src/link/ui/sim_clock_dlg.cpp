// Device link: the clock dialog.
#include "link/ui/sim_clock_dlg.h"

#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "core/rh5ladder_view.h"
#include "link/comm_protocol.h"
#include "link/firmware_version.h"
#include "model/sim_clock.h"
#include "res/dialog_ids.h"

namespace {

// Lets the user view and set a clock in a modeless window whose controls mirror m_fields, m_nMode
// and m_rule. Create loads the window, checks that its controls exist, binds the events and then
// has OnInitDialog fill the members from the relay or the computer's time. UpdateData carries
// values both ways, and a typed change goes from the controls to the members, through
// CorrectClockFields and back. OnOK stores the members in the view and the link clock and, online,
// writes the clock to the relay. m_pView must be set before Create, because OnInitDialog
// dereferences it.
struct ClockEditControl {
    ClockEdit edit;
    int nId;
    int ClockFields::*pField;
};
// Each row ties an edit to its control and its ClockFields member, so loops can treat the five
// alike through m_fields.*f.pField. The weekday is absent because it is a list. A row whose
// control the template lacks makes Create fail.
constexpr ClockEditControl FIELD_EDITS[] = {
    {ClockEdit::Day, res::IDC_CLOCK_DAY, &ClockFields::nDay},
    {ClockEdit::Minute, res::IDC_CLOCK_MINUTE, &ClockFields::nMinute},
    {ClockEdit::Hour, res::IDC_CLOCK_HOUR, &ClockFields::nHour},
    {ClockEdit::Month, res::IDC_CLOCK_MONTH, &ClockFields::nMonth},
    {ClockEdit::Year, res::IDC_CLOCK_YEAR, &ClockFields::nYear},
};

// The number an edit holds, or false for a text that is none (an edit being typed into).
bool EditNumber(const wxTextCtrl& edit, int& nValue) {
    // ToLong wants the whole text to be a number: "07" gives 7, while "" and "1a" fail. On failure
    // nValue is left alone, and UpdateData relies on that to keep the field.
    long n = 0;
    if (!edit.GetValue().ToLong(&n))
        return false;
    nValue = int(n);
    return true;
}

ClockFields FieldsOfClock() {
    const SimClockTime clock = LinkClockTime();
    ClockFields f;
    f.nDay = clock.nDay;
    f.nMinute = clock.nMinute;
    f.nHour = clock.nHour;
    f.nMonth = clock.nMonth;
    f.nYear = clock.nYear;
    f.nWeekday = clock.nWeekday;
    return f;
}

void SelectIn(wxChoice& list, int n) {
    // An index outside the list clears the selection: with 4 entries, 3 is selected, but 4 and -1
    // select nothing.
    list.SetSelection(n >= 0 && n < int(list.GetCount()) ? n : wxNOT_FOUND);
}

}  // namespace

CSimClockDlg::CSimClockDlg() : m_fields(FieldsOfClock()) {}

CSimClockDlg::~CSimClockDlg() {
    // The window goes at once: the object may go before the next idle time would delete it.
    if (m_pWindow)
        delete m_pWindow.get();
}

bool CSimClockDlg::Create(wxWindow* pParent) {
    DestroyWindow();
    auto* pWindow = new wxDialog;
    if (!wxXmlResource::Get()->LoadDialog(pWindow, pParent, wxString::Format("%u", res::IDD_SIM_CLOCK))) {
        delete pWindow;
        return false;
    }
    // Set before the checks, because the lookups below search through m_pWindow. A failure
    // therefore goes through DestroyWindow, which also clears it.
    m_pWindow = pWindow;
    bool bComplete = WeekdayList() && ModeList();
    for (const ClockEditControl& f : FIELD_EDITS)
        bComplete = bComplete && FieldEdit(f.edit);
    for (int n = 0; n < 5; ++n)
        bComplete = bComplete && RuleList(n);
    if (!bComplete) {
        DestroyWindow();
        return false;
    }
    pWindow->Bind(
        wxEVT_BUTTON, [pWindow](wxCommandEvent&) { pWindow->Destroy(); }, wxID_CANCEL);
    pWindow->Bind(wxEVT_CLOSE_WINDOW, [pWindow](wxCloseEvent&) { pWindow->Destroy(); });
    pWindow->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    for (const ClockEditControl& f : FIELD_EDITS)
        FieldEdit(f.edit)->Bind(wxEVT_TEXT, [this, e = f.edit](wxCommandEvent&) { OnChangeField(e); });
    ModeList()->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChangeMode(); });
    // n is captured by value, so each list writes its own index: a choice in list 3 changes
    // m_rule[3].
    for (int n = 0; n < 5; ++n)
        RuleList(n)->Bind(wxEVT_CHOICE,
                          [this, n](wxCommandEvent&) { m_rule[size_t(n)] = RuleList(n)->GetSelection(); });
    OnInitDialog();
    return true;
}

void CSimClockDlg::DestroyWindow() {
    if (m_pWindow)
        m_pWindow->Destroy();
    m_pWindow = nullptr;
}

wxTextCtrl* CSimClockDlg::FieldEdit(ClockEdit edit) const {
    for (const ClockEditControl& f : FIELD_EDITS)
        if (f.edit == edit && m_pWindow)
            return dynamic_cast<wxTextCtrl*>(m_pWindow->FindWindow(f.nId));
    return nullptr;
}

wxChoice* CSimClockDlg::WeekdayList() const {
    return m_pWindow ? dynamic_cast<wxChoice*>(m_pWindow->FindWindow(res::IDC_CLOCK_WEEKDAY)) : nullptr;
}

wxChoice* CSimClockDlg::ModeList() const {
    return m_pWindow ? dynamic_cast<wxChoice*>(m_pWindow->FindWindow(res::IDC_CLOCK_SUMMER_MODE)) : nullptr;
}

wxChoice* CSimClockDlg::RuleList(int n) const {
    // The five lists are found by counting up from the first id, so their ids must stay
    // consecutive.
    return m_pWindow ? dynamic_cast<wxChoice*>(m_pWindow->FindWindow(res::IDC_CLOCK_RULE_FIRST + n))
                     : nullptr;
}

void CSimClockDlg::EnableRule(bool bEnable) {
    for (int n = 0; n < 5; ++n)
        RuleList(n)->Enable(bEnable);
}

void CSimClockDlg::OnInitDialog() {
    CRH5LADDERView& view = *m_pView;
    for (const ClockEditControl& f : FIELD_EDITS)
        FieldEdit(f.edit)->SetMaxLength(2);
    const bool bMonitoring = view.m_bMonitoring != 0;
    bool bModeOffered = !bMonitoring;
    if (view.m_bOnline) {
        // The protocol calls take no view as an argument, so this view is made the link view
        // before them.
        view.BecomeLinkView();
        CCommProtocol::ReadClock();
        if (FirmwareAbove(view.m_fFirmwareVersion, 2.5)) {
            CCommProtocol::ReadSystemN();
        } else {
            // The relay has no summer time.
            view.m_nSummerTimeMode = 0;
            bModeOffered = false;
        }
        // Has to follow ReadClock, since FieldsOfClock copies whatever LinkClockTime holds at that
        // moment.
        m_fields = FieldsOfClock();
    } else {
        const wxDateTime now = wxDateTime::Now();
        m_fields.nWeekday = int(now.GetWeekDay());
        m_fields.nHour = now.GetHour();
        m_fields.nMinute = now.GetMinute();
        // The edits take two digits, so 2031 is shown as 31. wxDateTime counts months from 0,
        // hence the 1 added below: January becomes 1.
        m_fields.nYear = now.GetYear() % 100;
        m_fields.nMonth = int(now.GetMonth()) + 1;
        m_fields.nDay = now.GetDay();
    }
    for (const ClockEditControl& f : FIELD_EDITS)
        FieldEdit(f.edit)->Enable(view.m_bOnline != 0);
    // Read only now, because the online branch above may have changed the view's mode. The rule
    // lists are then worked out from it.
    m_nMode = view.m_nSummerTimeMode;
    ModeList()->Enable(bModeOffered);
    m_rule = SummerRuleOnOpening(m_nMode, view.m_nSummerPreset1, view.m_nSummerPreset2, view.m_nRtcRule);
    EnableRule(SummerRuleEditable(m_nMode, bMonitoring));
    UpdateData(false);
}

void CSimClockDlg::UpdateData(bool bSaveAndValidate) {
    if (!m_pWindow)
        return;
    if (bSaveAndValidate) {
        // The result of EditNumber is ignored on purpose: an empty edit leaves its field at the
        // last number.
        for (const ClockEditControl& f : FIELD_EDITS)
            EditNumber(*FieldEdit(f.edit), m_fields.*f.pField);
        if (const int n = WeekdayList()->GetSelection(); n != wxNOT_FOUND)
            m_fields.nWeekday = n;
        // Without a selection this is wxNOT_FOUND, that is -1, which OnOK keeps out of the view.
        m_nMode = ModeList()->GetSelection();
        for (int n = 0; n < 5; ++n)
            m_rule[size_t(n)] = RuleList(n)->GetSelection();
        return;
    }
    for (const ClockEditControl& f : FIELD_EDITS) {
        wxTextCtrl& edit = *FieldEdit(f.edit);
        int nShown = 0;
        // The edit being typed into keeps its text while it says the field's number.
        if (!EditNumber(edit, nShown) || nShown != m_fields.*f.pField) {
            // ChangeValue sends no wxEVT_TEXT; SetValue would send one and run OnChangeField again
            // from inside the update. An edit showing "07" for 7 does not get here, so its text
            // and cursor stay.
            edit.ChangeValue(wxString::Format("%d", m_fields.*f.pField));
            edit.SetInsertionPointEnd();
        }
    }
    SelectIn(*WeekdayList(), m_fields.nWeekday);
    SelectIn(*ModeList(), m_nMode);
    for (int n = 0; n < 5; ++n)
        SelectIn(*RuleList(n), m_rule[size_t(n)]);
}

void CSimClockDlg::OnChangeField(ClockEdit edit) {
    int nValue = 0;
    // An edit emptied for retyping stops here; going on would write the old number straight back
    // into it.
    if (!EditNumber(*FieldEdit(edit), nValue))
        return;
    // All the controls are read, not just the changed one, so the correction works on the whole
    // date as shown.
    UpdateData(true);
    CorrectClockFields(m_fields, edit);
    UpdateData(false);
}

void CSimClockDlg::OnChangeMode() {
    m_nMode = ModeList()->GetSelection();
    // A newly chosen mode replaces all five indexes, including any the user had picked before.
    m_rule = SummerRuleOnChoice(m_nMode);
    EnableRule(SummerRuleEditable(m_nMode, m_pView->m_bMonitoring != 0));
    UpdateData(false);
}

void CSimClockDlg::OnOK() {
    if (!m_pWindow)
        return;
    UpdateData(true);
    CRH5LADDERView& view = *m_pView;
    // A mode the list does not hold stays as it was.
    if (m_nMode >= 0 && m_nMode <= 3)
        view.m_nSummerTimeMode = m_nMode;
    // In the other modes the rule lists are not stored, and m_nRtcRule stays as it was.
    if (m_nMode == 3)
        StoreSummerRule(m_rule, view.m_nRtcRule);
    // The dialog sets no seconds: the clock keeps its own.
    const ClockFields& f = m_fields;
    // The values go in by position and are plain numbers, so swapping two of them would still
    // compile: weekday, hour, minute, second, year, month, day.
    StoreLinkClockTime({f.nWeekday, f.nHour, f.nMinute, LinkClockTime().nSecond, f.nYear, f.nMonth, f.nDay});
    // WriteClock takes no arguments, so the new time has to be stored before it is called.
    if (view.m_bOnline) {
        view.BecomeLinkView();
        CCommProtocol::WriteClock();
    }
    DestroyWindow();
}
