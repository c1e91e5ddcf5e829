// Element parameter dialog: the timer page.
#include "params/timer_param_dlg.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "core/rh5ladder_view.h"
#include "model/block_info.h"
#include "model/shared_codes.h"
#include "params/controls/decimal_mask_edit.h"
#include "params/controls/mode_picture.h"
#include "platform/res_archive.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"

namespace {

// The controls of the second timer of a pair, shown in mode 7 only.
constexpr int PARTNER_CONTROLS[] = {
    res::IDC_TIMER2_VALUE, res::IDC_TIMER2_PRESET, res::IDC_TIMER2_PRESET_KIND,
    res::IDC_TIMER2_UNIT1, res::IDC_TIMER2_UNIT2,  res::IDC_TIMER2_PRESET_REF,
    res::IDC_TIMER_LABEL,  res::IDC_TIMER2_LABEL,  res::IDC_TIMER2_BASE};

// Everything the user could change, disabled while the view monitors or simulates.
constexpr int EDIT_CONTROLS[] = {
    res::IDC_TIMER_MODE,         res::IDC_TIMER_SINGLE,       res::IDC_TIMER_PAIRED,
    res::IDC_TIMER_BASE,         res::IDC_TIMER2_BASE,        res::IDC_TIMER_INPUT_KIND,
    res::IDC_TIMER_INPUT_NUMBER, res::IDC_TIMER_PRESET,       res::IDC_TIMER2_PRESET,
    res::IDC_TIMER_PRESET_KIND,  res::IDC_TIMER2_PRESET_KIND, res::IDC_TIMER_PRESET_REF,
    res::IDC_TIMER2_PRESET_REF};

std::string ToStd(const wxString& str) {
    return str.ToStdString();
}

}  // namespace

void CTimerParamDlg::OnInitDialog() {
    CBlockParamPageDlg::OnInitDialog();  // the number list and its range label
    // A 200-line program has fewer operand kinds and its own input letters, so the template's
    // entries are replaced.
    if (IsLimit200()) {
        for (int nId : {res::IDC_TIMER_PRESET_KIND, res::IDC_TIMER2_PRESET_KIND})
            if (auto* pList = dynamic_cast<wxChoice*>(FindWindow(nId))) {
                pList->Clear();
                // The length is passed along with the pointer, so the text need not end in a null
                // character.
                for (int k = 0; k < OPERAND_KINDS_LIMIT200; ++k)
                    pList->Append(
                        wxString(g_strOperandKinds[size_t(k)].data(), g_strOperandKinds[size_t(k)].size()));
            }
        if (auto* pList = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER_INPUT_KIND))) {
            pList->Clear();
            // "Low" takes entry 0, so the letter at position i of the string sits at entry i + 1.
            pList->Append("Low");
            for (char c : g_strContactLetters)
                pList->Append(wxString(c));
        }
    }
    if (wxWindow* pFrame = FindWindow(res::IDC_MODE_PICTURE)) {
        // The position is the frame's place on the page, but the size is the fixed picture size
        // rather than the frame's own. The same size becomes the frame's minimum, so that a later
        // Layout leaves room for the whole picture.
        m_rcPicture =
            wxRect(pFrame->GetPosition(), wxSize(res::MODE_PICTURE_WIDTH, res::MODE_PICTURE_HEIGHT));
        pFrame->SetMinSize(m_rcPicture.GetSize());
        // The paint event is bound on the frame itself, and OnPaintPicture finds the frame again
        // through the event's object.
        pFrame->Bind(wxEVT_PAINT, &CTimerParamDlg::OnPaintPicture, this);
    }
    if (wxWindow* pHidden = FindWindow(res::IDC_TIMER_HIDDEN))
        pHidden->Hide();
    ShowKindText(res::IDS_TIMER_KIND_TEXT);
    BindControls();
}

