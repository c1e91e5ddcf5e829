// Application core: the view's side of the program's life: the program check shown to the user, the
// catching up after a load, and File New's choices, each in the order the windows need.
#include <wx/msgdlg.h>

#include "core/message_dlg.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "model/program_check.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"

bool CRH5LADDERView::CheckProgram() {
    // A view without a document still has its program's model byte from the header.
    const CRH5LADDERDoc* pDoc = GetProgramDoc();
    const int nModelCode = pDoc ? pDoc->m_nModelCode : m_byModelCode;
    const std::optional<ProgramFault> fault = FindProgramFault(*this, nModelCode);
    if (!fault)
        return true;
    wxMessageDialog(GetFrame(), ProgramFaultMessage(*fault), LoadResString(res::IDS_PROGRAM_CHECK),
                    wxOK | wxICON_INFORMATION)
        .ShowModal();
    return false;
}

void CRH5LADDERView::OnProgramLoaded(bool bLimitSwitched) {
    if (bLimitSwitched)
        OnInitialUpdate();
    m_nPrintToLine = g_nLineLimit;
    if (const CRH5LADDERDoc* pDoc = GetProgramDoc()) {
        CheckDeviceModel(pDoc->m_nModelCode, 1);
        SetDeviceModel(m_nDeviceModelIndex, pDoc->m_nStationNo);
    }
    SaveUndoState();
    if (wxWindow* pFrame = GetFrame())
        pFrame->Refresh();
}

void CRH5LADDERView::ChooseNewProgram(int nSeries, int nExpansion) {
    m_sysSet[SYSSET_IO_NUMBER] = nExpansion;
    m_bLimit200 = nSeries;
    ApplyLineLimit();
}

void CRH5LADDERView::StartNewProgram(const NewProgramChoice& choice) {
    ResetProgramData();
    m_nDisplayMode = choice.nDisplayMode;
    ScrollToLine(0);
    ChooseNewProgram(choice.nSeries, choice.nExpansion);
    if (CRH5LADDERDoc* pDoc = GetProgramDoc()) {
        pDoc->m_nModelIndex = choice.nModel;
        m_nDeviceModelIndex = choice.nModel;
        SetDeviceModel(choice.nModel, pDoc->m_nStationNo);
        m_byModelCode = uint8_t(pDoc->m_nModelCode);
    }
    InitBlockTables();  // the comparator defaults follow the chosen model
}

bool CRH5LADDERView::EndRunModes(wxWindow* pParent) {
    if (m_bMonitoring) {
        if (!AskYesNo(pParent, res::IDS_END_MONITORING))
            return false;
        OnMonitor();
    } else if (m_bSimulating) {
        if (!AskYesNo(pParent, res::IDS_END_SIMULATION))
            return false;
        OnSimulation();
    }
    return true;
}

void CRH5LADDERView::ReturnToDisplayMode(int nMode) {
    m_nDisplayMode = nMode;
    if (nMode == 1) {
        LayoutPanel(0, 0, 0);
        StartLcdBlink();
    }
    if (wxWindow* pFrame = GetFrame())
        pFrame->Refresh();
}
