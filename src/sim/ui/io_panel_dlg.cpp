// Simulation: the I/O status and force panel: one button per input, expansion input, keypad input and
// marker of the shown pages, each showing its element's state, and the clicks that flip them.
#include "sim/ui/io_panel_dlg.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/xrc/xmlres.h>

#include "core/rh5ladder_view.h"
#include "link/monitor_poll.h"
#include "platform/ui/res_library.h"
#include "res/bitmap_ids.h"
#include "res/dialog_ids.h"
#include "sim/ui/analog_sim_dlg.h"
#include "sim/ui/sim_panels.h"

namespace {

// Volts an input doubled as an analog input reads when it is switched on and off: the presets.
constexpr float DOUBLED_INPUT_ON_VOLTS = ANALOG_PRESET_ON_VOLTS;
constexpr float DOUBLED_INPUT_OFF_VOLTS = ANALOG_PRESET_OFF_VOLTS;

// What a click on input button i (0-based) does on a model: nothing, flip a plain input (forced while
// monitoring), or, only while simulating, flip an input that doubles as analog input nAnalog.
struct InputRole {
    bool bPlain;
    int nAnalog;  // 1-based, 0 for none
};

InputRole InputRoleOf(int nModelCode, int i) {
    if (nModelCode & MODEL_LARGE_PANEL) {
        if (i < 8)
            return {true, 0};
        return (nModelCode & MODEL_NO_ANALOG) ? InputRole{true, 0} : InputRole{false, i - 7};
    }
    if (nModelCode == 0x48 || nModelCode == 0x4A)
        return {i < 6 || i == 8 || i == 9, 0};
    if ((nModelCode & MODEL_NO_ANALOG) && !(nModelCode & MODEL_EIGHT_SWITCHES))
        return {i < 6, 0};
    if (i < 6)
        return {true, 0};
    return {false, i == 8 || i == 9 ? i - 7 : 0};
}

}  // namespace

// ---- the state buttons ----------------------------------------------------------------------------

void CIOStateButton::SetState(const wxBitmap& bmp, bool bOn) {
    if (bOn == m_bOn && m_bmp.IsOk())
        return;
    m_bmp = bmp;
    m_bOn = bOn;
    Refresh(false);
}

void CIOStateButton::DrawItem(wxDC& dc, const wxRect& rc) {
    // The caption goes under the picture: the base draws the face and border with no caption.
    const wxString strLabel = GetLabel();
    SetLabel(wxString());
    CHoverButton::DrawItem(dc, rc);
    SetLabel(strLabel);
    if (m_bmp.IsOk())
        dc.DrawBitmap(m_bmp, rc.x + (rc.width - m_bmp.GetWidth()) / 2, rc.y + 4, true);
    dc.SetFont(GetFont());
    // A button the model does not offer reads grey.
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour()
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    const wxSize text = dc.GetTextExtent(strLabel);
    dc.DrawText(strLabel, rc.x + (rc.width - text.x) / 2, rc.GetBottom() - text.y - 2);
}

// ---- the panel ------------------------------------------------------------------------------------

int CIOPanelDlg::EnabledInputs(int nModelCode, bool (&enabled)[BUTTONS_I]) {
    int nCount = 0;
    for (int i = 0; i < BUTTONS_I; ++i) {
        if (nModelCode & MODEL_LARGE_PANEL)
            enabled[i] = true;
        else if ((nModelCode & MODEL_NO_ANALOG) && !(nModelCode & MODEL_EIGHT_SWITCHES))
            enabled[i] = i < 6;
        else
            enabled[i] = i < 6 || i == 8 || i == 9;
        nCount += enabled[i];
    }
    return nCount;
}

bool CIOPanelDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_IO_PANEL)))
        return false;
    return OnInitDialog();
}

