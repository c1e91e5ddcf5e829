// Element dialogs: the hex typing of a number list.
#include "params/number_list_typing.h"

#include <wx/odcombo.h>

#include "model/element_dialog_rules.h"

void CNumberListTyping::Attach(wxOwnerDrawnComboBox* pList, std::function<void()> onSelChange) {
    m_pList = pList;
    m_onSelChange = std::move(onSelChange);
    if (!pList)
        return;
    pList->Bind(wxEVT_KEY_DOWN, &CNumberListTyping::OnKeyDown, this);
    // While the list is open its popup has the keys; they are typed the same way there.
    pList->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, pList](wxCommandEvent& event) {
        event.Skip();
        if (m_bPopupBound || !pList->GetPopupControl() || !pList->GetPopupControl()->GetControl())
            return;
        pList->GetPopupControl()->GetControl()->Bind(wxEVT_KEY_DOWN, &CNumberListTyping::OnKeyDown, this);
        m_bPopupBound = true;
    });
}

void CNumberListTyping::OnKeyDown(wxKeyEvent& event) {
    // A key names its hex digit whatever the Shift state (Shift+F is F); with any other modifier it is
    // a shortcut and goes on to the list.
    if ((event.GetModifiers() & ~wxMOD_SHIFT) != 0 || !OnKey(event.GetKeyCode()))
        event.Skip();
}

bool CNumberListTyping::OnKey(int nKey) {
    if (!m_pList || !m_pList->IsEnabled())
        return false;
    const HexTypingStep step =
        HexTypeKey(m_nFirstKey, m_pList->IsPopupShown(), int(m_pList->GetCount()), nKey);
    if (!step.bConsumed)
        return false;
    if (step.nSelect >= 0)
        m_pList->SetSelection(step.nSelect);
    if (step.bOpen && !m_pList->IsPopupShown())
        m_pList->Popup();
    if (step.bClose && m_pList->IsPopupShown())
        m_pList->Dismiss();
    if (step.bSelChange && m_onSelChange)
        m_onSelChange();
    return true;
}
