// Simulation: the rule page: filling its lists, moving a rule between the page and its controls,
// and the handlers that store each edit into the rule shown.
#include "sim/ui/sim_event_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "core/int_field.h"
#include "platform/res_archive.h"
#include "res/sim_event_ids.h"
#include "sim/sim_event_rules.h"
#include "sim/ui/sim_event_dlg.h"

namespace {

// A list's entry by index; -1 selects none, for a value the list does not hold.
struct ListField {
    int nId;
    // The rule member the list edits. The index of the chosen entry is itself the stored value, so
    // the order of a list's entries is part of the rule data.
    int32_t SimEventRule::*pField;
    bool bStateList;  // two entries, index 0 or any other value as the second
};
// Create, TransferToControls and ReadControls all walk this table, so a row added here is checked,
// bound, shown and read without further code.
constexpr ListField LIST_FIELDS[] = {
    {res::IDC_SIM_COND1_OUTPUT, &SimEventRule::cond1Output, false},
    {res::IDC_SIM_COND1_STATE, &SimEventRule::cond1State, true},
    {res::IDC_SIM_COND2_OUTPUT, &SimEventRule::cond2Output, false},
    {res::IDC_SIM_COND2_STATE, &SimEventRule::cond2State, true},
    {res::IDC_SIM_TARGET_INPUT, &SimEventRule::targetInput, false},
    {res::IDC_SIM_TARGET_VALUE, &SimEventRule::targetValue, true},
};

struct TextField {
    int nId;
    std::string SimEventRule::*pField;
};
constexpr TextField TEXT_FIELDS[] = {
    {res::IDC_SIM_COND1_NO, &SimEventRule::cond1NoText},
    {res::IDC_SIM_COND2_NO, &SimEventRule::cond2NoText},
    {res::IDC_SIM_TARGET_NO, &SimEventRule::targetNoText},
};

// Builds the cFirst names and then the cSecond names, numbered from 1 in two hex digits. With
// ('Q', 'Y', 8, 12), indexes 0 to 7 are Q01 to Q08 and 8 to 19 are Y01 to Y0C, so index 17 is Y0A.
wxArrayString ElementNames(char cFirst, char cSecond, int nFirstCount, int nSecondCount) {
    wxArrayString names;
    for (int i = 1; i <= nFirstCount; ++i)
        names.Add(wxString::Format("%c%02X", cFirst, i));
    for (int i = 1; i <= nSecondCount; ++i)
        names.Add(wxString::Format("%c%02X", cSecond, i));
    return names;
}

}  // namespace

bool CSimEventPage::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadPanel(this, pParent, wxString::Format("%u", res::IDD_SIM_EVENT_PAGE)))
        return false;
    // The other methods use these controls without a null test, so a template lacking one must
    // fail here.
    for (const ListField& f : LIST_FIELDS)
        if (!List(f.nId))
            return false;
    for (const TextField& f : TEXT_FIELDS) {
        if (!Text(f.nId))
            return false;
        // The number texts go with the rule unchanged; typing there would store nothing.
        Text(f.nId)->SetEditable(false);
    }
    if (!Text(res::IDC_SIM_DELAY) || !dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_SIM_COND2_ENABLED)))
        return false;
    const wxArrayString outputs = ElementNames('Q', 'Y', 8, 12);
    List(res::IDC_SIM_COND1_OUTPUT)->Set(outputs);
    List(res::IDC_SIM_COND2_OUTPUT)->Set(outputs);
    List(res::IDC_SIM_TARGET_INPUT)->Set(ElementNames('I', 'X', 12, 12));

    for (const ListField& f : LIST_FIELDS)
        Bind(
            wxEVT_CHOICE, [this, f](wxCommandEvent&) { StoreRuleField(f.pField, false); }, f.nId);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { StoreRuleField(&SimEventRule::delayMs, true); },
        res::IDC_SIM_DELAY);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // This reads the check box into m_rule first; the next line depends on that to see the
            // new state.
            StoreRuleField(&SimEventRule::cond2Enabled, false);
            EnableCondition2(m_rule.cond2Enabled != 0);
            Refresh();
        },
        res::IDC_SIM_COND2_ENABLED);
    // Filling the controls raises none of the events bound above: SetSelection, ChangeValue and
    // the check box's SetValue send no event.
    TransferToControls();
    return true;
}