// Connects the controls to the public handlers. The list and text events pass through a check of
// m_bLoading, so a change event raised while LoadBlock fills the page cannot write half-loaded
// values back to the table. A control that the page lacks is skipped.
void CTimerParamDlg::BindControls() {
    auto bindChoice = [this](int nId, auto handler) {
        if (wxWindow* p = FindWindow(nId))
            p->Bind(wxEVT_CHOICE, [this, handler](wxCommandEvent&) {
                if (!m_bLoading)
                    handler();
            });
    };
    bindChoice(res::IDC_TIMER_MODE, [this] { OnSelChangeMode(); });
    bindChoice(res::IDC_TIMER_BASE, [this] { OnSelChangeTimeBase(TimerSide::This); });
    bindChoice(res::IDC_TIMER2_BASE, [this] { OnSelChangeTimeBase(TimerSide::Partner); });
    bindChoice(res::IDC_TIMER_PRESET_KIND, [this] { OnSelChangePresetKind(TimerSide::This); });
    bindChoice(res::IDC_TIMER2_PRESET_KIND, [this] { OnSelChangePresetKind(TimerSide::Partner); });
    bindChoice(res::IDC_TIMER_INPUT_KIND, [this] { OnSelChangeInputKind(); });

    auto bindText = [this](int nId, auto handler) {
        if (wxWindow* p = FindWindow(nId))
            p->Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) {
                if (!m_bLoading)
                    handler();
            });
    };
    bindText(res::IDC_TIMER_PRESET, [this] { OnChangeConstant(TimerSide::This); });
    bindText(res::IDC_TIMER2_PRESET, [this] { OnChangeConstant(TimerSide::Partner); });
    bindText(res::IDC_TIMER_PRESET_REF, [this] { OnChangeReference(TimerSide::This); });
    bindText(res::IDC_TIMER2_PRESET_REF, [this] { OnChangeReference(TimerSide::Partner); });
    bindText(res::IDC_TIMER_INPUT_NUMBER, [this] { OnChangeInputNumber(); });

    // The radio buttons need no loading check, because wxRadioButton::SetValue sends no event.
    if (wxWindow* p = FindWindow(res::IDC_TIMER_SINGLE))
        p->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnNormal(); });
    if (wxWindow* p = FindWindow(res::IDC_TIMER_PAIRED))
        p->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnPaired(); });
}

// Refreshes the whole page from the table. The handlers that change a list or the pairing call it
// after writing, so the controls show what the model made of the edit and not just what the user
// picked.
void CTimerParamDlg::LoadBlock(int nIndex) {
    CBlockParamPageDlg::LoadBlock(nIndex);
    // Without a window only the base class part runs, and the mode, time base and picture members
    // keep their earlier values.
    if (!HasWindow())
        return;
    // These members are set before the Show calls because ShowLiveValues reads the time bases and
    // the mode index, and the later repaint reads the picture id.
    const TimerPageFields f = TimerFieldsOf(m_table, nIndex, IsLimit200());
    m_nMode = f.nMode;
    m_nTimeBase = f.nTimeBase;
    m_nModeIndex = f.nModeIndex;
    m_nPartnerTimeBase = f.nPartnerTimeBase;
    m_nPictureId = f.nPictureId;

    m_bLoading = true;
    ShowTimer(f);
    ShowPartner(f);
    ShowLiveValues();
    // Taken once the fields are filled, so that the first refused keystroke after a load returns
    // to the loaded text and not to that of an earlier timer. The map's key is the control id.
    for (int nId : {res::IDC_TIMER_PRESET_REF, res::IDC_TIMER2_PRESET_REF, res::IDC_TIMER_INPUT_NUMBER})
        if (const auto* p = dynamic_cast<wxTextCtrl*>(FindWindow(nId)))
            m_previousText[nId] = p->GetValue();
    m_bLoading = false;

    DisableWhileRunning({});
    // Disabling has to follow ShowTimer and ShowPartner, which enable controls by the record's
    // state alone and know nothing of a running view.
    if (IsViewRunning())
        for (int nId : EDIT_CONTROLS)
            if (wxWindow* p = FindWindow(nId))
                p->Disable();
    // ShowPartner may have shown or hidden controls, so the page is arranged again. The frame is
    // then repainted, since the picture id may have changed too.
    Layout();
    if (wxWindow* pFrame = FindWindow(res::IDC_MODE_PICTURE))
        pFrame->Refresh();
}

