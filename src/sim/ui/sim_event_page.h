// Simulation: the page of the input-event rule dialog that shows one rule: the watched outputs and
// their states, the second condition's check box, the delay, the input written and its value.
#pragma once

#include <wx/panel.h>

#include <cstdint>

#include "model/sim_event_rule.h"

class CSimEventDlg;
class wxChoice;
class wxTextCtrl;
class wxCheckBox;

class CSimEventPage : public wxPanel {
public:
    explicit CSimEventPage(CSimEventDlg& dlg) : m_dlg(dlg) {}

    // Makes the page from template 5761 inside pParent and fills its lists; false without it.
    bool Create(wxWindow* pParent);

    // The members into the controls. A list shows no entry for a value it does not hold, and the
    // delay is shown within 0..3,600,000.
    void TransferToControls();
    // The controls into the members. A list with no entry chosen keeps its member. False when the
    // delay is no whole number in 0..3,600,000; the message has been shown then and the delay kept.
    bool ReadControls();
    // Enables the second condition's output, number and state.
    void EnableCondition2(bool bEnable);
    // The caption of rule n.
    void SetCaption(int n);

    SimEventRule m_rule;  // one member per rule field

private:
    // Reads the controls, then hands one field to the dialog for the rule the page shows.
    void StoreRuleField(int32_t SimEventRule::*pField, bool bOnlyWhenRead);
    wxChoice* List(int nId) const;
    wxTextCtrl* Text(int nId) const;

    CSimEventDlg& m_dlg;
};