wxChoice* CSimEventPage::List(int nId) const {
    return dynamic_cast<wxChoice*>(FindWindow(nId));
}

wxTextCtrl* CSimEventPage::Text(int nId) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(nId));
}

void CSimEventPage::TransferToControls() {
    for (const ListField& f : LIST_FIELDS) {
        wxChoice* pList = List(f.nId);
        int nIndex = m_rule.*f.pField;
        if (f.bStateList)
            nIndex = nIndex == 0 ? 0 : 1;
        // An index of 25 in a list of 20 entries selects nothing. ReadControls then skips the
        // list, so the 25 survives.
        pList->SetSelection(nIndex >= 0 && nIndex < int(pList->GetCount()) ? nIndex : wxNOT_FOUND);
    }
    for (const TextField& f : TEXT_FIELDS)
        Text(f.nId)->ChangeValue(wxString::FromUTF8(m_rule.*f.pField));
    Text(res::IDC_SIM_DELAY)->ChangeValue(wxString::Format("%d", ArmedRuleDelay(m_rule.delayMs)));
    dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_SIM_COND2_ENABLED))->SetValue(m_rule.cond2Enabled != 0);
}

// The delay comes last on purpose: when it is refused, the lists, texts and check box are already
// in m_rule, which StoreRuleField relies on.
bool CSimEventPage::ReadControls() {
    for (const ListField& f : LIST_FIELDS) {
        const int nIndex = List(f.nId)->GetSelection();
        // A state list's second entry keeps a stored "other" value as it is.
        if (nIndex == wxNOT_FOUND || (f.bStateList && nIndex == 1 && m_rule.*f.pField != 0))
            continue;
        // For a state list holding 5, the second entry leaves 5 and the first stores 0; from 0,
        // the second entry stores 1.
        m_rule.*f.pField = nIndex;
    }
    for (const TextField& f : TEXT_FIELDS)
        m_rule.*f.pField = Text(f.nId)->GetValue().utf8_string();
    m_rule.cond2Enabled = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_SIM_COND2_ENABLED))->GetValue();

    int nDelay = 0;
    if (!ReadIntField(*Text(res::IDC_SIM_DELAY), 0, SIM_RULE_DELAY_LAST, nDelay))
        return false;
    m_rule.delayMs = nDelay;
    return true;
}

void CSimEventPage::EnableCondition2(bool bEnable) {
    for (int nId : {res::IDC_SIM_COND2_OUTPUT, res::IDC_SIM_COND2_STATE, res::IDC_SIM_COND2_NO})
        if (wxWindow* pControl = FindWindow(nId))
            pControl->Enable(bEnable);
}

void CSimEventPage::SetCaption(int n) {
    if (auto* pCaption = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_SIM_RULE_CAPTION)))
        pCaption->SetLabel(LoadResString(res::IDS_SIM_RULE_NAME) + wxString::Format("%d ", n) +
                           LoadResString(res::IDS_SIM_RULE_CAPTION));
}

// With bOnlyWhenRead false, a list or check box edit is stored even while the delay text is wrong;
// the delay's own handler passes true, so a refused delay never reaches the rule.
void CSimEventPage::StoreRuleField(int32_t SimEventRule::*pField, bool bOnlyWhenRead) {
    // ReadControls must stay the left operand: after bOnlyWhenRead it would be skipped for list
    // and check box edits, and the old value would be stored.
    if (!ReadControls() && bOnlyWhenRead)
        return;
    // Just the edited field is handed on, since m_rule may hold a delay that was brought into
    // range for display.
    m_dlg.StoreRuleField(pField);
}
