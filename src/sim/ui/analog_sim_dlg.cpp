// Simulation: the A01..A04 analog input panel: typed, scrolled and preset voltages, the hysteresis
// that switches I09..I0C, and where the panel opens.
#include "sim/ui/analog_sim_dlg.h"

#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/xrc/xmlres.h>

#include "core/rh5ladder_view.h"
#include "params/controls/hover_button.h"
#include "params/controls/mask_edit.h"
#include "res/dialog_ids.h"
#include "sim/ui/io_panel_dlg.h"
#include "sim/ui/sim_panels.h"

namespace {

// Keeps four channels in step, each showing one voltage in an edit, a spin button and a slider,
// with a pair of preset buttons for its on/off state. Create loads the window, then OnInitDialog
// finds the controls and binds their events. A user's change goes into m_fValue, through
// UpdateLevelLamp for the state, and ends in StoreChannelValue, which writes both into the view.
// The level has to be updated before the store, which copies m_nLevel as it stands. Positions are
// hundredths of a volt, so 999 is 9.99 V.
constexpr int ANALOG_POSITION_LAST = 999;

}  // namespace

bool CAnalogSimDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_ANALOG_SIM)))
        return false;
    return OnInitDialog();
}

bool CAnalogSimDlg::OnInitDialog() {
    for (int k = 0; k < CHANNELS; ++k) {
        // Channel k has the base id plus k. A control that is missing or of another class leaves a
        // null pointer, so later code tests each one before use.
        m_edits[k] = dynamic_cast<CMaskEdit*>(FindWindow(res::IDC_ANALOG_EDIT + k));
        m_spins[k] = dynamic_cast<wxSpinButton*>(FindWindow(res::IDC_ANALOG_SPIN + k));
        m_sliders[k] = dynamic_cast<wxSlider*>(FindWindow(res::IDC_ANALOG_SLIDER + k));
        if (m_edits[k]) {
            m_edits[k]->SetMask("#.##");
            m_edits[k]->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) { OnChangeValue(k); });
        }
        if (m_spins[k])
            m_spins[k]->SetRange(0, ANALOG_POSITION_LAST);
        if (m_sliders[k])
            m_sliders[k]->SetRange(0, ANALOG_POSITION_LAST);
    }
    for (int j = 0; j < 2 * CHANNELS; ++j) {
        // Slots alternate on and off: j = 5 is the off button of channel 2. Without a template to
        // attach to, the new button is deleted and its slot stays null.
        auto* pTemplate = dynamic_cast<wxControl*>(FindWindow(res::IDC_ANALOG_PRESET_ON + j));
        auto* pButton = new CHoverButton;
        if (!pTemplate || !pButton->Attach(pTemplate)) {
            delete pButton;
            continue;
        }
        pButton->SetFlat(false, false);
        pButton->SetCheck(false, true);
        m_presets[j] = pButton;
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& event) { OnPreset(event.GetId()); }, res::IDC_ANALOG_PRESET_ON,
        res::IDC_ANALOG_PRESET_ON + 2 * CHANNELS - 1);
    BindChannelScrolls(*this, res::IDC_ANALOG_SLIDER,
                       [this](int k, PanelScroll code, int nPos) { OnSliderScroll(k, code, nPos); });
    BindChannelScrolls(*this, res::IDC_ANALOG_SPIN,
                       [this](int k, PanelScroll code, int nPos) { OnSpinScroll(k, code, nPos); });
    HideOnClose(*this);

    // The models without the large picture have two analog inputs: the panel shows the first two rows.
    wxRect rc(GetPosition(), GetClientSize());
    if (m_pView && !(m_pView->ProgramModelCode() & MODEL_LARGE_PANEL))
        rc.height -= GetClientSize().y / 2;
    if (m_pView && m_pView->m_panelPlace[PANEL_SLOT_ANALOG_IN].m_bValid) {
        // A reference, so the height set below goes back into the view. The saved corner and width
        // are kept, but the height follows the current model's rows.
        PanelPlace& place = m_pView->m_panelPlace[PANEL_SLOT_ANALOG_IN];
        rc = wxRect(place.m_rect.x, place.m_rect.y, place.m_rect.width, rc.height);
        place.m_rect.height = rc.height;
    }
    SetPanelWindowRect(*this, rc);
    return true;
}

void CAnalogSimDlg::MoveControls(int k, int h) {
    if (m_spins[k])
        m_spins[k]->SetValue(h);
    if (m_sliders[k])
        m_sliders[k]->SetValue(h);
}