// Carries the fields of the selected timer to its controls. Each control is looked up and checked
// separately, so a missing one does not stop the others from being filled.
void CTimerParamDlg::ShowTimer(const TimerPageFields& f) {
    // The mode entries come with the fields and can differ between loads, so the list is emptied
    // and refilled before an entry is selected.
    if (auto* pMode = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER_MODE))) {
        pMode->Clear();
        for (const std::string& strEntry : f.modeEntries)
            pMode->Append(strEntry);
        pMode->SetSelection(f.nModeEntry);
        pMode->Enable(f.bModeListEnabled);
    }
    ShowDescription(res::IDC_TIMER_MODE_TEXT,
                    f.nDescriptionId ? LoadResString(f.nDescriptionId) : wxString());

    auto* pSingle = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_TIMER_SINGLE));
    auto* pPaired = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_TIMER_PAIRED));
    if (pSingle && pPaired) {
        (f.bPaired ? pPaired : pSingle)->SetValue(true);
        // The two radios follow separate flags: pairing can be barred while the other parameters
        // stay editable.
        pSingle->Enable(f.bParamsEnabled);
        pPaired->Enable(f.bPairEnabled);
    }
    if (auto* pBase = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER_BASE))) {
        pBase->SetSelection(f.nTimeBaseEntry);
        pBase->Enable(f.bParamsEnabled);
    }
    // Called after the time base is selected, because the unit is read from the list's current
    // selection.
    ShowUnits(res::IDC_TIMER_BASE, res::IDC_TIMER_UNIT1, res::IDC_TIMER_UNIT2);

    if (auto* pKind = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER_PRESET_KIND))) {
        // The list may be the shortened one, so an entry beyond its end shows as no selection
        // instead of an invalid index.
        pKind->SetSelection(f.preset.nKindEntry < int(pKind->GetCount()) ? f.preset.nKindEntry : wxNOT_FOUND);
        pKind->Enable(f.bParamsEnabled);
    }
    if (auto* pRef = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_TIMER_PRESET_REF))) {
        pRef->ChangeValue(f.preset.strNumber);
        pRef->Enable(f.bReferenceEnabled);
    }
    if (auto* pConstant = dynamic_cast<CDecimalMaskEdit*>(FindWindow(res::IDC_TIMER_PRESET))) {
        // Mask and text belong to the same preset. The mask goes in first, so the new text is
        // never put under the mask of the timer shown before.
        pConstant->SetMask(f.preset.strMask);
        pConstant->SetText(f.preset.strConstant);
        pConstant->Enable(f.bConstantEnabled);
    }

    if (auto* pInput = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER_INPUT_KIND))) {
        pInput->SetSelection(f.nInputEntry < int(pInput->GetCount()) ? f.nInputEntry : wxNOT_FOUND);
        pInput->Enable(f.bInputEnabled);
    }
    if (auto* pNumber = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_TIMER_INPUT_NUMBER))) {
        pNumber->ChangeValue(f.strInputNumber);
        pNumber->Enable(f.bInputNumberEnabled);
    }
}

// Shows or hides the second timer's controls as a group. For an unpaired timer it stops there, and
// the hidden controls keep their old contents until a paired timer is loaded.
void CTimerParamDlg::ShowPartner(const TimerPageFields& f) {
    for (int nId : PARTNER_CONTROLS)
        if (wxWindow* p = FindWindow(nId))
            p->Show(f.bPaired);
    if (!f.bPaired)
        return;
    // Indexes count from 0 and timer names from 1, in hex: index 9 gives n = 10, so the labels
    // read T0A and T0B.
    const int n = m_nIndex + 1;
    if (auto* p = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_TIMER_LABEL)))
        p->SetLabel(wxString::Format("T%.2X", n));
    if (auto* p = dynamic_cast<wxStaticText*>(FindWindow(res::IDC_TIMER2_LABEL)))
        p->SetLabel(wxString::Format("T%.2X", n + 1));
    // The live value is for display, so this field is disabled even when the view is not running.
    if (wxWindow* p = FindWindow(res::IDC_TIMER2_VALUE))
        p->Disable();
    if (auto* pBase = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER2_BASE))) {
        pBase->SetSelection(f.nPartnerTimeBaseEntry);
        // Enabled without a condition, unlike the first timer's list. LoadBlock disables it
        // afterwards if the view is running.
        pBase->Enable();
    }
    ShowUnits(res::IDC_TIMER2_BASE, res::IDC_TIMER2_UNIT1, res::IDC_TIMER2_UNIT2);
    if (auto* pKind = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER2_PRESET_KIND))) {
        const int nEntry = f.partnerPreset.nKindEntry;
        pKind->SetSelection(nEntry < int(pKind->GetCount()) ? nEntry : wxNOT_FOUND);
        pKind->Enable();
    }
    if (auto* pRef = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_TIMER2_PRESET_REF))) {
        pRef->ChangeValue(f.partnerPreset.strNumber);
        pRef->Enable(f.bPartnerReferenceEnabled);
    }
    if (auto* pConstant = dynamic_cast<CDecimalMaskEdit*>(FindWindow(res::IDC_TIMER2_PRESET))) {
        pConstant->SetMask(f.partnerPreset.strMask);
        pConstant->SetText(f.partnerPreset.strConstant);
        pConstant->Enable(f.bPartnerConstantEnabled);
    }
}

