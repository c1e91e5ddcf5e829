// Element parameter dialog: the real-time-clock page, clock switches R01..R1F (R01..R0F on a 200-line
// program). The mode chooses the fields: a weekday range with an on and an off time, an on and an off
// date, or one weekday with a time to the second; the clock now is shown beside them. Ranges are not
// checked while typing; OK refuses a date or time out of range and puts the focus on it.
#pragma once

#include "model/element_kinds.h"
#include "model/rtc_page_model.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class CRtcParamDlg : public CBlockParamPageDlg {
public:
    CRtcParamDlg() : CBlockParamPageDlg(ekRtc, res::IDD_RTC_PAGE, BlockTable::R) {}

    void LoadBlock(int nIndex) override;
    // True when the fields of the block shown are in range; otherwise tells the user, focuses and
    // selects the offending field and returns false.
    bool CheckBlock() override;
    // Nonzero when a field of the block shown is out of range, after telling the user.
    int CheckTimes();

    // The user's choices, as the controls report them; tests call them directly.
    void OnSelChangeMode();
    void OnSelChangeWeekday();
    void OnSelChangeWeekday2();
    void OnFieldChanged(int nId);

protected:
    void OnInitDialog() override;

private:
    std::span<uint8_t> Shown() { return Record(m_nIndex); }
    RtcClock ClockNow() const;

    int m_nMode = 0;
    bool m_bLoading = false;  // the page's own filling of its fields changes no record
};
