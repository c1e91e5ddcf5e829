// Test support: answers to the program's own modal dialogs for wxTEST_DIALOG.
#pragma once

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/testing.h>

#include "core/model_select_dlg.h"

// The user of the model command: picks a model, a series and an expansion and presses OK, or Cancel.
class CExpectModelChoice : public wxExpectModalBase<CModelSelectDlg, CExpectModelChoice> {
public:
    CExpectModelChoice(int nModel, int nSeries, int nExpansion, bool bOk = true)
        : m_nModel(nModel), m_nSeries(nSeries), m_nExpansion(nExpansion), m_bOk(bOk) {}

    mutable int m_nModelShown = -1;
    mutable int m_nSeriesShown = -1;
    mutable int m_nExpansionShown = -1;
    mutable bool m_bSeriesEnabledShown = false;

protected:
    int OnInvoked(CModelSelectDlg* pDlg) const override {
        pDlg->InitDialog();
        m_nModelShown = pDlg->ModelList()->GetSelection();
        m_nSeriesShown = pDlg->SeriesList()->GetSelection();
        m_nExpansionShown = pDlg->ExpansionList()->GetSelection();
        m_bSeriesEnabledShown = pDlg->SeriesList()->IsEnabled();
        if (!m_bOk)
            return wxID_CANCEL;
        pDlg->ModelList()->SetSelection(m_nModel);
        pDlg->OnSelChangeModel();
        pDlg->SeriesList()->SetSelection(m_nSeries);
        pDlg->OnSelChangeSeries();
        pDlg->ExpansionList()->SetSelection(m_nExpansion);
        pDlg->OnSelChangeExpansion();
        pDlg->OnOK();
        return pDlg->GetReturnCode();
    }

private:
    int m_nModel, m_nSeries, m_nExpansion;
    bool m_bOk;
};
