// Simulation: the 64-switch input panel of the link network. Each button stands for one value of the
// link table (eight stations of eight bits, a row per station), shows it as "0" or "1" and flips it
// when clicked, so the user plays the other relays of the network.
// Held by the view from its construction; its window is created only when it is first shown.
#pragma once

#include <wx/dialog.h>

class CRH5LADDERView;

class CInputSwitchPanelDlg : public wxDialog {
public:
    static constexpr int SWITCHES = 64;

    CInputSwitchPanelDlg() = default;
    // Makes the window from template 569 without a parent; it stays hidden. False when the template
    // is missing.
    bool Create(wxWindow* pParent);
    // Copies the view's link table into m_values and shows each value on its button.
    void UpdateSwitchTexts();
    // Flips the value of button nId (1145 + k for value k) in m_values and in the view's table, and
    // shows the new value on the button. An id of no button does nothing.
    void ToggleSwitch(int nId);
    // A button's click: toggles its switch, except while the view monitors a relay.
    void OnCommand(wxCommandEvent& event);

    int m_values[SWITCHES] = {};
    CRH5LADDERView* m_pView = nullptr;  // set when the window is made
};
