// Element parameter dialog: the real-time-clock page.
#include "params/rtc_param_dlg.h"

#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "core/message_dlg.h"
#include "core/rh5ladder_view.h"
#include "model/sim_clock.h"
#include "params/controls/mask_edit.h"
#include "platform/ui/res_library.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"

namespace {

// Shows one clock switch's record in fields chosen by its mode, and writes changes straight back
// to the record. A list choice changes the record and loads the page again, since the mode decides
// which controls are visible and what they mean. Typed fields are stored unchecked as they change;
// CheckBlock examines the stored record later and leads the user to the first fault reported.
// m_bLoading separates the page's own filling from typing, and m_nMode keeps the mode of the last
// load for the picture.
struct FieldControl {
    int nId;
    RtcField field;
};

// The one link between edits and record fields, used in both directions: OnFieldChanged goes from
// control to field, FieldControlId from field to control. An edit left out would get no mask and
// would not be stored.
constexpr FieldControl FIELDS[] = {
    {res::IDC_RTC_ON_HOUR, RtcField::OnHour},   {res::IDC_RTC_ON_MINUTE, RtcField::OnMinute},
    {res::IDC_RTC_OFF_HOUR, RtcField::OffHour}, {res::IDC_RTC_OFF_MINUTE, RtcField::OffMinute},
    {res::IDC_RTC_SECOND, RtcField::Second},    {res::IDC_RTC_ON_YEAR, RtcField::OnYear},
    {res::IDC_RTC_OFF_YEAR, RtcField::OffYear},
};

int FieldControlId(RtcField field) {
    for (const FieldControl& control : FIELDS)
        if (control.field == field)
            return control.nId;
    return wxID_NONE;
}

}  // namespace

void CRtcParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();
    for (const FieldControl& control : FIELDS)
        if (auto* pEdit = dynamic_cast<CMaskEdit*>(FindWindow(control.nId))) {
            pEdit->SetMask("##");
            // The handlers outlive the loop, so they capture a copy of the id and not the loop's
            // reference.
            const int nId = control.nId;
            pEdit->Bind(wxEVT_TEXT, [this, nId](wxCommandEvent&) { OnFieldChanged(nId); });
            // Stores the field once more on leaving it; Skip lets the edit finish its own focus
            // handling.
            pEdit->Bind(wxEVT_KILL_FOCUS, [this, nId](wxFocusEvent& event) {
                event.Skip();
                OnFieldChanged(nId);
            });
        }
    for (int nId : {res::IDC_RTC_WEEKDAY, res::IDC_RTC_WEEKDAY2})
        if (auto* pList = dynamic_cast<wxChoice*>(FindWindow(nId))) {
            pList->Clear();
            // The seven names have consecutive string ids, so entry k is IDS_WEEKDAY_FIRST + k.
            for (unsigned k = 0; k < 7; ++k)
                pList->Append(LoadResString(res::IDS_WEEKDAY_FIRST + k));
        }
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeMode(); }, res::IDC_PAGE_MODE);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeWeekday(); }, res::IDC_RTC_WEEKDAY);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeWeekday2(); }, res::IDC_RTC_WEEKDAY2);
    // Asked for when the picture is refreshed, so it reads the m_nMode of that moment; a mode
    // outside 0..4 gives -1 and no table access.
    BindModePicture([this] { return m_nMode >= 0 && m_nMode < 5 ? res::IDB_RTC_MODES[m_nMode] : -1; });
}

// Takes the time from g_simClock while the view is online and from the computer's clock otherwise,
// also when there is no view.
RtcClock CRtcParamDlg::ClockNow() const {
    RtcClock clock;
    if (m_pView && m_pView->m_bOnline) {
        clock = {g_simClock[SIM_CLOCK_YEAR], g_simClock[SIM_CLOCK_MONTH],  g_simClock[SIM_CLOCK_DAY],
                 g_simClock[SIM_CLOCK_HOUR], g_simClock[SIM_CLOCK_MINUTE], g_simClock[SIM_CLOCK_SECOND]};
    } else {
        // One reading supplies all six parts, so they cannot straddle a change of minute or day.
        // The year keeps two digits, 2031 giving 31, and wxDateTime counts months from 0, so
        // January needs the added 1.
        const wxDateTime now = wxDateTime::Now();
        clock = {now.GetYear() % 100, int(now.GetMonth()) + 1, now.GetDay(),
                 now.GetHour(),       now.GetMinute(),         now.GetSecond()};
    }
    return clock;
}

