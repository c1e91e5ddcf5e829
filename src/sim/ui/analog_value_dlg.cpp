// Simulation: the AT value panel: values typed, scrolled or polled from a monitored relay.
#include "sim/ui/analog_value_dlg.h"

#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "params/controls/multi_mask_edit.h"
#include "res/dialog_ids.h"
#include "sim/ui/sim_panels.h"

// Lets four values be edited as text, by slider or by spin button, with the text edit as the
// common path. Slider and spin handlers do not store anything themselves: they set the text with
// SetValue, whose change event runs OnChangeValue, and that checks the range, moves the controls
// and stores into the view. While OnInitDialog fills the edits, m_bReady is 0 and the same event
// is ignored. CarryPanelState copies just the channel values from one panel object to another, not
// the window, its controls or the view pointer.
void CarryPanelState(const CAnalogValueDlg& closed, CAnalogValueDlg& fresh) {
    std::copy(std::begin(closed.m_fValue), std::end(closed.m_fValue), fresh.m_fValue);
}

bool CAnalogValueDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_ANALOG_VALUE)))
        return false;
    return OnInitDialog();
}

bool CAnalogValueDlg::OnInitDialog() {
    m_bReady = 0;
    for (int k = 0; k < CHANNELS; ++k) {
        m_edits[k] = dynamic_cast<CMultiMaskEdit*>(FindWindow(res::IDC_ANALOG_EXT_EDITS[k]));
        m_sliders[k] = dynamic_cast<wxSlider*>(FindWindow(res::IDC_ANALOG_EXT_SLIDER + k));
        m_spins[k] = dynamic_cast<wxSpinButton*>(FindWindow(res::IDC_ANALOG_EXT_SPIN + k));
        if (m_edits[k]) {
            m_edits[k]->SetMask("###.#");
            m_edits[k]->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) { OnChangeValue(k); });
        }
        if (m_sliders[k])
            m_sliders[k]->SetRange(0, AT_POSITION_LAST);
        if (m_spins[k])
            m_spins[k]->SetRange(0, AT_POSITION_LAST);
        // The panel opens on the values the simulation or the monitor uses now; showing them stores
        // nothing, the panel not being ready yet.
        ShowChannelValue(k, m_pView ? m_pView->m_fAnalogOut[k] : 0.0f);
    }
    BindChannelScrolls(*this, res::IDC_ANALOG_EXT_SLIDER,
                       [this](int k, PanelScroll code, int nPos) { OnSliderScroll(k, code, nPos); });
    BindChannelScrolls(*this, res::IDC_ANALOG_EXT_SPIN,
                       [this](int k, PanelScroll code, int nPos) { OnSpinScroll(k, code, nPos); });
    HideOnClose(*this);
    m_bReady = 1;
    return true;
}

void CAnalogValueDlg::MoveControls(int k, float fValue) {
    // Positions start at 0 although values can be negative. The clamp parks the controls at an end
    // for a value beyond their range.
    const int nPos = std::clamp(AtPosition(fValue), 0, AT_POSITION_LAST);
    if (m_sliders[k])
        m_sliders[k]->SetValue(nPos);
    if (m_spins[k])
        m_spins[k]->SetValue(nPos);
}

void CAnalogValueDlg::ShowChannelValue(int k, float fValue) {
    if (k < 0 || k >= CHANNELS)
        return;
    // SetValue raises the text event, unlike ChangeValue, so once the panel is ready the value is
    // stored during this call. Replacing it with ChangeValue would stop slider moves from reaching
    // the view.
    if (m_edits[k])
        m_edits[k]->SetValue(wxString::Format("%4.1f", double(fValue)));
    MoveControls(k, fValue);
}

void CAnalogValueDlg::StoreChannelValue(int k, float fValue) {
    if (!m_pView || k < 0 || k >= CHANNELS)
        return;
    StoreAtValue(m_pView->m_runState, m_pView->m_fAnalogOut, k, fValue);
    m_pView->UpdateCellStates(1);
}

void CAnalogValueDlg::OnChangeValue(int k) {
    if (!m_bReady || k < 0 || k >= CHANNELS || !m_edits[k])
        return;
    const float fPrevious = m_fValue[k];
    double fTyped = 0.0;
    // The format pads short values, 5.0 becoming " 5.0", and ToCDouble accepts only a text that is
    // a number as a whole, so blanks are stripped from both ends.
    if (!m_edits[k]->GetValue().Strip(wxString::both).ToCDouble(&fTyped))
        fTyped = 0.0;
    float fValue = float(fTyped);
    // With 20.0 held, typing 650.0 puts 20.0 back. ChangeValue keeps this handler from being
    // entered again, and the previous value is then stored as usual.
    if (!AtInRange(fValue)) {
        fValue = fPrevious;
        m_edits[k]->ChangeValue(wxString::Format("%4.1f", double(fPrevious)));
    }
    m_fValue[k] = fValue;
    MoveControls(k, fValue);
    StoreChannelValue(k, fValue);
}

void CAnalogValueDlg::OnSliderScroll(int k, PanelScroll code, int nPos) {
    if (k < 0 || k >= CHANNELS)
        return;
    m_fValue[k] = AtSliderValue(code, nPos, m_fValue[k]);
    ShowChannelValue(k, m_fValue[k]);
}

void CAnalogValueDlg::OnSpinScroll(int k, PanelScroll code, int nPos) {
    if (k < 0 || k >= CHANNELS || code != PanelScroll::ThumbTrack || !m_edits[k])
        return;
    // AT_POSITION_ZERO is the position of 0.0 and each step is a tenth: 15 steps above it give
    // 1.5, 15 below give -1.5.
    m_edits[k]->SetValue(wxString::Format("%4.1f", double(float(nPos - AT_POSITION_ZERO) * 0.1f)));
}