// The live values are read once per load: the page shows what the timers held when it was opened.
void CTimerParamDlg::ShowLiveValues() {
    wxWindow* pValue = FindWindow(res::IDC_TIMER_VALUE);
    wxWindow* pValue2 = FindWindow(res::IDC_TIMER2_VALUE);
    // Both fields are blanked first, so values from an earlier load do not remain when the view is
    // stopped or the index lies outside the run table.
    for (wxWindow* p : {pValue, pValue2})
        SetWndText(p, wxString());
    if (!IsViewRunning() || m_nIndex < 0 || m_nIndex >= RUN_BLOCKS)
        return;
    const RunState& run = m_pView->m_runState;
    SetWndText(pValue, TimerValueText(run.m_timerRun[m_nIndex].m_nValue, m_nTimeBase));
    // The partner is the next entry of the run table, so the last entry has none to read. Its
    // value is converted with the partner's own time base, which may differ from the first
    // timer's.
    if (m_nModeIndex == TIMER_MODE_INDEX_PAIRED && m_nIndex + 1 < RUN_BLOCKS)
        SetWndText(pValue2, TimerValueText(run.m_timerRun[m_nIndex + 1].m_nValue, m_nPartnerTimeBase));
}

// A unit label shows the selected time base's unit: its entry's text without the value in front.
void CTimerParamDlg::ShowUnits(int nTimeBaseList, int nUnit1, int nUnit2) {
    const auto* pBase = dynamic_cast<wxChoice*>(FindWindow(nTimeBaseList));
    if (!pBase)
        return;
    const int nEntry = pBase->GetSelection();
    wxString strUnit;
    // The number of characters dropped is fixed by entry: 4 for the first, 3 for the second and 1
    // for the rest. If the first entry read "0.01s", "s" would remain. The list's texts must keep
    // these widths, or the labels will show part of the value or lose part of the unit. With no
    // selection the labels become empty.
    if (nEntry != wxNOT_FOUND)
        strUnit = pBase->GetString(unsigned(nEntry)).Mid(nEntry == 0 ? 4 : nEntry == 1 ? 3 : 1);
    for (int nId : {nUnit1, nUnit2})
        if (auto* pLabel = dynamic_cast<wxStaticText*>(FindWindow(nId)))
            pLabel->SetLabel(strUnit);
}

// The mode decides which other fields apply, so the page is reloaded after the write. Focus is set
// last, once the reload has settled which controls are enabled.
void CTimerParamDlg::OnSelChangeMode() {
    if (const auto* pMode = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER_MODE)))
        SetTimerMode(m_table, m_nIndex, pMode->GetSelection());
    LoadBlock(m_nIndex);
    FocusControl(res::IDC_TIMER_MODE);
}

void CTimerParamDlg::OnSelChangeTimeBase(TimerSide side) {
    const int nId = side == TimerSide::This ? res::IDC_TIMER_BASE : res::IDC_TIMER2_BASE;
    // Both sides pass the same index, that of the first timer; the side argument tells the model
    // which of the pair to change.
    if (const auto* pBase = dynamic_cast<wxChoice*>(FindWindow(nId)))
        SetTimerTimeBase(m_table, m_nIndex, side, pBase->GetSelection());
    LoadBlock(m_nIndex);
    FocusControl(nId);
}

// A new kind can change whether the constant or the reference field is in use, so the page is
// reloaded to switch them.
void CTimerParamDlg::OnSelChangePresetKind(TimerSide side) {
    const int nId = side == TimerSide::This ? res::IDC_TIMER_PRESET_KIND : res::IDC_TIMER2_PRESET_KIND;
    if (const auto* pKind = dynamic_cast<wxChoice*>(FindWindow(nId)))
        SetTimerPresetKind(m_table, m_nIndex, side, pKind->GetSelection());
    LoadBlock(m_nIndex);
    FocusControl(nId);
}

// The 200-line flag goes along because OnInitDialog fills this list differently for such programs,
// so an entry number has meaning only together with it.
void CTimerParamDlg::OnSelChangeInputKind() {
    if (const auto* pInput = dynamic_cast<wxChoice*>(FindWindow(res::IDC_TIMER_INPUT_KIND)))
        SetTimerInputKind(m_table, m_nIndex, pInput->GetSelection(), IsLimit200());
    LoadBlock(m_nIndex);
    FocusControl(res::IDC_TIMER_INPUT_KIND);
}

void CTimerParamDlg::OnPaired() {
    if (!PairTimer(m_table, m_nIndex, IsLimit200())) {
        // The last timer has no partner: the radio returns to normal and nothing is written.
        if (auto* pSingle = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_TIMER_SINGLE)))
            pSingle->SetValue(true);
        // The mode index is put back by hand because this path returns without a reload.
        m_nModeIndex = TIMER_MODE_INDEX_SINGLE;
        return;
    }
    LoadBlock(m_nIndex);
}