// Each load may follow one in another mode, so it sets visibility, enabling and separators anew:
// first the common state, then the branch for the mode, and last the disabling for a running view.
void CRtcParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    const std::span<uint8_t> record = Shown();
    if (record.empty())
        return;
    m_bLoading = true;
    m_nMode = RtcMode(record);
    // These helpers skip a control the page does not have, so the branches below need no null
    // tests.
    auto window = [this](int nId) { return FindWindow(nId); };
    auto show = [&](int nId, bool bShow) {
        if (wxWindow* p = window(nId))
            p->Show(bShow);
    };
    auto enable = [&](int nId, bool bEnable) {
        if (wxWindow* p = window(nId))
            p->Enable(bEnable);
    };
    auto label = [&](int nId, const wxString& str) {
        if (auto* p = dynamic_cast<wxStaticText*>(window(nId)))
            p->SetLabel(str);
    };
    auto field = [&](RtcField f) {
        if (auto* p = dynamic_cast<CMaskEdit*>(window(FieldControlId(f))))
            p->ChangeValue(RtcFieldText(record, f));
    };
    auto weekday = [&](int nId, uint8_t byCode) {
        if (auto* p = dynamic_cast<wxChoice*>(window(nId)))
            p->SetSelection(WeekdayEntryOfCode(byCode));
    };
    wxWindow* pOnYearSep = FindWindow(XRCID("rtc_on_year_sep"));
    wxWindow* pOffYearSep = FindWindow(XRCID("rtc_off_year_sep"));
    for (wxWindow* p : {pOnYearSep, pOffYearSep})
        if (p)
            p->Show(m_nMode == 3);

    // The year and second fields start hidden; modes 3 and 4 bring back the ones they use.
    for (int nId :
         {res::IDC_RTC_OFF_YEAR, res::IDC_RTC_ON_YEAR, res::IDC_RTC_SECOND, res::IDC_RTC_SEP_SECOND})
        show(nId, false);
    if (auto* pMode = dynamic_cast<wxChoice*>(window(res::IDC_PAGE_MODE)))
        pMode->SetSelection(m_nMode < int(pMode->GetCount()) ? m_nMode : wxNOT_FOUND);
    // The descriptions of modes 0..4 have consecutive string ids. A higher mode gets an empty
    // text, so no unrelated string is loaded.
    ShowDescription(res::IDC_PAGE_MODE_TEXT,
                    m_nMode <= 4 ? LoadResString(res::IDS_RTC_MODE_FIRST + unsigned(m_nMode)) : "");
    label(res::IDC_RTC_NOW_LABEL,
          LoadResString(m_nMode == 3 ? res::IDS_RTC_NOW_DATE : res::IDS_RTC_NOW_TIME));
    for (int nId : {res::IDC_RTC_ON_HOUR, res::IDC_RTC_ON_MINUTE}) {
        show(nId, true);
        enable(nId, true);
    }
    show(res::IDC_RTC_SEP_ON, true);
    for (int nId :
         {res::IDC_RTC_WEEKDAY, res::IDC_RTC_WEEKDAY2, res::IDC_RTC_OFF_HOUR, res::IDC_RTC_OFF_MINUTE})
        enable(nId, true);

    // Dates: the hour and minute edits serve again as the other two parts beside the year, which
    // is why the separators change to dots and the weekday lists disappear.
    if (m_nMode == 3) {
        label(res::IDC_RTC_HEAD, LoadResString(res::IDS_RTC_HEAD_DATE));
        for (int nId : {res::IDC_RTC_ON_LABEL, res::IDC_RTC_OFF_LABEL, res::IDC_RTC_HINT})
            show(nId, true);
        show(res::IDC_RTC_WEEKDAY, false);
        show(res::IDC_RTC_WEEKDAY2, false);
        for (int nId :
             {res::IDC_RTC_ON_YEAR, res::IDC_RTC_OFF_YEAR, res::IDC_RTC_OFF_HOUR, res::IDC_RTC_OFF_MINUTE}) {
            if (auto* p = dynamic_cast<CMaskEdit*>(window(nId)))
                p->SetMask("##");
            show(nId, true);
            enable(nId, true);
        }
        label(res::IDC_RTC_SEP_ON, ".");
        label(res::IDC_RTC_SEP_OFF, ".");
        for (RtcField f : {RtcField::OnYear, RtcField::OffYear, RtcField::OnHour, RtcField::OnMinute,
                           RtcField::OffHour, RtcField::OffMinute})
            field(f);
    } else if (m_nMode == 4) {
        show(res::IDC_RTC_WEEKDAY, true);
        // Here the single weekday comes from byte 3, while the weekday range below puts byte 2
        // into this same list.
        weekday(res::IDC_RTC_WEEKDAY, record[3]);
        show(res::IDC_RTC_WEEKDAY2, false);
        label(res::IDC_RTC_HEAD, LoadResString(res::IDS_RTC_HEAD_PULSE));
        for (int nId : {res::IDC_RTC_ON_LABEL, res::IDC_RTC_SEP_OFF, res::IDC_RTC_OFF_LABEL,
                        res::IDC_RTC_HINT, res::IDC_RTC_OFF_HOUR, res::IDC_RTC_OFF_MINUTE})
            show(nId, false);
        show(res::IDC_RTC_SEP_SECOND, true);
        show(res::IDC_RTC_SECOND, true);
        enable(res::IDC_RTC_SECOND, true);
        label(res::IDC_RTC_SEP_ON, ":");
        for (RtcField f : {RtcField::OnHour, RtcField::OnMinute, RtcField::Second})
            field(f);
    } else {
        // Modes 0 to 2, and any above 4, take this layout. It shows again what modes 3 and 4 hide,
        // so going from mode 4 to mode 1 brings back the off time and the second weekday.
        show(res::IDC_RTC_WEEKDAY, true);
        show(res::IDC_RTC_WEEKDAY2, true);
        weekday(res::IDC_RTC_WEEKDAY, record[2]);
        weekday(res::IDC_RTC_WEEKDAY2, record[3]);
        for (int nId :
             {res::IDC_RTC_ON_LABEL, res::IDC_RTC_OFF_LABEL, res::IDC_RTC_OFF_HOUR, res::IDC_RTC_OFF_MINUTE,
              res::IDC_RTC_HINT, res::IDC_RTC_NOW_LABEL, res::IDC_RTC_SEP_OFF})
            show(nId, true);
        label(res::IDC_RTC_SEP_ON, ":");
        label(res::IDC_RTC_SEP_OFF, ":");
        label(res::IDC_RTC_HEAD, LoadResString(res::IDS_RTC_HEAD_RANGE));
        for (RtcField f : {RtcField::OnHour, RtcField::OnMinute, RtcField::OffHour, RtcField::OffMinute})
            field(f);
        // Mode 0 keeps the fields visible but closed to input. This has to follow the enabling at
        // the top of the load.
        if (m_nMode == 0)
            for (int nId : {res::IDC_RTC_WEEKDAY, res::IDC_RTC_WEEKDAY2, res::IDC_RTC_ON_HOUR,
                            res::IDC_RTC_ON_MINUTE, res::IDC_RTC_OFF_HOUR, res::IDC_RTC_OFF_MINUTE})
                enable(nId, false);
    }
    // The text is made once per load, in a form that depends on the mode.
    if (wxWindow* pNow = window(res::IDC_RTC_NOW))
        pNow->SetLabel(RtcClockText(m_nMode, ClockNow()));
    ShowKindText(res::IDS_RTC_KIND);
    // Comes after the last enabling above; placed earlier, the fields would be open again during a
    // run.
    DisableWhileRunning({res::IDC_PAGE_MODE, res::IDC_RTC_WEEKDAY, res::IDC_RTC_WEEKDAY2,
                         res::IDC_RTC_OFF_YEAR, res::IDC_RTC_ON_YEAR, res::IDC_RTC_ON_HOUR,
                         res::IDC_RTC_ON_MINUTE, res::IDC_RTC_OFF_HOUR, res::IDC_RTC_OFF_MINUTE,
                         res::IDC_RTC_SECOND});
    Layout();
    // Waits until m_nMode holds the new mode, because the picture is chosen from it.
    RefreshModePicture();
    m_bLoading = false;
}