void CAnalogSimDlg::ShowChannelValue(int k, float fVolts) {
    if (k < 0 || k >= CHANNELS)
        return;
    // The text is set without its change event: every caller stores the value itself.
    if (m_edits[k])
        m_edits[k]->ChangeValue(wxString::Format("%.2f", double(fVolts)));
    MoveControls(k, AnalogHundredths(fVolts));
}

void CAnalogSimDlg::UpdateLevelLamp(int k, int h) {
    if (k < 0 || k >= CHANNELS)
        return;
    // The new state depends on the old one as well as on h, so m_nLevel must already hold the
    // channel's current state. The two lamps then get opposite checks.
    m_nLevel[k] = AnalogLevelAfter(m_nLevel[k], h);
    if (m_presets[2 * k])
        m_presets[2 * k]->SetCheck(m_nLevel[k] != 0, true);
    if (m_presets[2 * k + 1])
        m_presets[2 * k + 1]->SetCheck(m_nLevel[k] == 0, true);
}

void CAnalogSimDlg::StoreChannelValue(int k, float fVolts) {
    if (!m_pView || k < 0 || k >= CHANNELS)
        return;
    CRH5LADDERView& view = *m_pView;
    StoreAnalogChannel(view.m_runState, view.m_fAnalogIn, k, fVolts);
    // Channel 2 writes entry 10, which is I0B counted from zero. This comes before the refreshes
    // below, so that they work from the new state.
    view.m_elemState.m_i[8 + k] = m_nLevel[k];
    if (PanelHasWindow(view.m_pIOPanel))
        view.m_pIOPanel->UpdateFromView(&view);
    view.UpdateCellStates(1);
}

void CAnalogSimDlg::LoadFromView() {
    if (!m_pView)
        return;
    for (int k = 0; k < CHANNELS; ++k) {
        // The level is loaded before the lamp update because the hysteresis starts from it; a
        // leftover level could decide a voltage between the thresholds differently.
        m_nLevel[k] = m_pView->m_elemState.m_i[8 + k];
        m_fValue[k] = m_pView->m_fAnalogIn[k];
        UpdateLevelLamp(k, AnalogHundredths(m_fValue[k]));
        ShowChannelValue(k, m_fValue[k]);
    }
}

void CAnalogSimDlg::OnChangeValue(int k) {
    if (k < 0 || k >= CHANNELS || !m_edits[k])
        return;
    double fTyped = 0.0;
    if (!m_edits[k]->GetValue().ToCDouble(&fTyped))
        fTyped = 0.0;
    // Text that is not a number counts as 0. The value is rebuilt from whole hundredths to match
    // the controls, while the text being typed is left alone.
    const int h = AnalogHundredths(float(fTyped));
    m_fValue[k] = float(h) * 0.01f;
    MoveControls(k, h);
    UpdateLevelLamp(k, h);
    StoreChannelValue(k, m_fValue[k]);
}

void CAnalogSimDlg::OnPreset(int nId) {
    const int j = nId - res::IDC_ANALOG_PRESET_ON;
    if (j < 0 || j >= 2 * CHANNELS)
        return;
    // j = 6 is even, so channel 3 gets the on voltage; j = 7 gives it the off voltage.
    const int k = j / 2;
    m_fValue[k] = j % 2 == 0 ? ANALOG_PRESET_ON_VOLTS : ANALOG_PRESET_OFF_VOLTS;
    // The presets sit on the thresholds, so the state always becomes the one the button shows.
    UpdateLevelLamp(k, AnalogHundredths(m_fValue[k]));
    ShowChannelValue(k, m_fValue[k]);
    StoreChannelValue(k, m_fValue[k]);
}

void CAnalogSimDlg::OnSliderScroll(int k, PanelScroll code, int nPos) {
    if (k < 0 || k >= CHANNELS)
        return;
    m_fValue[k] = AnalogSliderVolts(code, nPos, m_fValue[k]);
    UpdateLevelLamp(k, AnalogHundredths(m_fValue[k]));
    ShowChannelValue(k, m_fValue[k]);
    StoreChannelValue(k, m_fValue[k]);
}

void CAnalogSimDlg::OnSpinScroll(int k, PanelScroll code, int nPos) {
    if (k < 0 || k >= CHANNELS || code != PanelScroll::ThumbTrack)
        return;
    m_fValue[k] = float(nPos) * 0.01f;
    UpdateLevelLamp(k, AnalogHundredths(m_fValue[k]));
    ShowChannelValue(k, m_fValue[k]);
    StoreChannelValue(k, m_fValue[k]);
}
