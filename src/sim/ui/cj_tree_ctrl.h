// Simulation: the tree of the input-event rule dialog. A left click on an item selects it and tells
// the parent which item it was; a right click selects an item without telling anyone. GTK draws the
// tree into its own off-screen buffer already, so painting needs nothing of ours against flicker.
#pragma once

#include <wx/treectrl.h>

// Sent (not posted) to the tree's parent after a left click on an item; the event's client data is
// the clicked item's id, valid only while the event is handled.
wxDECLARE_EVENT(WM_RULE_TREE_SELECT, wxCommandEvent);

class CCJTreeCtrl : public wxTreeCtrl {
    wxDECLARE_DYNAMIC_CLASS(CCJTreeCtrl);

public:
    CCJTreeCtrl();

    void OnLButtonDown(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);
};
