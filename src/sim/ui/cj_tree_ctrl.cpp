// Simulation: the rule dialog's tree, with the left click that notifies and the silent right click.
#include "sim/ui/cj_tree_ctrl.h"

wxDEFINE_EVENT(WM_RULE_TREE_SELECT, wxCommandEvent);
wxIMPLEMENT_DYNAMIC_CLASS(CCJTreeCtrl, wxTreeCtrl);

CCJTreeCtrl::CCJTreeCtrl() {
    Bind(wxEVT_LEFT_DOWN, &CCJTreeCtrl::OnLButtonDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CCJTreeCtrl::OnRButtonDown, this);
}

void CCJTreeCtrl::OnLButtonDown(wxMouseEvent& event) {
    // The tree's own handling of the click runs after this handler; it selects the same item, so
    // selecting here first lets the parent see the clicked item as the selected one.
    event.Skip();
    int nFlags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), nFlags);
    if (!item.IsOk() || !(nFlags & wxTREE_HITTEST_ONITEM))
        return;
    SelectItem(item);
    if (wxWindow* pParent = GetParent()) {
        wxCommandEvent notify(WM_RULE_TREE_SELECT, GetId());
        notify.SetEventObject(this);
        notify.SetClientData(item.GetID());
        pParent->GetEventHandler()->ProcessEvent(notify);
    }
}

void CCJTreeCtrl::OnRButtonDown(wxMouseEvent& event) {
    // No default handling: the click selects the item under it and nothing else happens.
    int nFlags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), nFlags);
    if (item.IsOk() &&
        (nFlags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON)))
        SelectItem(item);
}