void CRtcParamDlg::OnSelChangeMode() {
    auto* pMode = dynamic_cast<wxChoice*>(FindWindow(res::IDC_PAGE_MODE));
    if (!pMode || pMode->GetSelection() == wxNOT_FOUND || Shown().empty())
        return;
    // The record is changed first and the page then rebuilt from it. Setting the list's selection
    // during the load sends no event, so this handler is not entered again.
    SetRtcMode(Shown(), pMode->GetSelection());
    LoadBlock(m_nIndex);
    pMode->SetFocus();
}

void CRtcParamDlg::OnSelChangeWeekday() {
    auto* pList = dynamic_cast<wxChoice*>(FindWindow(res::IDC_RTC_WEEKDAY));
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Shown().empty())
        return;
    // The list entry, not the record's weekday code, is passed on. The reload then shows the day
    // as the record now holds it.
    SetRtcFirstWeekday(Shown(), pList->GetSelection());
    LoadBlock(m_nIndex);
    pList->SetFocus();
}

void CRtcParamDlg::OnSelChangeWeekday2() {
    auto* pList = dynamic_cast<wxChoice*>(FindWindow(res::IDC_RTC_WEEKDAY2));
    if (!pList || pList->GetSelection() == wxNOT_FOUND || Shown().empty())
        return;
    SetRtcSecondWeekday(Shown(), pList->GetSelection());
    LoadBlock(m_nIndex);
    pList->SetFocus();
}

