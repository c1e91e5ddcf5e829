// Device link: the dialog of the relay's clock and summer-time rule, shown modeless over the view by
// the clock command. Like the password dialogs, the view holds the object for its whole life and the
// object makes and destroys its window. Offline it sets the simulated clock from the computer's time;
// online it reads the relay's clock on opening and writes it back at OK.
#pragma once

#include <wx/string.h>
#include <wx/weakref.h>

#include "link/device_settings_rules.h"

class wxChoice;
class wxDialog;
class wxTextCtrl;
class wxWindow;
class CRH5LADDERView;

class CSimClockDlg {
public:
    CSimClockDlg();
    ~CSimClockDlg();
    CSimClockDlg(const CSimClockDlg&) = delete;
    CSimClockDlg& operator=(const CSimClockDlg&) = delete;

    // Builds the window over pParent from dialog template 752, a window shown before going first,
    // and fills it (online, from the relay); false when the resource library lacks it.
    bool Create(wxWindow* pParent);
    bool HasWindow() const { return m_pWindow != nullptr; }
    wxDialog* GetWindow() const { return m_pWindow.get(); }
    void DestroyWindow();
    // True: the controls into the members (an edit that holds no number leaves its field); false:
    // the members into the controls.
    void UpdateData(bool bSaveAndValidate);

    // Stores the rule and the clock, writes them to the relay when online and closes, also when the
    // write failed.
    void OnOK();

    static int DayOfWeek(int nYear, int nMonth, int nDay) { return ::DayOfWeek(nYear, nMonth, nDay); }

    // The controls of the window; null without one.
    wxTextCtrl* FieldEdit(ClockEdit edit) const;
    wxChoice* WeekdayList() const;
    wxChoice* ModeList() const;
    wxChoice* RuleList(int n) const;  // 0..4: start month, start week, hour, end month, end week

    ClockFields m_fields;
    int m_nMode = -1;  // combo 1269
    SummerRuleIndexes m_rule = {-1, -1, -1, -1, -1};
    CRH5LADDERView* m_pView = nullptr;  // the program whose clock is set; set by the creator

private:
    void OnInitDialog();
    void OnChangeField(ClockEdit edit);
    void OnChangeMode();
    void EnableRule(bool bEnable);

    wxWeakRef<wxDialog> m_pWindow;
};
