// Simulation: the A05..A08 analog input panel: volts and scaled values typed or scrolled, the
// compact and expanded layouts, and the monitored relay's inputs.
#include "sim/ui/analog_sim_ext_dlg.h"

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/xrc/xmlres.h>

#include "core/rh5ladder_view.h"
#include "params/controls/mask_edit.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "sim/ui/sim_panels.h"

namespace {

// Edits the view's analog inputs 4 to 7 either as volts or as a scaled value, depending on the
// layout. OnInitDialog fills the controls from the view while m_bReady is false, so change events
// cannot write back during setup. In the compact layout slider and spin changes are put into the
// volts edit and then read back by OnChangeVolts, while in the expanded one OnChangeScaled derives
// the volts from the scaled edit. Both paths end in StoreChannelValue, which updates the view's
// value and then its cell states. The layout choice itself is kept in the view, so it outlasts the
// window.
constexpr int ANALOG_POSITION_LAST = 999;

// A null edit, or text that does not parse completely as a number, such as an empty one, reads as
// 0.0.
double ReadNumber(const wxTextCtrl* pEdit) {
    double f = 0.0;
    return pEdit && pEdit->GetValue().ToCDouble(&f) ? f : 0.0;
}

}  // namespace

bool CAnalogSimExtDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_ANALOG_SIM_EXT)))
        return false;
    return OnInitDialog();
}

bool CAnalogSimExtDlg::OnInitDialog() {
    m_bReady = false;
    m_nLayout = m_pView ? m_pView->m_nAnalogExtLayout : 0;
    for (int k = 0; k < CHANNELS; ++k) {
        // The volts edits take their ids from a table, while the other controls use a base id plus
        // k.
        m_edits[k] = dynamic_cast<CMaskEdit*>(FindWindow(res::IDC_ANALOG_EXT_EDITS[k]));
        m_scaled[k] = dynamic_cast<CMaskEdit*>(FindWindow(res::IDC_ANALOG_EXT_SCALED + k));
        m_spins[k] = dynamic_cast<wxSpinButton*>(FindWindow(res::IDC_ANALOG_EXT_SPIN + k));
        m_sliders[k] = dynamic_cast<wxSlider*>(FindWindow(res::IDC_ANALOG_EXT_SLIDER + k));
        if (m_scaled[k]) {
            m_scaled[k]->SetMask("##.##");
            m_scaled[k]->ChangeValue("00.00");
            m_scaled[k]->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) { OnChangeScaled(k); });
        }
        if (m_edits[k]) {
            m_edits[k]->SetMask("#.##");
            m_edits[k]->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) { OnChangeVolts(k); });
        }
        if (m_spins[k])
            m_spins[k]->SetRange(0, ANALOG_POSITION_LAST);
        if (m_sliders[k])
            m_sliders[k]->SetRange(0, ANALOG_POSITION_LAST);
    }
    // Both sizes are taken before ApplyLayout resizes the window. The compact width ends at the
    // left edge of the mark; without a mark the two layouts have the same size.
    m_rcFull = wxRect(GetPosition(), GetClientSize());
    m_rcCompact = m_rcFull;
    if (wxWindow* pMark = FindWindow(res::IDC_ANALOG_EXT_MARK))
        m_rcCompact.width = pMark->GetPosition().x;
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnToggleLayout(); }, res::IDC_ANALOG_EXT_LAYOUT);
    BindChannelScrolls(*this, res::IDC_ANALOG_EXT_SLIDER,
                       [this](int k, PanelScroll code, int nPos) { OnSliderScroll(k, code, nPos); });
    BindChannelScrolls(*this, res::IDC_ANALOG_EXT_SPIN,
                       [this](int k, PanelScroll code, int nPos) { OnSpinScroll(k, code, nPos); });
    HideOnClose(*this);
    // Needs the control pointers, both rectangles and m_nLayout, so it comes after they are set.
    ApplyLayout();
    for (int k = 0; k < CHANNELS && m_pView; ++k) {
        // Channel 0 here is entry 4 of the view's inputs, and channel 3 is entry 7.
        m_fValue[k] = m_pView->m_fAnalogIn[4 + k];
        ShowChannelValue(k, m_fValue[k]);
    }
    // Set last: from here on a text change counts as the user's and is stored.
    m_bReady = true;
    return true;
}

void CAnalogSimExtDlg::MoveControls(int k, int h) {
    if (m_spins[k])
        m_spins[k]->SetValue(h);
    if (m_sliders[k])
        m_sliders[k]->SetValue(h);
}

void CAnalogSimExtDlg::ShowChannelValue(int k, float fVolts) {
    // Writes the count entry but not m_fAnalogIn, and leaves the cell states alone; those are the
    // work of StoreChannelValue.
    if (k < 0 || k >= CHANNELS)
        return;
    if (m_edits[k])
        m_edits[k]->ChangeValue(wxString::Format("%4.2f", double(fVolts)));
    // The count is rounded as the stored count is, so the display step leaves a saved count as it is.
    if (m_pView)
        ChannelSetting(m_pView->m_runState, RUN_CHANNEL_A_EXT_COUNT + k).m_nValue = AnalogCount(fVolts);
    MoveControls(k, AnalogExtHundredths(fVolts));
}

