// Application core: the view's model command and the edition's model codes by catalogue index.
// Choosing the 200-line series switches the whole program to the 200-line limit and back.
#include <wx/app.h>

#include <algorithm>

#include "core/main_frame.h"
#include "core/model_catalogue.h"
#include "core/model_select_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"

int CRH5LADDERView::ModelCodeFromIndex(int nIndex) {
    return EditionModelCode(LoadResString(res::IDS_BRAND_CODE), nIndex);
}

void CRH5LADDERView::OnSelectModel() {
    CRH5LADDERDoc* pDoc = GetProgramDoc();
    if (!pDoc)
        return;
    CModelSelectDlg dlg;
    dlg.m_nModel = pDoc->m_nModelIndex;
    dlg.m_nSeries = m_bLimit200;
    dlg.m_nExpansion = m_sysSet[SYSSET_IO_NUMBER];
    // The 200-line series may be chosen only for a program that fits its element ranges.
    if (!m_bLimit200)
        dlg.m_bSeriesEnabled = CheckElementRanges(0);
    if (dlg.DoModal(GetFrame()) != wxID_OK)
        return;

    pDoc->m_nModelIndex = dlg.m_nModel;
    pDoc->m_nModelCode = ModelCodeFromIndex(dlg.m_nModel);
    // The pages read the program's model, so it follows the choice.
    if (const CModelInfo* pModel = pDoc->CatalogueModel(dlg.m_nModel))
        pDoc->SetModelInfo(pModel->Clone());
    m_sysSet[SYSSET_IO_NUMBER] = dlg.m_nExpansion;
    if (CMainFrame* pFrame = wxGetApp().GetMainFrame())
        pFrame->SetStatusPane(PANE_MODEL, dlg.m_strModelName);
    pDoc->Modify(true);

    m_bLimit200 = dlg.m_nSeries;
    ApplyLineLimit();
    LayoutPanel(1, 0, 0);
    if (wxWindow* pFrame = GetFrame())
        pFrame->Refresh();
}

void CRH5LADDERView::ApplyLineLimit() {
    if (SwitchLineLimit())
        OnInitialUpdate();
}
