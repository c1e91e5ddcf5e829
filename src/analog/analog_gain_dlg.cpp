// Analog settings: the analog input gain and offset dialog.
#include "analog/analog_gain_dlg.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/int_field.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "link/device_settings_send.h"
#include "model/analog_settings_rules.h"
#include "res/dialog_ids.h"

namespace {

// Record returns a bare pointer with no length, so this constant alone bounds the spans that
// Create reads and Apply compares and stores.
constexpr int RECORD_BYTES = 10;

// Shows strText in the edit unless it holds it already, with the caret at the end.
void ShowText(wxTextCtrl& edit, const wxString& strText) {
    // Leaving equal text alone keeps the caret where the user is typing. When the text differs,
    // ChangeValue is used because, unlike SetValue, it sends no wxEVT_TEXT, so the change handlers
    // can call this without setting themselves off again.
    if (edit.GetValue() == strText)
        return;
    edit.ChangeValue(strText);
    edit.SetInsertionPointEnd();
}

}  // namespace

bool CAnalogGainDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_ANALOG_GAIN)))
        return false;
    for (int n = 0; n < ANALOG_GAIN_CHANNELS; ++n) {
        // The other methods dereference these edits without a test, so a template that lacks one
        // must fail here.
        if (!GainEdit(n) || !OffsetEdit(n))
            return false;
        // Channels count from 0 and records from 1: channel 0 uses record 1 and channel 7 uses
        // record 8. Apply numbers them the same way.
        const uint8_t* pRecord = m_pView->m_blockTables.Record(BlockTable::A, n + 1);
        const std::span<const uint8_t> record(pRecord, RECORD_BYTES);
        m_nGain[n] = AnalogInputGain(record);
        m_strOffset[n] = AnalogInputOffsetText(record);
        GainEdit(n)->Bind(wxEVT_TEXT, [this, n](wxCommandEvent&) { OnChangeGain(n); });
        OffsetEdit(n)->Bind(wxEVT_TEXT, [this, n](wxCommandEvent&) { OnChangeOffset(n); });
    }
    // The event is not skipped, so the stock OK handling of wxDialog does not run as well. When
    // Apply refuses a field the dialog simply stays open.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (Apply())
                EndModal(wxID_OK);
        },
        wxID_OK);
    TransferDataToWindow();
    return true;
}

int CAnalogGainDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal();
}

wxTextCtrl* CAnalogGainDlg::GainEdit(int n) const {
    // Gain and offset ids each step by 2, so channel 3 is the first id plus 6. The cast gives null
    // for a missing control and for one of another type.
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_ANALOG_GAIN_FIRST + 2 * n));
}

wxTextCtrl* CAnalogGainDlg::OffsetEdit(int n) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_ANALOG_OFFSET_FIRST + 2 * n));
}

bool CAnalogGainDlg::TransferDataToWindow() {
    for (int n = 0; n < ANALOG_GAIN_CHANNELS; ++n) {
        ShowText(*GainEdit(n), wxString::Format("%d", m_nGain[n]));
        ShowText(*OffsetEdit(n), m_strOffset[n]);
    }
    return true;
}

bool CAnalogGainDlg::TransferDataFromWindow() {
    // The gains are read into a local array first, so a refusal at a later channel leaves all of
    // m_nGain as it was.
    int nGain[ANALOG_GAIN_CHANNELS];
    for (int n = 0; n < ANALOG_GAIN_CHANNELS; ++n)
        if (!ReadIntField(*GainEdit(n), 1, 999, nGain[n]))
            return false;
    std::memcpy(m_nGain, nGain, sizeof nGain);
    for (int n = 0; n < ANALOG_GAIN_CHANNELS; ++n)
        m_strOffset[n] = OffsetEdit(n)->GetValue();
    return true;
}

void CAnalogGainDlg::OnChangeGain(int n) {
    wxTextCtrl& edit = *GainEdit(n);
    const int nBefore = m_nGain[n];
    // A text that is no number is told and left as typed, for the user to mend.
    int nGain = 0;
    // The full int range is allowed here so that a number out of bounds still reaches
    // AnalogGainAccepted. If that refuses it, the former gain is put back into the edit.
    if (!ReadIntField(edit, INT_MIN, INT_MAX, nGain))
        return;
    m_nGain[n] = AnalogGainAccepted(nGain) ? nGain : nBefore;
    ShowText(edit, wxString::Format("%d", m_nGain[n]));
}

void CAnalogGainDlg::OnChangeOffset(int n) {
    wxTextCtrl& edit = *OffsetEdit(n);
    const wxString strText = edit.GetValue();
    if (AnalogOffsetAccepted(strText.utf8_string()))
        m_strOffset[n] = strText;
    // After an accepted text this changes nothing; after a refused one it restores the last
    // accepted offset.
    ShowText(edit, m_strOffset[n]);
}

bool CAnalogGainDlg::Apply() {
    if (!TransferDataFromWindow())
        return false;
    CRH5LADDERView& view = *m_pView;
    bool bChanged = false;
    for (int n = 0; n < ANALOG_GAIN_CHANNELS; ++n) {
        const std::span<uint8_t> record(view.m_blockTables.Record(BlockTable::A, n + 1), RECORD_BYTES);
        uint8_t before[RECORD_BYTES];
        // StoreAnalogInput writes straight into the view's table, so the old bytes must be copied
        // first for the comparison that decides whether the document is modified.
        std::memcpy(before, record.data(), RECORD_BYTES);
        StoreAnalogInput(record, m_nGain[n], m_strOffset[n].utf8_string());
        bChanged = bChanged || std::memcmp(before, record.data(), RECORD_BYTES) != 0;
    }
    if (bChanged && view.GetProgramDoc())
        view.GetProgramDoc()->Modify(true);
    // Being online is the only condition: the inputs are sent even when no record changed. Sending
    // comes after the loop, so the table already holds the new values.
    if (view.m_bOnline) {
        view.BecomeLinkView();
        const SettingsTarget target{view.m_fFirmwareVersion, std::atof(view.m_strFirmware.c_str()),
                                    view.m_strDeviceBrand == "YOR"};
        SendAnalogInputs(view, target);
    }
    return true;
}