void CAnalogSimExtDlg::StoreChannelValue(int k, float fVolts) {
    if (!m_pView || k < 0 || k >= CHANNELS)
        return;
    StoreAnalogChannel(m_pView->m_runState, m_pView->m_fAnalogIn, 4 + k, fVolts);
    m_pView->UpdateCellStates(1);
}

void CAnalogSimExtDlg::ApplyLayout() {
    const bool bExpanded = m_nLayout != 0;
    for (int k = 0; k < CHANNELS; ++k) {
        if (wxWindow* pRange = FindWindow(res::IDC_ANALOG_EXT_RANGE + k))
            pRange->Show(bExpanded);
        // In the expanded layout the scaled value is the source, so the controls that set volts
        // directly are disabled.
        for (wxWindow* pControl : {static_cast<wxWindow*>(m_edits[k]), static_cast<wxWindow*>(m_spins[k]),
                                   static_cast<wxWindow*>(m_sliders[k])})
            if (pControl)
                pControl->Enable(!bExpanded);
        if (m_scaled[k])
            m_scaled[k]->Enable(true);
    }
    if (auto* pButton = dynamic_cast<wxButton*>(FindWindow(res::IDC_ANALOG_EXT_LAYOUT)))
        pButton->SetLabel(
            LoadResString(bExpanded ? res::IDS_ANALOG_LAYOUT_LESS : res::IDS_ANALOG_LAYOUT_MORE));
    // The window keeps its position; a switch of layout changes only its size.
    const wxRect& rcSize = bExpanded ? m_rcFull : m_rcCompact;
    SetPanelWindowRect(*this, wxRect(GetPosition(), rcSize.GetSize()));
    // Comes after the enabling above so that it has the last word: while monitoring, the channel
    // controls are disabled in both layouts.
    if (m_pView && m_pView->m_bMonitoring) {
        for (int k = 0; k < CHANNELS; ++k) {
            if (wxWindow* pRange = FindWindow(res::IDC_ANALOG_EXT_RANGE + k))
                pRange->Enable(false);
            for (wxWindow* pControl :
                 {static_cast<wxWindow*>(m_edits[k]), static_cast<wxWindow*>(m_scaled[k]),
                  static_cast<wxWindow*>(m_spins[k]), static_cast<wxWindow*>(m_sliders[k])})
                if (pControl)
                    pControl->Enable(false);
        }
    }
}

void CAnalogSimExtDlg::OnToggleLayout() {
    if (!m_pView)
        return;
    // The view's copy is switched first and then taken over, so the next window opens in the
    // layout last chosen.
    m_pView->m_nAnalogExtLayout = m_pView->m_nAnalogExtLayout == 0 ? 1 : 0;
    m_nLayout = m_pView->m_nAnalogExtLayout;
    ApplyLayout();
}

void CAnalogSimExtDlg::OnChangeVolts(int k) {
    if (!m_bReady || k < 0 || k >= CHANNELS)
        return;
    const float fVolts = float(ReadNumber(m_edits[k]));
    m_fValue[k] = fVolts;
    MoveControls(k, AnalogExtHundredths(fVolts));
    // The scaled text follows the volts only in the compact layout. ChangeValue raises no text
    // event, so OnChangeScaled does not run in turn.
    if (m_nLayout == 0 && fVolts * 4.0f != 0.0f && m_scaled[k])
        m_scaled[k]->ChangeValue(AnalogScaledText(fVolts));
    StoreChannelValue(k, fVolts);
}

void CAnalogSimExtDlg::OnChangeScaled(int k) {
    if (!m_bReady || m_nLayout == 0 || k < 0 || k >= CHANNELS || !m_scaled[k])
        return;
    const float fTyped = float(ReadNumber(m_scaled[k]));
    // The edit is rewritten only when the limit changed the number, so ordinary typing is not
    // disturbed. As the scale is volts x 4, a scaled 20.00 stands for 5.00 V.
    const float fScaled = AnalogScaledHeld(fTyped);
    if (fScaled != fTyped)
        m_scaled[k]->ChangeValue(wxString::Format("%4.2f", double(fScaled)));
    const float fVolts = AnalogVoltsFromScaled(fScaled);
    m_fValue[k] = fVolts;
    if (m_edits[k])
        m_edits[k]->ChangeValue(wxString::Format("%4.2f", double(fVolts)));
    MoveControls(k, AnalogExtHundredths(fVolts));
    StoreChannelValue(k, fVolts);
}

void CAnalogSimExtDlg::OnSliderScroll(int k, PanelScroll code, int nPos) {
    if (k < 0 || k >= CHANNELS)
        return;
    m_fValue[k] = AnalogSliderVolts(code, nPos, m_fValue[k]);
    // The text must be set first, because OnChangeVolts reads the voltage back from the edit; in
    // the other order it would store the old one.
    ShowChannelValue(k, m_fValue[k]);
    OnChangeVolts(k);
}

void CAnalogSimExtDlg::OnSpinScroll(int k, PanelScroll code, int nPos) {
    if (k < 0 || k >= CHANNELS || code != PanelScroll::ThumbTrack || !m_edits[k])
        return;
    // Position 725 becomes the text 7.25. The change is silent, so OnChangeVolts is called
    // directly and the value is stored once.
    m_edits[k]->ChangeValue(wxString::Format("%4.2f", double(nPos) * 0.01));
    OnChangeVolts(k);
}