// Stores whatever the edit holds, even a value out of range, so that half-typed text is not
// refused; CheckTimes judges it on OK. Events during a load are ignored, since they could write a
// partly filled page into the record.
void CRtcParamDlg::OnFieldChanged(int nId) {
    if (m_bLoading || Shown().empty())
        return;
    for (const FieldControl& control : FIELDS)
        if (control.nId == nId)
            if (const wxWindow* pEdit = FindWindow(nId))
                StoreRtcField(Shown(), control.field, GetWndText(pEdit).utf8_string());
}

// CheckTimes reports a fault as nonzero, so its result is turned round here.
bool CRtcParamDlg::CheckBlock() {
    return !CheckTimes();
}

// Checks the record and not the edits, which works because OnFieldChanged has already stored each
// change. Without a record there is nothing to refuse and the result is 0.
int CRtcParamDlg::CheckTimes() {
    const std::span<uint8_t> record = Shown();
    if (record.empty())
        return 0;
    const std::optional<RtcTimesFault> fault = CheckRtcTimes(record);
    if (!fault)
        return 0;
    // The faulty field is focused with its text selected, so the next key typed replaces it.
    if (auto* pEdit = dynamic_cast<wxTextCtrl*>(FindWindow(FieldControlId(fault->field)))) {
        pEdit->SetFocus();
        pEdit->SelectAll();
    }
    g_dlgMessage.m_strText = LoadResString(fault->nMessageId);
    g_dlgMessage.m_strCaption.clear();
    // The top-level window is the parent, so the message blocks the whole dialog and not just this
    // page.
    g_dlgMessage.DoModal(wxGetTopLevelParent(this));
    return 1;
}
