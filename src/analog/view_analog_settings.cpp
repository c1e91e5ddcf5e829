// Analog settings: the view's commands of the analog input and output settings dialogs.
#include <algorithm>
#include <cstring>

#include "analog/analog_gain_dlg.h"
#include "analog/analog_output_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"

// Runs the two analog dialogs modally on the view's data. The gain command first copies the
// document's station number to g_nStationNo, which keeps its earlier value when there is no
// document. The output command edits a copy of the records and counts and writes it back only
// after OK.
void CRH5LADDERView::OnAnalogGainSetting() {
    if (CRH5LADDERDoc* pDoc = GetProgramDoc())
        g_nStationNo = pDoc->m_nStationNo;
    CAnalogGainDlg dlg(this);
    dlg.DoModal(GetFrame());
}

void CRH5LADDERView::OnAnalogOutputSetting() {
    CAnalogOutputDlg dlg;
    static_assert(sizeof dlg.m_settings.area == sizeof m_blockTables.m_AQ);
    std::memcpy(dlg.m_settings.area, m_blockTables.m_AQ, sizeof m_blockTables.m_AQ);
    for (int k = 0; k < AQ_OUTPUTS; ++k)
        dlg.m_settings.nCount[k] = AqCount(m_runState, k);
    if (dlg.DoModal(GetFrame(), *this) != wxID_OK)
        return;
    const AqSettings& s = dlg.m_settings;
    // Compared before the copy below, after which the two areas would always be equal.
    bool bChanged = std::memcmp(s.area, m_blockTables.m_AQ, sizeof s.area) != 0;
    std::memcpy(m_blockTables.m_AQ, s.area, sizeof s.area);
    for (int k = 0; k < AQ_OUTPUTS; ++k) {
        // These are references into m_runState, so the old values must be compared before the
        // assignments overwrite them.
        int32_t& nMode = ChannelSetting(m_runState, RUN_CHANNEL_AQ_MODE + k).m_nValue;
        int32_t& nCount = AqCount(m_runState, k);
        bChanged = bChanged || nMode != s.nMode[k] || nCount != s.nCount[k];
        nMode = s.nMode[k];
        nCount = s.nCount[k];
    }
    // The records, modes and counts are saved with the program.
    if (bChanged && GetProgramDoc())
        GetProgramDoc()->Modify(true);
}
