// Simulation: the A05..A08 analog input panel. Each channel has a volts edit, a spin button and a
// slider kept in step and a scaled value (volts x 4); the compact layout types volts, the expanded
// one the scaled values. While a relay is monitored it shows the relay's inputs and takes no input.
// Held by the view from its construction; its window exists only while the panel is open.
#pragma once

#include <wx/dialog.h>

#include "sim/analog_panel_values.h"

class CRH5LADDERView;
class CMaskEdit;
class wxSlider;
class wxSpinButton;

class CAnalogSimExtDlg : public wxDialog {
public:
    static constexpr int CHANNELS = 4;

    CAnalogSimExtDlg() = default;
    // Makes the window from template 846 and initialises it from the view; the window stays hidden.
    bool Create(wxWindow* pParent);

    // Edit k shows volts, spin and slider k its hundredths; the count entry is written as the stored
    // count rounds, so showing a value never changes what the program saves.
    void ShowChannelValue(int k, float fVolts);
    // Volts and count into the view.
    void StoreChannelValue(int k, float fVolts);
    // The two layouts, and the button that switches between them.
    void ApplyLayout();
    void OnToggleLayout();

    void OnChangeVolts(int k);
    void OnChangeScaled(int k);
    void OnSliderScroll(int k, PanelScroll code, int nPos);
    void OnSpinScroll(int k, PanelScroll code, int nPos);

    CRH5LADDERView* m_pView = nullptr;  // set before the window is made
    float m_fValue[CHANNELS] = {};
    int m_nLayout = 0;
    wxRect m_rcFull;
    wxRect m_rcCompact;

    CMaskEdit* m_edits[CHANNELS] = {};
    CMaskEdit* m_scaled[CHANNELS] = {};
    wxSpinButton* m_spins[CHANNELS] = {};
    wxSlider* m_sliders[CHANNELS] = {};

private:
    bool OnInitDialog();
    void MoveControls(int k, int nHundredths);
    // The volts edits' and scaled edits' change events are the user's only while set.
    bool m_bReady = false;
};