void CTimerParamDlg::OnNormal() {
    // LoadBlock takes the index from the record again, but only when the page has a window;
    // without one, this assignment is what resets it. The record is unpaired before the reload,
    // which would otherwise show the pair again.
    m_nModeIndex = TIMER_MODE_INDEX_SINGLE;
    UnpairTimer(m_table, m_nIndex);
    LoadBlock(m_nIndex);
}

// Writes on every text change and does not reload, so the field is not refilled while the user
// types. The mask is passed with the text, since the text was entered under it.
void CTimerParamDlg::OnChangeConstant(TimerSide side) {
    const int nId = side == TimerSide::This ? res::IDC_TIMER_PRESET : res::IDC_TIMER2_PRESET;
    if (auto* pEdit = dynamic_cast<CDecimalMaskEdit*>(FindWindow(nId)))
        SetTimerPresetConstant(m_table, m_nIndex, side, ToStd(pEdit->GetValue()), ToStd(pEdit->GetMask()));
}

void CTimerParamDlg::OnChangeReference(TimerSide side) {
    const bool bThis = side == TimerSide::This;
    auto* pEdit =
        dynamic_cast<wxTextCtrl*>(FindWindow(bThis ? res::IDC_TIMER_PRESET_REF : res::IDC_TIMER2_PRESET_REF));
    const auto* pKind =
        dynamic_cast<wxChoice*>(FindWindow(bThis ? res::IDC_TIMER_PRESET_KIND : res::IDC_TIMER2_PRESET_KIND));
    if (!pEdit || !pKind)
        return;
    // The selected kind goes with the number because the two together form the reference. The
    // model also gets the caret position and returns the text and caret to show, which
    // TakeNumberText applies.
    const HexFieldResult entry =
        SetTimerPresetNumber(m_table, m_nIndex, side, pKind->GetSelection(), ToStd(pEdit->GetValue()),
                             int(pEdit->GetInsertionPoint()), IsLimit200());
    TakeNumberText(pEdit, entry);
}

void CTimerParamDlg::OnChangeInputNumber() {
    auto* pEdit = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_TIMER_INPUT_NUMBER));
    if (!pEdit)
        return;
    // Takes the same route as a preset reference, but no kind is passed from the list.
    const HexFieldResult entry = SetTimerInputNumber(m_table, m_nIndex, ToStd(pEdit->GetValue()),
                                                     int(pEdit->GetInsertionPoint()), IsLimit200());
    TakeNumberText(pEdit, entry);
}

// Applies the model's verdict on a typed number. ChangeValue is used throughout because SetValue
// would send a text event and enter the handler again.
void CTimerParamDlg::TakeNumberText(wxTextCtrl* pEdit, const HexFieldResult& entry) {
    wxString& strPrevious = m_previousText[pEdit->GetId()];
    if (!entry.bAccepted) {
        // The caret is read before the text is replaced, which can move it, and then steps back
        // over the refused character. If "1F" became "1FG" with the caret at 3, a refusal restores
        // "1F" with the caret at 2. The clamp keeps it within the text, also when it was at 0.
        const long nCaret = pEdit->GetInsertionPoint();
        pEdit->ChangeValue(strPrevious);
        pEdit->SetInsertionPoint(std::clamp<long>(nCaret - 1, 0, pEdit->GetLastPosition()));
        return;
    }
    // The text is replaced only if the model changed it, so an entry accepted as typed is left
    // alone.
    if (pEdit->GetValue() != wxString(entry.strText))
        pEdit->ChangeValue(entry.strText);
    pEdit->SetInsertionPoint(std::min<long>(entry.nCaret, pEdit->GetLastPosition()));
    // Read back from the control, so the text kept for a later refusal is exactly what the field
    // shows.
    strPrevious = pEdit->GetValue();
}

void CTimerParamDlg::OnPaintPicture(wxPaintEvent& event) {
    auto* pFrame = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!pFrame)
        return;
    // The device context belongs to the frame, so drawing starts at 0, 0 and not at the page
    // position held in m_rcPicture.
    wxPaintDC dc(pFrame);
    DrawModePicture(dc, wxRect(0, 0, res::MODE_PICTURE_WIDTH, res::MODE_PICTURE_HEIGHT), m_nPictureId);
}

// A reload may have disabled or hidden the control that was just used, so a missing or disabled
// one leaves the focus where it is.
void CTimerParamDlg::FocusControl(int nId) {
    if (wxWindow* p = FindWindow(nId); p && p->IsEnabled())
        p->SetFocus();
}