bool CIOPanelDlg::OnInitDialog() {
    auto attach = [this](CIOStateButton** buttons, int nCount, int nFirstId) {
        for (int i = 0; i < nCount; ++i) {
            auto* pTemplate = dynamic_cast<wxControl*>(FindWindow(nFirstId + i));
            auto* pButton = new CIOStateButton;
            if (!pTemplate || !pButton->Attach(pTemplate)) {
                delete pButton;
                continue;
            }
            pButton->SetFlat(false, false);
            buttons[i] = pButton;
        }
    };
    attach(m_btnI, BUTTONS_I, res::IDC_IO_FIRST_I);
    attach(m_btnX, BUTTONS_X, res::IDC_IO_FIRST_X);
    attach(m_btnZ, BUTTONS_Z, res::IDC_IO_FIRST_Z);
    attach(m_btnM, BUTTONS_PAGE, res::IDC_IO_FIRST_M);
    attach(m_btnN, BUTTONS_PAGE, res::IDC_IO_FIRST_N);

    // The two pictures stand in statics of the template, as the buttons take them from there.
    m_bmpOn = LoadResBitmap(res::IDB_IO_STATE_ON);
    m_bmpOff = LoadResBitmap(res::IDB_IO_STATE_OFF);
    if (auto* pOn = dynamic_cast<wxStaticBitmap*>(FindWindow(res::IDC_IO_BMP_ON)))
        pOn->SetBitmap(m_bmpOn);
    if (auto* pOff = dynamic_cast<wxStaticBitmap*>(FindWindow(res::IDC_IO_BMP_OFF)))
        pOff->SetBitmap(m_bmpOff);
    for (CIOStateButton** row : {m_btnI, m_btnX, m_btnZ, m_btnM, m_btnN})
        for (int i = 0; i < BUTTONS_PAGE; ++i)
            if ((row != m_btnZ || i < BUTTONS_Z) && ((row != m_btnI && row != m_btnX) || i < BUTTONS_I) &&
                row[i])
                row[i]->SetState(m_bmpOff, false);

    bool enabled[BUTTONS_I] = {};
    EnabledInputs(m_pView ? m_pView->ProgramModelCode() : 0, enabled);
    for (int i = 0; i < BUTTONS_I; ++i)
        if (m_btnI[i])
            m_btnI[i]->Enable(enabled[i]);

    m_cmbMPage = dynamic_cast<wxChoice*>(FindWindow(res::IDC_IO_M_PAGE));
    m_cmbNPage = dynamic_cast<wxChoice*>(FindWindow(res::IDC_IO_N_PAGE));
    m_nMPage = m_nNPage = 0;
    if (m_cmbMPage) {
        m_cmbMPage->SetSelection(0);
        m_cmbMPage->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnMPageChange(); });
    }
    if (m_cmbNPage) {
        m_cmbNPage->SetSelection(0);
        m_cmbNPage->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnNPageChange(); });
    }
    OnMPageChange();
    OnNPageChange();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnButton(event.GetId()); });
    KeepOpenOnEnterAndEsc(*this);
    return true;
}

void CIOPanelDlg::OnMPageChange() {
    if (m_cmbMPage)
        m_nMPage = std::max(m_cmbMPage->GetSelection(), 0);
    for (int j = 0; j < BUTTONS_PAGE; ++j)
        if (m_btnM[j])
            m_btnM[j]->SetLabel(wxString::Format("M%02X", 16 * m_nMPage + j));
    if (m_btnM[0])
        m_btnM[0]->Show(m_nMPage != 0);
}

void CIOPanelDlg::OnNPageChange() {
    if (m_cmbNPage)
        m_nNPage = std::max(m_cmbNPage->GetSelection(), 0);
    for (int j = 0; j < BUTTONS_PAGE; ++j)
        if (m_btnN[j])
            m_btnN[j]->SetLabel(wxString::Format("N%02X", 16 * m_nNPage + j));
    if (m_btnN[0])
        m_btnN[0]->Show(m_nNPage != 0);
}

void CIOPanelDlg::UpdateFromView(CRH5LADDERView* pView) {
    if (!GetHandle() || !pView)
        return;
    const ElemState& e = pView->m_elemState;
    auto show = [this](CIOStateButton* pButton, int32_t nState) {
        if (pButton)
            pButton->SetState(nState ? m_bmpOn : m_bmpOff, nState != 0);
    };
    for (int i = 0; i < BUTTONS_I; ++i)
        show(m_btnI[i], e.m_i[i]);
    for (int i = 0; i < BUTTONS_X; ++i)
        show(m_btnX[i], e.m_x[i]);
    for (int i = 0; i < BUTTONS_Z; ++i)
        show(m_btnZ[i], e.m_z[i]);
    // Page p shows M(16p) .. M(16p + 15); M00 does not exist.
    for (int j = 0; j < BUTTONS_PAGE; ++j) {
        const int nM = 16 * m_nMPage + j, nN = 16 * m_nNPage + j;
        if (nM >= 1 && nM <= 63)
            show(m_btnM[j], e.m_m[nM - 1]);
        if (nN >= 1 && nN <= 63)
            show(m_btnN[j], e.m_n[nN - 1]);
    }
}

int* CIOPanelDlg::StateOf(int nId) {
    ElemState& e = m_pView->m_elemState;
    if (nId >= res::IDC_IO_FIRST_I && nId < res::IDC_IO_FIRST_I + BUTTONS_I)
        return &e.m_i[nId - res::IDC_IO_FIRST_I];
    if (nId >= res::IDC_IO_FIRST_X && nId < res::IDC_IO_FIRST_X + BUTTONS_X)
        return &e.m_x[nId - res::IDC_IO_FIRST_X];
    if (nId >= res::IDC_IO_FIRST_Z && nId < res::IDC_IO_FIRST_Z + BUTTONS_Z)
        return &e.m_z[nId - res::IDC_IO_FIRST_Z];
    // A marker button names the element of the page the list shows at the moment of the click.
    if (nId >= res::IDC_IO_FIRST_M && nId < res::IDC_IO_FIRST_M + BUTTONS_PAGE) {
        const int nPage = m_cmbMPage ? std::max(m_cmbMPage->GetSelection(), 0) : m_nMPage;
        const int n = 16 * nPage + nId - res::IDC_IO_FIRST_M;
        return n >= 1 && n <= 63 ? &e.m_m[n - 1] : nullptr;
    }
    if (nId >= res::IDC_IO_FIRST_N && nId < res::IDC_IO_FIRST_N + BUTTONS_PAGE) {
        const int nPage = m_cmbNPage ? std::max(m_cmbNPage->GetSelection(), 0) : m_nNPage;
        const int n = 16 * nPage + nId - res::IDC_IO_FIRST_N;
        return n >= 1 && n <= 63 ? &e.m_n[n - 1] : nullptr;
    }
    return nullptr;
}

