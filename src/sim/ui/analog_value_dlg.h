// Simulation: the AT value panel. Each of AT01..AT04 has a value edit, a slider and a spin button
// kept in step; every change is written into the view at once, where the AT operands read it.
// Held by the view from its construction; its window exists only while the panel is open, and the
// values last set through it outlive the window.
#pragma once

#include <wx/dialog.h>

#include "sim/analog_panel_values.h"

class CRH5LADDERView;
class CMultiMaskEdit;
class wxSlider;
class wxSpinButton;

class CAnalogValueDlg : public wxDialog {
public:
    static constexpr int CHANNELS = 4;

    CAnalogValueDlg() = default;
    // Makes the window from template 892 and initialises it; the window stays hidden.
    bool Create(wxWindow* pParent);

    // Edit k shows the value ("%4.1f"), slider and spin k its position. Its text change stores.
    void ShowChannelValue(int k, float fValue);
    // The value and its run value in tenths into the view.
    void StoreChannelValue(int k, float fValue);

    // The edit's text: a value outside -100.0..600.0 brings back the channel's previous value.
    void OnChangeValue(int k);
    void OnSliderScroll(int k, PanelScroll code, int nPos);
    void OnSpinScroll(int k, PanelScroll code, int nPos);

    CRH5LADDERView* m_pView = nullptr;  // set before the window is made
    float m_fValue[CHANNELS] = {};
    int m_bReady = 0;

    CMultiMaskEdit* m_edits[CHANNELS] = {};
    wxSlider* m_sliders[CHANNELS] = {};
    wxSpinButton* m_spins[CHANNELS] = {};

private:
    bool OnInitDialog();
    void MoveControls(int k, float fValue);
};

// The values set through the panel stay with the panel when its window is closed.
void CarryPanelState(const CAnalogValueDlg& closed, CAnalogValueDlg& fresh);
