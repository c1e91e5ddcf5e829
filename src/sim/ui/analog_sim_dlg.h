// Simulation: the A01..A04 analog input panel. Each channel has a value edit, a spin button and a
// slider kept in step, and two preset buttons that double as the lamps of the on/off state that
// drives I09..I0C. Every change is written into the view at once.
// Held by the view from its construction; its window exists only while the panel is open.
#pragma once

#include <wx/dialog.h>

#include "sim/analog_panel_values.h"

class CRH5LADDERView;
class CHoverButton;
class CMaskEdit;
class wxSlider;
class wxSpinButton;

class CAnalogSimDlg : public wxDialog {
public:
    static constexpr int CHANNELS = 4;

    CAnalogSimDlg() = default;
    // Makes the window from template 2000 (no parent) and initialises it; the window stays hidden.
    // False when the template is missing.
    bool Create(wxWindow* pParent);

    // Edit k shows volts, spin and slider k its hundredths.
    void ShowChannelValue(int k, float fVolts);
    // The hysteresis of channel k on hundredths h, and the two lamps of its state.
    void UpdateLevelLamp(int k, int nHundredths);
    // Volts, count and the state of I09 + k into the view; the I/O panel and the view follow.
    void StoreChannelValue(int k, float fVolts);
    // The four channels from the view: states of I09..I0C and volts of A01..A04.
    void LoadFromView();

    // The user's changes: the edit's text, a preset button (control id), a slider's and a spin's
    // scroll.
    void OnChangeValue(int k);
    void OnPreset(int nId);
    void OnSliderScroll(int k, PanelScroll code, int nPos);
    void OnSpinScroll(int k, PanelScroll code, int nPos);

    CRH5LADDERView* m_pView = nullptr;  // set before the window is made
    float m_fValue[CHANNELS] = {};
    int m_nLevel[CHANNELS] = {};

    CMaskEdit* m_edits[CHANNELS] = {};
    wxSpinButton* m_spins[CHANNELS] = {};
    wxSlider* m_sliders[CHANNELS] = {};
    CHoverButton* m_presets[2 * CHANNELS] = {};  // on, off of channel 0, then of channel 1, ...

private:
    bool OnInitDialog();
    void MoveControls(int k, int nHundredths);
};