void CIOPanelDlg::Flip(int nId, int* pState) {
    *pState = *pState == 0 ? 1 : 0;
    if (auto* pButton = dynamic_cast<CIOStateButton*>(FindWindow(nId)))
        pButton->SetState(*pState ? m_bmpOn : m_bmpOff, *pState != 0);
}

// The element a button names: its letter and number.
std::pair<char, int> CIOPanelDlg::ElementOf(int nId, const int* pState) const {
    const ElemState& e = m_pView->m_elemState;
    struct Family {
        int nFirstId;
        int nButtons;
        char cLetter;
        const int32_t* pFirst;
    };
    const Family families[] = {
        {res::IDC_IO_FIRST_I, BUTTONS_I, 'I', e.m_i},    {res::IDC_IO_FIRST_X, BUTTONS_X, 'X', e.m_x},
        {res::IDC_IO_FIRST_Z, BUTTONS_Z, 'Z', e.m_z},    {res::IDC_IO_FIRST_M, BUTTONS_PAGE, 'M', e.m_m},
        {res::IDC_IO_FIRST_N, BUTTONS_PAGE, 'N', e.m_n},
    };
    for (const Family& f : families)
        if (nId >= f.nFirstId && nId < f.nFirstId + f.nButtons)
            return {f.cLetter, int(pState - f.pFirst) + 1};
    return {0, 0};
}

// The forced change of a monitored relay: under the display lock the state flips and shows at once,
// the family's last reply takes it, and the force frame goes out. Only the user-interface thread
// takes the lock, so it is never waited for: a click that finds it held (a force's own message
// window) does nothing.
void CIOPanelDlg::ForceOnRelay(int nId, int* pState) {
    const auto [cLetter, nNumber] = ElementOf(nId, pState);
    if (!cLetter || !g_evtStateLock.TryWait())
        return;
    Flip(nId, pState);
    ++m_pView->m_nForces;
    ForceMonitoredElement(m_pView->m_runState, cLetter, nNumber, *pState);
    g_evtStateLock.Set();
}

void CIOPanelDlg::OnButton(int nId) {
    if (!m_pView)
        return;
    int* pState = StateOf(nId);
    if (!pState)
        return;
    CRH5LADDERView& view = *m_pView;
    const bool bSimulating = view.m_bSimulating != 0;
    const bool bMonitoring = view.m_bMonitoring != 0;
    const bool bMarker = nId >= res::IDC_IO_FIRST_M;
    const bool bInput = nId < res::IDC_IO_FIRST_I + BUTTONS_I;
    if (bMonitoring) {
        if (bInput && !InputRoleOf(view.ProgramModelCode(), nId - res::IDC_IO_FIRST_I).bPlain)
            return;
        ForceOnRelay(nId, pState);
        view.UpdateCellStates(1);
        return;
    }
    if (bMarker) {
        g_evtStateLock.Wait();
        Flip(nId, pState);
        g_evtStateLock.Set();
    } else if (bSimulating) {
        const InputRole role =
            bInput ? InputRoleOf(view.ProgramModelCode(), nId - res::IDC_IO_FIRST_I) : InputRole{true, 0};
        if (!role.bPlain && role.nAnalog == 0)
            return;
        Flip(nId, pState);
        // An input doubled as an analog input swings its channel between its two levels; an open
        // A01..A04 panel takes the level and presses the matching preset, which stores the volts.
        if (role.nAnalog > 0) {
            const int k = role.nAnalog - 1;
            view.m_fAnalogIn[k] = *pState ? DOUBLED_INPUT_ON_VOLTS : DOUBLED_INPUT_OFF_VOLTS;
            if (PanelHasWindow(view.m_pAnalogPanel) && k < CAnalogSimDlg::CHANNELS) {
                view.m_pAnalogPanel->m_nLevel[k] = *pState;
                view.m_pAnalogPanel->OnPreset(*pState ? res::IDC_ANALOG_PRESET_ON + 2 * k
                                                      : res::IDC_ANALOG_PRESET_OFF + 2 * k);
            }
        }
    } else {
        return;
    }
    view.UpdateCellStates(1);
}
